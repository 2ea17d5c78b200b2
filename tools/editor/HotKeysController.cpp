/*
 * Polls the keyboard each frame and turns key presses into calls on the editor, the focused levels
 * list and the undo history. Update is a chain of early returns, so the order of its tests decides
 * which keys work in which state: Space comes before the design mode test, and the list keys come
 * before the Ctrl test.
 */
#include "tools/editor/HotKeysController.h"

#include "board/engine/RunTime.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelChangesManager.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/TreeViewLevelObject.h"
#include "tools/editor/UIController.h"

namespace game::editor {

namespace {

using platform::Input;
using platform::KeyCode;

// Typing into a text input must not reach the editor's commands.
bool TextInputHasFocus() {
    platform::EventSystem* events = platform::EventSystem::current();
    if (!events) return false;
    platform::Handle<platform::GameObject> selected = events->currentSelectedGameObject();
    if (!selected) return false;
    platform::Handle<platform::InputField> field = selected->GetComponent<platform::InputField>();
    // A field can be selected without being edited, so its focus is tested as well.
    return field && field->isFocused();
}

bool ControlHeld() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }

}  // namespace

void HotKeysController::Update() {
    if (!RunTime::SharedInstance()) return;
    if (TextInputHasFocus()) return;
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    if (!editor) return;
    // A dialog over a running test play shows the interface; its keys belong to the dialog.
    platform::Handle<UIController> ui = editor->_UIController ? editor->_UIController : UIController::Instance();
    if (RunTime::IsRunning() && ui && ui->IsUIActive()) return;

    if (Input::GetKeyDown(KeyCode::Space)) editor->ToggleDesignMode();
    // Tested after Space on purpose: a press that has just started a test play stops here, and a
    // Delete in the same frame does not reach the list.
    if (!editor->IsDesignMode()) return;

    if (platform::Handle<game::editor::LevelsPanel> panel = editor->LevelsPanel()) {
        if (platform::Handle<TreeViewLevelObject> list = panel->FocusedList()) {
            if (Input::GetKeyDown(KeyCode::Delete)) list->Delete();
            if (Input::GetKeyDown(KeyCode::F2)) list->Rename();
        }
    }
    if (!ControlHeld()) return;
    platform::Handle<LevelChangesManager> changes = LevelChangesManager::Instance();
    if (!changes) return;
    // If Z and Y go down in the same frame, an undo that has begun loading makes the redo return
    // at once.
    if (Input::GetKeyDown(KeyCode::Z)) changes->TryRollBack();
    if (Input::GetKeyDown(KeyCode::Y)) changes->TryMoveForward();
}

}  // namespace game::editor
