#pragma once
// The editor kit's modal pickers. Both hide themselves (and their modal background) once they
// have answered; the caller may destroy them from its callback.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/widgets/ListViewIcons.h"

namespace platform {

class Sprite;
class Transform;

// Picks one item of its icon list: selecting an item answers with it.
class IconPicker : public Behaviour {
public:
    IconPicker() = default;
    IconPicker(const IconPicker& o) : Behaviour(o), ListView(o.ListView) {}
    Handle<ListViewIcons> ListView;
    void OnRemap(ObjectRemap& remap) override { remap.Remap(ListView); }

    // Shows over `modalParent` (the picker's parent when none). `defaultIndex` is selected
    // without answering. A click on the background cancels: `onCancel` runs when given.
    void Show(std::function<void(const ListViewIconsItemDescription&)> onSelect, std::function<void()> onCancel = {},
              std::optional<int32_t> defaultIndex = {}, Transform* modalParent = nullptr, Ref<Sprite> modalSprite = {},
              std::optional<Color> modalColor = {});
    void Cancel();
    bool IsShown() const noexcept { return shown_; }
    void OnDestroy() override;

private:
    void Selected(int32_t index);
    void Close();
    std::function<void(const ListViewIconsItemDescription&)> onSelect_;
    std::function<void()> onCancel_;
    int32_t modalKey_ = 0;
    bool shown_ = false;
    bool listening_ = false;
    bool preselecting_ = false;
};

// Picks a folder. Headless, the folder comes from the program (SetHeadlessPath, e.g. from its
// command line) and answers every picker shown, at its next update; tests may also answer by
// hand with Choose or Cancel. A path that is not an existing folder is logged and cancels.
class FolderPicker : public Behaviour {
public:
    FolderPicker() = default;
    FolderPicker(const FolderPicker& o) : Behaviour(o) {}

    void Show(std::string currentPath, std::function<void(const std::string&)> onSelect,
              std::function<void()> onCancel = {});
    bool IsShown() const noexcept { return shown_; }
    const std::string& CurrentPath() const noexcept { return current_; }
    void Choose(const std::string& path);
    void Cancel();

    // Empty: pickers wait to be answered by hand.
    static void SetHeadlessPath(std::string path);
    static const std::string& HeadlessPath();

    void Update() override;
    void OnDestroy() override;

private:
    void Close();
    std::string current_;
    std::function<void(const std::string&)> onSelect_;
    std::function<void()> onCancel_;
    int32_t modalKey_ = 0;
    bool shown_ = false;
};

}  // namespace platform
