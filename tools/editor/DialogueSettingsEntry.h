#pragma once
// The tutorial dialogue editor: the settings entry of the "Dialogue" extension lists the level's
// tutorial actions in play order, adds them from a right-click menu, deletes and reorders them,
// and opens the settings panel of the selected one. Every change is written back at once as the
// extension's "actions" XML.

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Fwd.h"
#include "platform/widgets/ListViewIcons.h"

namespace platform {
class Sprite;
class Transform;
}  // namespace platform

namespace game {
class ActionInfo;
class LevelExtensionInfo;
}  // namespace game

namespace game::editor {

class DelaySettings;
class DialogActionSettings;
class DialogueActionSettings;
class HelperActionSettings;
class HighlightSlotsSettings;
class LimitInteractionSettings;
class ListViewDialogueActionContextMenu;

// A row of the actions list; a right press asks for the context menu.
class ListViewItemComponentDialogueAction : public platform::ListViewIconsItemComponent {
public:
    ListViewItemComponentDialogueAction() = default;
    ListViewItemComponentDialogueAction(const ListViewItemComponentDialogueAction& o) : ListViewIconsItemComponent(o) {}

    platform::Event<ListViewItemComponentDialogueAction&> ContextMenuCall;

    void OnPointerDown(platform::PointerEventData& e) override;
};

class ListViewDialogueActions : public platform::ListViewIcons {
public:
    ListViewDialogueActions() = default;
    ListViewDialogueActions(const ListViewDialogueActions& o)
        : ListViewIcons(o), _icon(o._icon), _contextMenu(o._contextMenu) {}

    platform::Ref<platform::Sprite> _icon;
    platform::Handle<ListViewDialogueActionContextMenu> _contextMenu;
    // A class name, after its item was added through the menu.
    platform::Event<const std::string&> EntryAdded;
    // After items were moved or deleted.
    platform::Event<> OrderChanged;
    bool isListViewIconsInited = false;

    void Init() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    // A right press outside the items opens the menu for no item.
    void OnPointerDown(platform::PointerEventData& e) override;

    // Shows the actions with their display names; an item's value is its action's index.
    void UpdateList(const std::vector<platform::Ref<ActionInfo>>& actions);
    void AddNewEntry(const std::string& className);
    void Delete();
    void OnItemDropped();

protected:
    void AddCallback(platform::ListViewIconsItemComponent& row) override;
    void RemoveCallback(platform::ListViewIconsItemComponent& row) override;

private:
    void ContextMenuCallHandler(ListViewItemComponentDialogueAction& row);
};

class ListViewDialogueActionContextMenu : public platform::Behaviour, public platform::IPointerExitHandler {
public:
    ListViewDialogueActionContextMenu() = default;
    ListViewDialogueActionContextMenu(const ListViewDialogueActionContextMenu& o)
        : Behaviour(o), _actionButton(o._actionButton), _deleteButton(o._deleteButton), _list(o._list) {}

    platform::Handle<platform::Button> _actionButton;
    platform::Handle<platform::Button> _deleteButton;
    // When not set, the nearest actions list among the menu's parents.
    platform::Handle<ListViewDialogueActions> _list;
    platform::Handle<ListViewItemComponentDialogueAction> _currentEntry;

    // Opens at the mouse for `row`, or for the list's empty area when null.
    void ShowFor(ListViewItemComponentDialogueAction* row);
    void Close();
    bool IsShown() const;
    // The new-action buttons, in class-name order.
    const std::vector<platform::Handle<platform::Button>>& ActionButtons() const { return _buttons; }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Add(const std::string& className);
    void DeleteClicked();
    void PlaceAtMouse();

    std::vector<platform::Handle<platform::Button>> _buttons;
};

class ListViewDialogueActionsDragSupport : public platform::ListViewIconsDragSupport {
public:
    ListViewDialogueActionsDragSupport() = default;
    ListViewDialogueActionsDragSupport(const ListViewDialogueActionsDragSupport& o) : ListViewIconsDragSupport(o) {}
};

// Moves the dropped item to the insertion place taken before it leaves the list, so an item
// dragged down lands after the row it was dropped on.
class ListViewDialogueActionsDropSupport : public platform::ListViewIconsDropSupport {
public:
    ListViewDialogueActionsDropSupport() = default;
    ListViewDialogueActionsDropSupport(const ListViewDialogueActionsDropSupport& o) : ListViewIconsDropSupport(o) {}

    void Drop(const platform::ListViewDragData& data, platform::PointerEventData& e) override;
    // Removes the item at `from` and inserts it at `nearest` (appended when negative, clamped).
    void DropAt(int32_t from, int32_t nearest);
};

class DialogueSettingsEntry : public platform::Behaviour {
public:
    DialogueSettingsEntry() = default;
    DialogueSettingsEntry(const DialogueSettingsEntry& o)
        : Behaviour(o), _actionsList(o._actionsList), _settingsPanel(o._settingsPanel),
          _dialogSettingsEntry(o._dialogSettingsEntry), _helperSettingsEntry(o._helperSettingsEntry),
          _limitInteractionSettingsEntry(o._limitInteractionSettingsEntry),
          _highlightSlotsSettingsEntry(o._highlightSlotsSettingsEntry), _delaySettingsEntry(o._delaySettingsEntry) {}

    platform::Handle<ListViewDialogueActions> _actionsList;
    platform::Handle<platform::Transform> _settingsPanel;
    platform::Handle<DialogActionSettings> _dialogSettingsEntry;
    platform::Handle<HelperActionSettings> _helperSettingsEntry;
    platform::Handle<LimitInteractionSettings> _limitInteractionSettingsEntry;
    platform::Handle<HighlightSlotsSettings> _highlightSlotsSettingsEntry;
    platform::Handle<DelaySettings> _delaySettingsEntry;

    void Init(platform::Ref<LevelExtensionInfo> info);
    // Whether a stored "actions" text can be edited: empty, or XML that parses; else why not.
    static bool ActionsTextReads(const std::string& text, std::string& why);
    const platform::Ref<LevelExtensionInfo>& Info() const { return _data; }
    const std::vector<platform::Ref<ActionInfo>>& Actions() const { return _actions; }
    const platform::Handle<DialogueActionSettings>& ActionSettings() const { return _actionSettings; }
    // A stored script that does not read is kept as it is: nothing is shown or written.
    bool IsReadOnly() const { return _readOnly; }

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void EntryAddedHandler(const std::string& className);
    void OrderChangedHandler();
    void SelectedHandler(int32_t index);
    void Save();
    void ClosePanel();

    std::vector<platform::Ref<ActionInfo>> _actions;
    platform::Handle<DialogueActionSettings> _actionSettings;
    platform::Ref<ActionInfo> _panelAction;
    platform::Ref<LevelExtensionInfo> _data;
    bool _readOnly = false;
};

}  // namespace game::editor
