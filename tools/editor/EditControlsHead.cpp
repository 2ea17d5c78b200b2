// The edit-script commands of the head panel and the undo hot keys. Each presses the panel's
// own button (a disabled button is a line error: its command does not apply now) or, for redo,
// holds Control and taps Y as the designer does:
//
//   undo                the Cancel button: one step back in the undo history
//   redo                Ctrl+Y: one step forward
//   clearfield          the Clear field button (`clear` is the gravity entry's own clear button)
//   flip h|v            the Flip horizontally or Flip vertically button
//   turn                the Turn button: a quarter turn clockwise of a square board
//   new NAME            the New button, then NAME typed into the new-item dialog and confirmed
//
// After each, the field settles and the script waits out the quiet after which the undo history
// records the design, so that the next command (an undo above all) sees it recorded.

#include <string>
#include <vector>

#include "board/session/FieldAssistant.h"
#include "platform/input/Input.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/HeadPanel.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/NewItemDialog.h"
#include "tools/editor/UIController.h"

namespace game::editor {

namespace {

using Args = std::vector<std::string>;

// More than the history's 0.1 s of quiet at 0.02 s a frame, and one frame more for the panel's
// Save and Cancel, which follow the history a frame late.
constexpr int QuietFrames = 8;
constexpr int SettleFrames = 600;

platform::Handle<HeadPanel> Panel(std::string& error) {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<HeadPanel> panel = editor ? editor->HeadPanel() : platform::Handle<HeadPanel>{};
    if (!panel) error = "the editor has no head panel";
    return panel;
}

bool PressButton(const platform::Handle<platform::Button>& button, const char* what, std::string& error) {
    if (!button) {
        error = std::string("the head panel has no ") + what + " button";
        return false;
    }
    if (!button->interactable() || !button->gameObject()->activeInHierarchy()) {
        error = std::string("the ") + what + " button is disabled";
        return false;
    }
    button.Get()->Press();
    return true;
}

std::string NoWords(const char* verb, const Args& args) {
    return args.empty() ? std::string() : std::string(verb) + " takes no words";
}

bool RunUndo(const Args&, std::string& error) {
    platform::Handle<HeadPanel> panel = Panel(error);
    if (!panel || !PressButton(panel->_rollBackButton, "Cancel", error)) return false;
    EditSettleAfterCommand();
    return true;
}

bool RunRedo(const Args&, std::string& error) {
    platform::Runtime* runtime = platform::Runtime::TryCurrent();
    if (!runtime) {
        error = "no frames run";
        return false;
    }
    platform::InputScript::PressKey(platform::KeyCode::LeftControl);
    platform::InputScript::TapKey(platform::KeyCode::Y);
    runtime->StepFrames(2);
    platform::InputScript::ReleaseKey(platform::KeyCode::LeftControl);
    runtime->Step();
    EditSettleAfterCommand();
    return true;
}

bool RunClearField(const Args&, std::string& error) {
    platform::Handle<HeadPanel> panel = Panel(error);
    if (!panel || !PressButton(panel->_clearFieldButton, "Clear field", error)) return false;
    EditSettleAfterCommand();
    return true;
}

std::string CheckFlip(const Args& args) {
    return args.size() == 1 && (args[0] == "h" || args[0] == "v") ? std::string() : "flip takes h|v";
}

bool RunFlip(const Args& args, std::string& error) {
    platform::Handle<HeadPanel> panel = Panel(error);
    if (!panel) return false;
    const bool horizontal = args[0] == "h";
    if (!PressButton(horizontal ? panel->_flipHorizontalButton : panel->_flipVerticalButton,
                     horizontal ? "Flip horizontally" : "Flip vertically", error))
        return false;
    EditSettleAfterCommand();
    return true;
}

bool RunTurn(const Args&, std::string& error) {
    platform::Handle<HeadPanel> panel = Panel(error);
    if (!panel || !PressButton(panel->_rotateButton, "Turn", error)) return false;
    EditSettleAfterCommand();
    return true;
}

std::string CheckNew(const Args& args) { return args.size() == 1 && !args[0].empty() ? std::string() : "new takes NAME"; }

bool RunNew(const Args& args, std::string& error) {
    platform::Handle<HeadPanel> panel = Panel(error);
    platform::Handle<UIController> ui = UIController::Instance();
    if (!panel) return false;
    if (!ui || !ui->_newItemDialog) {
        error = "the editor has no new-item dialog";
        return false;
    }
    if (!PressButton(panel->_newButton, "New", error)) return false;
    return EditCreateThroughDialog(*ui->_newItemDialog, EditTextWord(args[0]), error);
}

}  // namespace

void EditSettleAfterCommand() {
    platform::Runtime* runtime = platform::Runtime::TryCurrent();
    if (!runtime) return;
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<FieldController> controller =
        editor && editor->_fieldPanel ? editor->_fieldPanel->Controller() : platform::Handle<FieldController>{};
    platform::Handle<FieldAssistant> field = controller ? controller->Assistant() : platform::Handle<FieldAssistant>{};
    runtime->RunUntil([&] { return !field || !field->UpdateInProgress(); }, SettleFrames);
    runtime->StepFrames(QuietFrames);
}

bool EditCreateThroughDialog(NewItemDialog& dialog, const std::string& name, std::string& error) {
    if (!dialog.IsShown()) {
        error = "the new-item dialog did not open";
        return false;
    }
    error.clear();
    if (dialog._levelName) {
        // Typed key by key, so the dialog's name filter sees every character.
        dialog._levelName->SetTextWithoutNotify("");
        dialog._levelName->TypeText(name);
        dialog._levelName->DeactivateInputField();
    }
    const std::string typed = dialog._levelName ? dialog._levelName->text() : std::string();
    // A filtered name is another name: refused, not created under what was left of it.
    if (typed != name) error = "the name \"" + name + "\" has characters a level name cannot hold";
    else if (dialog._createButton) dialog._createButton.Get()->Press();
    if (dialog.IsShown()) {
        if (error.empty()) error = "the name \"" + name + "\" is empty or taken";
        if (dialog._cancelButton) dialog._cancelButton.Get()->Press();
        return false;
    }
    // The list opens the new level: its board is built over some frames.
    if (platform::Runtime* runtime = platform::Runtime::TryCurrent())
        if (platform::Handle<LevelEditor> editor = LevelEditor::Instance())
            runtime->RunUntil([&] { return !editor || !editor->IsLevelChangePending(); }, SettleFrames);
    EditSettleAfterCommand();
    return true;
}

void AddHeadPanelControls(EditControls& controls) {
    controls.verbs["undo"] = {"undo", [](const Args& a) { return NoWords("undo", a); }, RunUndo};
    controls.verbs["redo"] = {"redo", [](const Args& a) { return NoWords("redo", a); }, RunRedo};
    controls.verbs["clearfield"] = {"clearfield", [](const Args& a) { return NoWords("clearfield", a); }, RunClearField};
    controls.verbs["flip"] = {"flip h|v", CheckFlip, RunFlip};
    controls.verbs["turn"] = {"turn", [](const Args& a) { return NoWords("turn", a); }, RunTurn};
    controls.verbs["new"] = {"new NAME", CheckNew, RunNew};
}

}  // namespace game::editor
