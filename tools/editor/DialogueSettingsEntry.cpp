/*
 * Edits a level's tutorial actions through a list whose rows each carry, as their value, the index
 * of their action in the entry's vector. Adding, deleting or dropping a row changes the list first
 * and then raises an event; the entry follows by updating its vector and writing all of it to the
 * level as XML. After a move or deletion the rows are rebuilt, so that values and indices agree
 * again before the next change. Selecting a row clones the settings panel for that action's class,
 * and the panel's DataChanged leads to the same save. A script that does not parse makes the list
 * non-interactable and blocks saving.
 */
#include "tools/editor/DialogueSettingsEntry.h"

#include <algorithm>
#include <utility>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/base/Exception.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "platform/xml/XElement.h"
#include "tools/editor/DialogueActionSettings.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {

namespace {
// How far the menu moves past the pointer, so that the pointer lies inside its nearest corner.
constexpr float kInset = 0.1f;
}  // namespace

// ---- row ----

void ListViewItemComponentDialogueAction::OnPointerDown(platform::PointerEventData& e) {
    ListViewIconsItemComponent::OnPointerDown(e);
    if (e.button == platform::InputButton::Right) ContextMenuCall.Invoke(*this);
}

// ---- list ----

void ListViewDialogueActions::Init() {
    // UpdateList calls this before each refill, so later calls must do nothing. The flag is set
    // ahead of the base call, so a nested call returns at once too.
    if (isListViewIconsInited) return;
    isListViewIconsInited = true;
    ListViewIcons::Init();
}

// The icon is a shared Ref and needs no remapping; the menu handle must follow the copied
// hierarchy.
void ListViewDialogueActions::OnRemap(platform::ObjectRemap& remap) {
    ListViewIcons::OnRemap(remap);
    remap.Remap(_contextMenu);
}

void ListViewDialogueActions::OnPointerDown(platform::PointerEventData& e) {
    if (e.button == platform::InputButton::Right && _contextMenu && interactable) _contextMenu->ShowFor(nullptr);
}

// The base class hands over its general row type; a row of another class gets the base callbacks
// and no menu.
void ListViewDialogueActions::AddCallback(platform::ListViewIconsItemComponent& row) {
    ListViewIcons::AddCallback(row);
    if (auto* action = dynamic_cast<ListViewItemComponentDialogueAction*>(&row))
        action->ContextMenuCall += platform::Bind(this, &ListViewDialogueActions::ContextMenuCallHandler);
}

// Must undo exactly what AddCallback bound, or a row bound again would call the handler twice.
void ListViewDialogueActions::RemoveCallback(platform::ListViewIconsItemComponent& row) {
    ListViewIcons::RemoveCallback(row);
    if (auto* action = dynamic_cast<ListViewItemComponentDialogueAction*>(&row))
        action->ContextMenuCall -= platform::Bind(this, &ListViewDialogueActions::ContextMenuCallHandler);
}

void ListViewDialogueActions::ContextMenuCallHandler(ListViewItemComponentDialogueAction& row) {
    if (_contextMenu && interactable) _contextMenu->ShowFor(&row);
}

void ListViewDialogueActions::UpdateList(const std::vector<platform::Ref<ActionInfo>>& actions) {
    Init();
    // Values restart from 0 here: three actions get 0, 1 and 2. If the designer then drags the
    // first to the end, the values read 1, 2, 0, which is how OrderChangedHandler learns the new
    // order.
    Clear();
    BeginUpdate();
    for (size_t i = 0; i < actions.size(); ++i)
        Add({_icon, actions[i]->name, actions[i]->name, static_cast<int32_t>(i)});
    EndUpdate();
}

void ListViewDialogueActions::AddNewEntry(const std::string& className) {
    // Count is read before the item goes in, so with three rows the new one gets value 3, the
    // index at which EntryAddedHandler appends its action.
    Add({_icon, className, className, Count()});
    EntryAdded.Invoke(className);
}

void ListViewDialogueActions::Delete() {
    // Works on the list's selection, not on the row the menu was opened for; ShowFor makes the two
    // the same. The remaining rows keep their old values, leaving a gap that OrderChangedHandler
    // reads as the deletion.
    const int32_t index = SelectedIndex();
    if (index < 0) return;
    RemoveAt(index);
    OrderChanged.Invoke();
}

void ListViewDialogueActions::OnItemDropped() { OrderChanged.Invoke(); }

// ---- context menu ----

void ListViewDialogueActionContextMenu::Awake() {
    if (_actionButton) {
        // The button in the scene serves as a template: it stays hidden, and each clone has to be
        // switched on by itself.
        _actionButton->gameObject()->SetActive(false);
        for (const auto& entry : ActionInfo::types()) {
            // Copied because the click handler captures it by value and runs long after the loop
            // has ended.
            const std::string className = entry.Key;
            auto button = platform::Object::Instantiate(_actionButton, transform(), false);
            if (!button) continue;
            button->gameObject()->set_name(className);
            if (auto label = button->GetComponentInChildren<platform::TextLabel>(true)) label->set_text(className);
            button->onClick.AddListener([this, className] { Add(className); });
            button->gameObject()->SetActive(true);
            _buttons.push_back(button);
        }
    }
    if (_deleteButton) _deleteButton->onClick.AddListener(platform::Bind(this, &ListViewDialogueActionContextMenu::DeleteClicked));
}

void ListViewDialogueActionContextMenu::OnDestroy() {
    if (_deleteButton)
        _deleteButton->onClick.RemoveListener(platform::Bind(this, &ListViewDialogueActionContextMenu::DeleteClicked));
}

bool ListViewDialogueActionContextMenu::IsShown() const { return gameObject()->activeSelf(); }

void ListViewDialogueActionContextMenu::ShowFor(ListViewItemComponentDialogueAction* row) {
    // Inactive parents are searched too, since the menu itself is inactive while closed.
    if (!_list) _list = GetComponentInParent<ListViewDialogueActions>(true);
    _currentEntry = platform::Handle<ListViewItemComponentDialogueAction>(row);
    gameObject()->SetActive(true);
    // Delete removes the selected row, so the pressed row has to be selected first. A row that is
    // already selected is left as it is.
    if (row && _list && row->Index >= 0 && !_list->IsSelected(row->Index)) _list->Select(row->Index);
    if (_deleteButton) _deleteButton->gameObject()->SetActive(row != nullptr);
    PlaceAtMouse();
}

// Works in two passes: the menu is first placed with its top left corner on the pointer and
// measured, then turned left or upwards if it passes the list's middle or the screen's bottom. The
// pointer must end up inside the menu, because leaving it closes it.
void ListViewDialogueActionContextMenu::PlaceAtMouse() {
    auto* menu = dynamic_cast<platform::RectTransform*>(transform());
    if (!menu) return;
    // An overlay canvas counts in screen pixels; any other through its camera, else the main one.
    platform::Handle<platform::Camera> camera;
    if (auto canvas = GetComponentInParent<platform::Canvas>(true);
        canvas && canvas->renderMode != platform::RenderMode::ScreenSpaceOverlay)
        camera = canvas->worldCamera ? canvas->worldCamera : platform::Camera::main();
    const platform::Vector3 mouse = platform::Input::mousePosition();
    platform::Vector3 point;
    // When the pointer cannot be projected onto the menu's plane, the raw mouse position is used.
    if (!platform::RectTransformUtility::ScreenPointToWorldPointInRectangle(*menu, {mouse.x, mouse.y}, camera.Get(), point))
        point = mouse;
    menu->pivot = {0.0f, 1.0f};
    menu->set_position(point);
    // The layout has to be brought up to date before the corners are read below, or the old size
    // would decide the side.
    platform::RectLayout::SyncLayout(*menu->root());

    // Without a list the pointer itself is the middle, so a menu of any width opens to the left.
    float middle = point.x;
    if (_list)
        if (auto* view = dynamic_cast<platform::RectTransform*>(_list->transform())) {
            const auto corners = platform::RectLayout::GetWorldCorners(*view);
            middle = (corners[0].x + corners[2].x) * 0.5f;
        }
    // Without a camera the units are screen pixels, whose bottom is 0.
    const float screenBottom = camera ? camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).y : 0.0f;
    const auto corners = platform::RectLayout::GetWorldCorners(*menu);
    const bool toLeft = corners[2].x > middle;
    const bool upwards = corners[0].y < screenBottom;
    // On an overlay canvas, take a 200 by 300 menu, the pointer at (900, 100) and the list's
    // middle at 600. The right edge 1100 passes 600 and the bottom -200 lies below 0, so the pivot
    // becomes (1, 0) and the position (900.1, 99.9): the menu grows left and up, with the pointer
    // 0.1 inside its corner.
    menu->pivot = {toLeft ? 1.0f : 0.0f, upwards ? 0.0f : 1.0f};
    menu->set_position({point.x + (toLeft ? kInset : -kInset), point.y + (upwards ? -kInset : kInset), point.z});
}

void ListViewDialogueActionContextMenu::Add(const std::string& className) {
    if (!_list) _list = GetComponentInParent<ListViewDialogueActions>(true);
    // A list that is not interactable ignores the click, but the menu closes all the same.
    if (_list && _list->interactable) _list->AddNewEntry(className);
    Close();
}

void ListViewDialogueActionContextMenu::DeleteClicked() {
    if (_list && _list->interactable) _list->Delete();
    Close();
}

void ListViewDialogueActionContextMenu::Close() {
    _currentEntry = {};
    gameObject()->SetActive(false);
}

void ListViewDialogueActionContextMenu::OnPointerExit(platform::PointerEventData&) { Close(); }

void ListViewDialogueActionContextMenu::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_actionButton);
    remap.Remap(_deleteButton);
    remap.Remap(_list);
    remap.Remap(_currentEntry);
}

// ---- drop ----

void ListViewDialogueActionsDropSupport::Drop(const platform::ListViewDragData& data, platform::PointerEventData& e) {
    platform::ListViewIcons* list = List();
    // Items dragged from another list are refused; just the drop indicator is cleared.
    if (list && data.Source.Get() == list) {
        DropAt(data.Index, list->NearestIndexAt(e.position, DropPosition));
        return;
    }
    if (DropIndicator) DropIndicator->Hide();
}

void ListViewDialogueActionsDropSupport::DropAt(int32_t from, int32_t nearest) {
    auto* list = dynamic_cast<ListViewDialogueActions*>(List());
    if (DropIndicator) DropIndicator->Hide();
    if (!list || !list->interactable || from < 0 || from >= list->Count()) return;
    // Copied out before RemoveAt takes the row away.
    platform::ListViewIconsItemDescription item = list->At(from);
    // The place was taken with the item still in the list; it is kept as it was, not shifted.
    const int32_t to = nearest < 0 ? list->Count() - 1 : std::clamp(nearest, 0, list->Count() - 1);
    list->BeginUpdate();
    // From A B C D, moving 0 to 2 leaves B C D and gives B C A D, after the row it was dropped on;
    // moving 3 to 1 gives A D B C, before it. The bound Count - 1 equals the length after the
    // removal, so the highest place appends.
    list->RemoveAt(from);
    list->Insert(to, std::move(item));
    list->EndUpdate();
    // Raised after EndUpdate, because the handler reads the finished order and refills this same
    // list.
    list->OrderChanged.Invoke();
}

// ---- entry ----

void DialogueSettingsEntry::Awake() {
    if (!_actionsList) return;
    _actionsList->EntryAdded += platform::Bind(this, &DialogueSettingsEntry::EntryAddedHandler);
    _actionsList->OrderChanged += platform::Bind(this, &DialogueSettingsEntry::OrderChangedHandler);
    _actionsList->OnSelect.AddListener(platform::Bind(this, &DialogueSettingsEntry::SelectedHandler));
}

void DialogueSettingsEntry::OnDestroy() {
    // Comes before the list check, so an open panel is removed even when no list is set.
    ClosePanel();
    if (!_actionsList) return;
    _actionsList->EntryAdded -= platform::Bind(this, &DialogueSettingsEntry::EntryAddedHandler);
    _actionsList->OrderChanged -= platform::Bind(this, &DialogueSettingsEntry::OrderChangedHandler);
    _actionsList->OnSelect.RemoveListener(platform::Bind(this, &DialogueSettingsEntry::SelectedHandler));
}

// The open panel, its action and the level data are not carried over by the copy constructor, so a
// copy has nothing of them to remap and waits for its own Init.
void DialogueSettingsEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_actionsList);
    remap.Remap(_settingsPanel);
    remap.Remap(_dialogSettingsEntry);
    remap.Remap(_helperSettingsEntry);
    remap.Remap(_limitInteractionSettingsEntry);
    remap.Remap(_highlightSlotsSettingsEntry);
    remap.Remap(_delaySettingsEntry);
}

void DialogueSettingsEntry::Init(platform::Ref<LevelExtensionInfo> info) {
    // The panel must go before the data changes, or its next edit would be saved into the newly
    // bound level.
    ClosePanel();
    _data = std::move(info);
    _actions.clear();
    _readOnly = false;
    if (_data) {
        // The reader drops what follows a syntax error; saving that would lose the rest of the
        // designer's script, so such a script is left alone until it is fixed by hand.
        std::string why;
        if (!ActionsTextReads(Dialogue::GetActionParameter(*_data)->Text, why)) {
            _readOnly = true;
            platform::Debug::LogError("The tutorial actions of this level do not read (" + why +
                                      "); fix the \"actions\" XML in the level file. Nothing is shown or saved.");
        }
        if (!_readOnly) _actions = Dialogue::GetActionList(*_data);
    }
    if (!_actionsList) return;
    // Turning this off blocks the menu, adding, deleting and dropping in one place; with no data
    // the list is also emptied.
    _actionsList->interactable = _data && !_readOnly;
    _actionsList->UpdateList(_actions);
}

bool DialogueSettingsEntry::ActionsTextReads(const std::string& text, std::string& why) {
    // A level whose actions were never written has empty text, which counts as an empty script and
    // not as an error.
    if (text.empty()) return true;
    try {
        (void)platform::XElement::Parse(text);
        return true;
    } catch (const platform::Exception& e) {
        // Syntax alone is judged here; the parsed tree is discarded and action names are not
        // checked.
        why = e.Message();
        return false;
    }
}

void DialogueSettingsEntry::EntryAddedHandler(const std::string& className) {
    if (_readOnly || !_data) return;
    const auto& types = ActionInfo::types();
    if (!types.ContainsKey(className)) {
        platform::Debug::LogError("No tutorial action is named \"" + className + "\".");
        return;
    }
    // Appended at the end, matching the value AddNewEntry gave the row, so the list needs no
    // refresh.
    _actions.push_back(types.At(className)());
    Save();
}

// Rebuilds the vector from the rows' values, which still hold the old indices. With actions a, b,
// c and the middle row deleted, the values 0 and 2 give a, c; a move works the same way with all
// values present.
void DialogueSettingsEntry::OrderChangedHandler() {
    if (_readOnly || !_data || !_actionsList) return;
    std::vector<platform::Ref<ActionInfo>> ordered;
    for (const auto& item : _actionsList->DataSource())
        if (item.Value >= 0 && static_cast<size_t>(item.Value) < _actions.size())
            ordered.push_back(_actions[static_cast<size_t>(item.Value)]);
    _actions = std::move(ordered);
    // A panel whose action left the list would edit nothing that is ever saved again.
    if (_panelAction && std::find(_actions.begin(), _actions.end(), _panelAction) == _actions.end()) ClosePanel();
    Save();
    // Renumbers the rows to the new vector; with the old values left in place, the next move or
    // selection would pick the wrong actions.
    _actionsList->UpdateList(_actions);
    // The list's refresh forgets the selection; the open panel's action keeps it.
    if (_panelAction)
        for (size_t i = 0; i < _actions.size(); ++i)
            if (_actions[i] == _panelAction) {
                // SelectedHandler starts by closing the panel, so it is detached while the row is
                // reselected; otherwise each move would rebuild the panel the designer has open.
                _actionsList->OnSelect.RemoveListener(platform::Bind(this, &DialogueSettingsEntry::SelectedHandler));
                _actionsList->Select(static_cast<int32_t>(i));
                _actionsList->OnSelect.AddListener(platform::Bind(this, &DialogueSettingsEntry::SelectedHandler));
            }
}

// Can be called with no panel open, when it just clears the handles.
void DialogueSettingsEntry::ClosePanel() {
    if (_actionSettings) {
        _actionSettings->DataChanged -= platform::Bind(this, &DialogueSettingsEntry::Save);
        // Switching the panel off before destroying it lets a slot panel's OnDisable give the
        // field back before another panel is made.
        _actionSettings->gameObject()->SetActive(false);
        platform::Object::Destroy(platform::Handle<platform::Object>(_actionSettings->gameObject()));
    }
    _actionSettings = {};
    _panelAction = nullptr;
}

// The argument is ignored; the list's current selection decides, and an empty or out-of-range one
// leaves no panel open.
void DialogueSettingsEntry::SelectedHandler(int32_t) {
    ClosePanel();
    if (!_actionsList) return;
    const int32_t index = _actionsList->SelectedIndex();
    if (index < 0 || index >= _actionsList->Count()) return;
    // The row's place and its action's index are tied through the value, so the value is looked up
    // instead of using the row index directly.
    const int32_t value = _actionsList->At(index).Value;
    if (value < 0 || static_cast<size_t>(value) >= _actions.size()) return;
    const platform::Ref<ActionInfo>& action = _actions[static_cast<size_t>(value)];
    platform::Transform* parent = _settingsPanel.Get();
    // Clones a panel template under the settings area and returns it as the common base type; a
    // template that is not set gives an empty handle.
    auto make = [&](auto& templ) -> platform::Handle<DialogueActionSettings> {
        if (!templ) return {};
        auto made = platform::Object::Instantiate(templ, parent, false);
        if (!made) return {};
        // Switched on before Init binds the action, so a slot panel's OnEnable runs while it has
        // no slots yet.
        made->gameObject()->SetActive(true);
        return platform::Handle<DialogueActionSettings>(made.Get());
    };
    const std::string_view kind = action->KindName();
    if (kind == "ActionDialog")
        _actionSettings = make(_dialogSettingsEntry);
    else if (kind == "ActionHelper")
        _actionSettings = make(_helperSettingsEntry);
    else if (kind == "ActionLimitInteraction")
        _actionSettings = make(_limitInteractionSettingsEntry);
    else if (kind == "ActionHighlightSlots")
        _actionSettings = make(_highlightSlotsSettingsEntry);
    else if (kind == "ActionDelay")
        _actionSettings = make(_delaySettingsEntry);
    // A class without a panel stays selected in the list with nothing to edit, and _panelAction
    // stays null.
    if (!_actionSettings) return;
    _panelAction = action;
    _actionSettings->DataChanged += platform::Bind(this, &DialogueSettingsEntry::Save);
    _actionSettings->Init(action);
}

// Writes the whole script anew from the vector, whose order becomes the play order. With no
// actions left, an empty root element is still stored.
void DialogueSettingsEntry::Save() {
    if (_readOnly || !_data) return;
    platform::Ref<LevelParameter> parameter = Dialogue::GetActionParameter(*_data);
    platform::XElement root("actions");
    for (const auto& action : _actions) root.Add(ActionInfo::ToXML(*action));
    parameter->Text = root.ToString();
    // The parameter already holds the new text here, so the editor and the live extension on the
    // field both see the saved state. Either may be absent, and the text is stored regardless.
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->OnDesignChanged();
    if (FieldDesign* design = FieldDesign::Instance())
        if (platform::Handle<ALevelExtension> live = design->GetExtension(std::string(Dialogue::PrefabName)))
            live->UpdateContents();
}

}  // namespace game::editor
