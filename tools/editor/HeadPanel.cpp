/*
 * Connects seven buttons to the editor's commands and keeps their interactable flags in step with
 * what the editor can do. Awake attaches the click handlers, Start subscribes to three change
 * events of the editor, and OnDestroy undoes both. The flags are fed on two paths: the change
 * events lead to UpdateRestrictions, which handles the buttons that depend on the folder or the
 * current design, while Update polls the undo history for Save and roll back. Both paths write
 * through SetEnabled.
 */
#include "tools/editor/HeadPanel.h"

#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelChangesManager.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/TreeViewLevelObject.h"
#include "tools/editor/UIController.h"

namespace game::editor {

using platform::Bind;

// Copies the button handles and nothing of the running state: the copy starts unsubscribed and
// with a write count of 0, so its own Start subscribes it. The handles still name the source's
// buttons until OnRemap has run.
HeadPanel::HeadPanel(const HeadPanel& o)
    : Behaviour(o), _newButton(o._newButton), _saveButton(o._saveButton), _rollBackButton(o._rollBackButton),
      _clearFieldButton(o._clearFieldButton), _flipHorizontalButton(o._flipHorizontalButton),
      _flipVerticalButton(o._flipVerticalButton), _rotateButton(o._rotateButton) {}
HeadPanel::~HeadPanel() = default;

// Polling from Update is cheap because an equal state returns early: a button that stays enabled
// for 60 frames is written at most once and counted once. A missing button is skipped.
void HeadPanel::SetEnabled(const platform::Handle<platform::Button>& button, bool enabled) {
    if (!button || button->interactable() == enabled) return;
    button->set_interactable(enabled);
    ++_restrictionWrites;
}

void HeadPanel::UpdateRestrictions() {
    // The editor's Awake can call this before Start here has stored the handle, hence the fallback
    // to the live instance. Without an editor the design is null too, and the five buttons below
    // are switched off.
    platform::Handle<LevelEditor> editor = _levelEditor ? _levelEditor : LevelEditor::Instance();
    const platform::Ref<LevelDesign> design = editor ? editor->CurrentLevel() : nullptr;
    SetEnabled(_newButton, editor && !editor->State().LevelsFolder.empty());
    // Turning is offered for a square field: 8 by 8 enables the button, 8 by 9 does not.
    SetEnabled(_rotateButton, design && design->Width() == design->Height());
    SetEnabled(_flipVerticalButton, static_cast<bool>(design));
    SetEnabled(_flipHorizontalButton, static_cast<bool>(design));
    SetEnabled(_clearFieldButton, design && (design->HasContents() || design->HasNonEmptyExtensions()));
}

void HeadPanel::NewButtonClickHandler() {
    platform::Handle<UIController> ui = UIController::Instance();
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<LevelsPanel> panel = editor ? editor->LevelsPanel() : platform::Handle<LevelsPanel>{};
    platform::Handle<TreeViewLevelObject> list = panel ? panel->LevelsList() : platform::Handle<TreeViewLevelObject>{};
    if (!ui || !list) return;
    // The callback may run long after this method has returned, so it looks the editor up again
    // and tests the captured list handle instead of relying on the checks above.
    ui->ShowNewItemDialog(platform::Handle<ILevelNameOwner>(list), [list](const std::string& name) {
        platform::Handle<LevelEditor> owner = LevelEditor::Instance();
        if (!owner || !list) return;
        auto entry = platform::MakeRef<LevelObject>();
        entry->LevelInfo = owner->NewLevelDesign(name);
        if (!entry->LevelInfo) return;
        // The name comes from the created design, not from the typed text, so the list entry and
        // its design agree.
        entry->Name = entry->LevelInfo->Name;
        entry->Path = "";
        list->AddNewItem(entry);
    });
}

void HeadPanel::SaveButtonClickHandler() {
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->SaveLevel();
}

// Needs no check of its own: TryRollBack returns without effect at the first recorded state or
// while a level change is pending.
void HeadPanel::CancelButtonClickHandler() {
    if (platform::Handle<LevelChangesManager> history = LevelChangesManager::Instance()) history->TryRollBack();
}

void HeadPanel::ClearFieldButtonClickHandler() {
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->ClearField();
}

void HeadPanel::FlipHorizontalButtonClickHandler() {
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->FlipLevelHorizontally();
}

void HeadPanel::FlipVerticalButtonClickHandler() {
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->FlipLevelVertically();
}

void HeadPanel::RotateButtonClickHandler() {
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->RotateLevel();
}

// The three handlers ignore the design they are given. UpdateRestrictions asks the editor for the
// current one, which the editor stores before it raises LevelChanged.
void HeadPanel::LevelChangedHandler(platform::Ref<LevelDesign>) { UpdateRestrictions(); }
void HeadPanel::FieldChangedHandler(platform::Ref<LevelDesign>) { UpdateRestrictions(); }
void HeadPanel::DesignChangedHandler(platform::Ref<LevelDesign>) { UpdateRestrictions(); }

// One table serves both attaching and detaching, so a button added here is also released in
// OnDestroy. Removal binds a new delegate and relies on it comparing equal to the one added for
// the same object and method.
void HeadPanel::Wire(bool on) {
    const auto wire = [on](const platform::Handle<platform::Button>& button, platform::Delegate<void()> handler) {
        if (!button) return;
        if (on) button->onClick.AddListener(std::move(handler));
        else button->onClick.RemoveListener(handler);
    };
    wire(_newButton, Bind(this, &HeadPanel::NewButtonClickHandler));
    wire(_saveButton, Bind(this, &HeadPanel::SaveButtonClickHandler));
    wire(_rollBackButton, Bind(this, &HeadPanel::CancelButtonClickHandler));
    wire(_clearFieldButton, Bind(this, &HeadPanel::ClearFieldButtonClickHandler));
    wire(_flipHorizontalButton, Bind(this, &HeadPanel::FlipHorizontalButtonClickHandler));
    wire(_flipVerticalButton, Bind(this, &HeadPanel::FlipVerticalButtonClickHandler));
    wire(_rotateButton, Bind(this, &HeadPanel::RotateButtonClickHandler));
}

void HeadPanel::Awake() { Wire(true); }

void HeadPanel::Start() {
    // The editor is there from the first frame on, not yet while its template is built.
    if (_subscribed) return;
    _levelEditor = LevelEditor::Instance();
    if (!_levelEditor) return;
    _levelEditor->LevelChanged += Bind(this, &HeadPanel::LevelChangedHandler);
    _levelEditor->FieldChanged += Bind(this, &HeadPanel::FieldChangedHandler);
    _levelEditor->DesignChanged += Bind(this, &HeadPanel::DesignChangedHandler);
    _subscribed = true;
    // Events raised before the subscription were missed, so the flags are computed once from the
    // present state.
    UpdateRestrictions();
}

// The history raises no event for these two flags, so they are read each frame. With one recorded
// state the index is 0 and there is nothing to roll back to; a second state makes it 1 and enables
// the button.
void HeadPanel::Update() {
    platform::Handle<LevelChangesManager> history = LevelChangesManager::Instance();
    SetEnabled(_saveButton, history && history->HasChanges());
    SetEnabled(_rollBackButton, history && history->CurrentStateIndex() > 0);
}

void HeadPanel::OnDestroy() {
    Wire(false);
    // The editor may be destroyed before this panel; its handle then tests false and there is
    // nothing left to unsubscribe from.
    if (_subscribed && _levelEditor) {
        _levelEditor->LevelChanged -= Bind(this, &HeadPanel::LevelChangedHandler);
        _levelEditor->FieldChanged -= Bind(this, &HeadPanel::FieldChangedHandler);
        _levelEditor->DesignChanged -= Bind(this, &HeadPanel::DesignChangedHandler);
    }
    _subscribed = false;
    _levelEditor = {};
}

// Covers the same seven handles as the copy constructor. A new button field has to be added in
// both places, or a copied panel would keep driving the source's button.
void HeadPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_newButton);
    remap.Remap(_saveButton);
    remap.Remap(_rollBackButton);
    remap.Remap(_clearFieldButton);
    remap.Remap(_flipHorizontalButton);
    remap.Remap(_flipVerticalButton);
    remap.Remap(_rotateButton);
}

}  // namespace game::editor
