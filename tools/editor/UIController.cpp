/*
 * Opens the level editor's modal dialogs through one registered component and settles when the
 * editor's interface root is visible. That component and the editor core sit in a process-wide
 * slot, so callers reach both through static calls; Awake claims the component's place and
 * OnDestroy gives it up. Each show method first checks that the widget it needs is wired, and
 * those that depend on the editor's state ask the core through Editor(). Of these methods only
 * ShowAskDialog touches the root: it raises it for the question and sets it again from the design
 * mode when the answer comes.
 */
#include "tools/editor/UIController.h"

#include <utility>

#include "board/engine/GameCamera.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/widgets/ListViewIcons.h"
#include "platform/widgets/Pickers.h"
#include "tools/editor/AskDialog.h"
#include "tools/editor/ChoseFolderDialog.h"
#include "tools/editor/NewItemDialog.h"

namespace game::editor {

namespace {
// The core's handle is independent of the component: it can be set before any component wakes, and
// OnDestroy leaves it in place.
struct HostState {
    platform::Handle<UIController> instance;
    platform::Handle<IDialogHostEditor> editor;
};
HostState& Host() { return platform::StaticState<HostState>::Get(); }
}  // namespace

platform::Handle<UIController> UIController::Instance() { return Host().instance; }
platform::Handle<IDialogHostEditor> UIController::Editor() { return Host().editor; }
void UIController::set_Editor(platform::Handle<IDialogHostEditor> editor) { Host().editor = std::move(editor); }

void UIController::Awake() {
    // A second component destroys itself and returns before the assignment below, so the slot
    // keeps pointing at the first one.
    if (Host().instance && Host().instance.Get() != this) {
        platform::Object::Destroy(platform::Handle<platform::Object>(this));
        return;
    }
    Host().instance = platform::Handle<UIController>(this);
}

void UIController::OnDestroy() {
    // A rejected duplicate gets here too, and without this check its end would empty the slot of
    // the component still in use.
    if (Host().instance.Get() == this) Host().instance = {};
}

void UIController::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_canvas);
    remap.Remap(_rootObj);
    remap.Remap(_folderDialog);
    remap.Remap(_newItemDialog);
    remap.Remap(_askDialog);
    remap.Remap(_numbersPickerPopup);
    remap.Remap(_difficultyTweakerWindow);
    remap.Remap(_contentPickerTemplate);
}

bool UIController::IsUIActive() const { return _rootObj && _rootObj->activeSelf(); }

void UIController::ToggleRoot(bool isOn) {
    if (_rootObj) _rootObj->SetActive(isOn);
}

void UIController::UpdateSceneData() {
    gameObject()->SetActive(true);
    GameCamera = platform::Object::FindObjectOfType<game::GameCamera>();
    // Without a camera in the scene the canvas gets an empty handle instead of keeping the one
    // from the previous scene.
    if (_canvas) _canvas->worldCamera = GameCamera ? GameCamera->Camera : platform::Handle<platform::Camera>();
}

void UIController::ShowAskDialog(std::string question, std::function<void(bool)> answerCallback) {
    if (!_askDialog) {
        // Callers wait for an answer: without a dialog to ask, the question goes unanswered as a no.
        platform::Debug::LogError("The dialog host has no ask dialog for the question: " + question);
        if (answerCallback) answerCallback(false);
        return;
    }
    ToggleRoot(true);
    // The handle lets the answer arrive after the host is gone: the root is then left alone and
    // the callback still runs.
    auto self = platform::Handle<UIController>(this);
    _askDialog->Show(std::move(question), [self, answerCallback = std::move(answerCallback)](bool answer) {
        if (self) {
            auto editor = Editor();
            // The root is settled before the callback runs: a callback that asks a further
            // question raises the root again, and this line must not hide it afterwards.
            self->ToggleRoot(!editor || editor->IsDesignMode());
        }
        if (answerCallback) answerCallback(answer);
    });
    // A question that replaced an unanswered one has just had its root hidden again in test
    // mode; this one needs it shown.
    ToggleRoot(true);
}

void UIController::ShowNewItemDialog(platform::Handle<ILevelNameOwner> itemOwner,
                                     std::function<void(const std::string&)> callback) {
    if (_newItemDialog) _newItemDialog->Show(std::move(itemOwner), std::move(callback));
}

void UIController::ShowWorkingDirectoryDialog(std::function<void(const std::string&)> callBack) {
    if (!_folderDialog) return;
    auto editor = Editor();
    _folderDialog->Show(editor ? editor->LevelsFolder() : std::string(), std::move(callBack));
}

void UIController::ShowNumbersPicker(const std::string& text, int32_t count,
                                     std::function<void(const std::vector<int32_t>&)> callBack) {
    if (_numbersPickerPopup) _numbersPickerPopup->Show(text, count, std::move(callBack));
}

void UIController::ShowContentChooseWindow(const std::vector<platform::ListViewIconsItemDescription>& offers,
                                           std::function<void(const platform::ListViewIconsItemDescription&)> callback) {
    auto editor = Editor();
    if (!editor || !editor->HasCurrentLevel() || !_contentPickerTemplate) return;
    platform::Transform* parent = _canvas ? _canvas->transform() : transform();
    auto picker = platform::Object::Instantiate(_contentPickerTemplate, parent);
    if (picker->ListView) {
        picker->ListView->Clear();
        for (const auto& offer : offers) picker->ListView->Add(offer);
    }
    auto pickerObject = platform::Handle<platform::GameObject>(picker->gameObject());
    picker->Show(
        [pickerObject, callback = std::move(callback)](const platform::ListViewIconsItemDescription& item) {
            // The callback runs first, while the picker and its item still exist; then the whole
            // object goes, not just the component.
            if (callback) callback(item);
            platform::Object::Destroy(pickerObject);
        },
        {}, std::nullopt, parent);
}

void UIController::ShowDifficultyTweakerWindow() {
    auto editor = Editor();
    if (editor && editor->HasSessionAssistant() && _difficultyTweakerWindow) _difficultyTweakerWindow->Show();
}

}  // namespace game::editor
