/*
 * Runs two modal dialogs that answer through callbacks. Show stores the callbacks, opens a modal
 * background and activates the picker; an answer takes its callback out, closes the picker and
 * makes the call last. The icon picker is answered by its list's selection event, the folder
 * picker by its update or a direct call.
 */
#include "platform/widgets/Pickers.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Modal.h"

namespace platform {

// ---- icon picker ----

void IconPicker::Show(std::function<void(const ListViewIconsItemDescription&)> onSelect, std::function<void()> onCancel,
                      std::optional<int32_t> defaultIndex, Transform* modalParent, Ref<Sprite> modalSprite,
                      std::optional<Color> modalColor) {
    // Showing again while open drops the earlier callbacks without running either of them.
    if (shown_) Close();
    onSelect_ = std::move(onSelect);
    onCancel_ = std::move(onCancel);
    Transform* parent = modalParent ? modalParent : transform()->parent();
    modalKey_ = Modal::Open(parent ? parent : transform(), std::move(modalSprite), modalColor, [this] { Cancel(); });
    gameObject()->SetActive(true);
    // Comes after Modal::Open, which made the background the last child; where both share a
    // parent, the picker now lies above it.
    transform()->SetAsLastSibling();
    shown_ = true;
    if (!ListView) {
        Debug::LogError("IconPicker: no list to pick from");
        return;
    }
    // The preselected item is shown as chosen, not taken as the answer.
    preselecting_ = true;
    ListView->DeselectAll();
    if (defaultIndex && *defaultIndex >= 0 && *defaultIndex < ListView->Count()) ListView->Select(*defaultIndex);
    preselecting_ = false;
    // Added once and kept while the picker is hidden, so Selected has to check shown_ itself.
    if (!listening_) {
        ListView->OnSelect.AddListener(Bind(this, &IconPicker::Selected));
        listening_ = true;
    }
}

void IconPicker::Selected(int32_t index) {
    if (!shown_ || preselecting_ || !ListView || index < 0 || index >= ListView->Count()) return;
    const ListViewIconsItemDescription item = ListView->At(index);
    // Taken out before Close clears the member. From here only locals are used after Close, item
    // being a copy, because the callback may destroy the picker.
    auto done = std::move(onSelect_);
    Close();
    if (done) done(item);
}

void IconPicker::Cancel() {
    if (!shown_) return;
    auto cancel = std::move(onCancel_);
    Close();
    if (cancel) cancel();
}

void IconPicker::Close() {
    Modal::Close(modalKey_);
    modalKey_ = 0;
    shown_ = false;
    onSelect_ = nullptr;
    onCancel_ = nullptr;
    gameObject()->SetActive(false);
}

void IconPicker::OnDestroy() {
    // The background's click callback holds this picker's pointer, so it must not outlive the
    // picker.
    Modal::Close(modalKey_);
    if (listening_ && ListView) ListView->OnSelect.RemoveListener(Bind(this, &IconPicker::Selected));
}

// ---- folder picker ----

namespace {
struct HeadlessFolder {
    std::string path;
};
}  // namespace

void FolderPicker::SetHeadlessPath(std::string path) { StaticState<HeadlessFolder>::Get().path = std::move(path); }
const std::string& FolderPicker::HeadlessPath() { return StaticState<HeadlessFolder>::Get().path; }

void FolderPicker::Show(std::string currentPath, std::function<void(const std::string&)> onSelect,
                        std::function<void()> onCancel) {
    if (shown_) Close();
    current_ = std::move(currentPath);
    onSelect_ = std::move(onSelect);
    onCancel_ = std::move(onCancel);
    Transform* parent = transform()->parent();
    // With no click callback the background only blocks; unlike in the icon picker, clicking it
    // does not cancel.
    modalKey_ = Modal::Open(parent ? parent : transform(), {}, std::nullopt, {});
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    shown_ = true;
}

void FolderPicker::Update() {
    // The answer comes from an update, so Show has returned before onSelect runs.
    if (shown_ && !HeadlessPath().empty()) Choose(HeadlessPath());
}

void FolderPicker::Choose(const std::string& path) {
    if (!shown_) return;
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined gives false instead of an
    // exception.
    if (path.empty() || !std::filesystem::is_directory(path, ec)) {
        Debug::LogError("FolderPicker: \"" + path + "\" is not a folder");
        Cancel();
        return;
    }
    auto done = std::move(onSelect_);
    // Close leaves current_ alone, so CurrentPath still tells the choice after the picker has
    // hidden.
    current_ = path;
    Close();
    if (done) Guarded([&] { done(path); });
}

void FolderPicker::Cancel() {
    if (!shown_) return;
    auto cancel = std::move(onCancel_);
    Close();
    if (cancel) Guarded(cancel);
}

void FolderPicker::Close() {
    Modal::Close(modalKey_);
    modalKey_ = 0;
    shown_ = false;
    onSelect_ = nullptr;
    onCancel_ = nullptr;
    gameObject()->SetActive(false);
}

void FolderPicker::OnDestroy() { Modal::Close(modalKey_); }

}  // namespace platform
