/*
 * Assembles the dialogue entry template as one hidden object: an actions list with a row template,
 * drag and drop and a context menu, then an empty panel area and the templates of the settings
 * panels. The object is switched off before its parts are added, and the entry component comes
 * after the list, menu and panel exist, so that it can be given handles to them. The panel
 * templates come from BuildSampleActionPanels and are passed on one by one.
 */
#include "tools/editor/SampleTutorialEditor.h"

#include "content/ui/SampleParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/DialogueActionSettings.h"
#include "tools/editor/DialogueSettingsEntry.h"
#include "tools/editor/SampleActionPanels.h"

namespace game::editor::samples {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::Label;
using game::samples::parts::RectOf;

platform::Handle<DialogueSettingsEntry> BuildSampleDialogueEntry(const platform::Handle<platform::GameObject>& parent) {
    auto object = Child(parent, "DialogueEntry");
    // Switched off first, so the half-built entry is at no point active while its parts are being
    // added.
    object->SetActive(false);
    RectOf(object)->sizeDelta = {300.0f, 400.0f};

    auto listObject = Child(object, "Actions");
    RectOf(listObject)->sizeDelta = {300.0f, 200.0f};
    listObject->AddComponent<platform::Image>();
    auto list = listObject->AddComponent<ListViewDialogueActions>();

    // The row template stays inactive; the list shows copies of it.
    auto rowObject = Child(listObject, "Item");
    rowObject->SetActive(false);
    RectOf(rowObject)->sizeDelta = {300.0f, 20.0f};
    rowObject->AddComponent<platform::Image>();
    auto row = rowObject->AddComponent<ListViewItemComponentDialogueAction>();
    row->Icon = Child(rowObject, "Icon")->AddComponent<platform::Image>();
    row->Text = Label(rowObject, "Text");
    // Drag support sits on the row template, so each copy of the row can bring its own, while the
    // drop support below belongs to the list as a whole.
    rowObject->AddComponent<ListViewDialogueActionsDragSupport>();
    list->DefaultItem = row;

    auto drop = listObject->AddComponent<ListViewDialogueActionsDropSupport>();
    auto indicator = Child(listObject, "DropIndicator");
    RectOf(indicator)->sizeDelta = {300.0f, 2.0f};
    drop->DropIndicator = indicator->AddComponent<platform::ListViewDropIndicator>();
    // The indicator is hidden at rest; the drop support holds its handle.
    indicator->SetActive(false);

    auto menuObject = Child(listObject, "ContextMenu");
    RectOf(menuObject)->sizeDelta = {160.0f, 180.0f};
    menuObject->AddComponent<platform::Image>();
    auto menu = menuObject->AddComponent<ListViewDialogueActionContextMenu>();
    auto actionButton = ButtonIn(menuObject, "ActionButton");
    Label(platform::Handle<platform::GameObject>(actionButton->gameObject()), "Text");
    // This button is a template for the menu's action items: it is hidden and its label has no
    // text yet, whereas the delete button below is used as it stands and has a fixed caption.
    actionButton->gameObject()->SetActive(false);
    menu->_actionButton = actionButton;
    menu->_deleteButton = ButtonIn(menuObject, "DeleteButton");
    Label(platform::Handle<platform::GameObject>(menu->_deleteButton->gameObject()), "Text")->SetText("Удалить");
    // Menu and list refer to each other: the menu needs the list to act on, and the list needs the
    // menu to open it.
    menu->_list = list;
    menuObject->SetActive(false);
    list->_contextMenu = menu;

    auto panel = Child(object, "SettingsPanel");
    RectOf(panel)->sizeDelta = {300.0f, 200.0f};

    auto entry = object->AddComponent<DialogueSettingsEntry>();
    entry->_actionsList = list;
    // Only the transform is handed over, because the panel serves as a parent for settings panels
    // and has no component of its own.
    entry->_settingsPanel = platform::Handle<platform::Transform>(panel->transform());
    auto templates = Child(object, "PanelTemplates");
    // The holder is switched off before anything is built under it, so the five panel templates
    // stay out of sight whatever their own active flags say.
    templates->SetActive(false);
    SampleActionPanelTemplates panels = BuildSampleActionPanels(templates);
    entry->_dialogSettingsEntry = panels.dialog;
    entry->_helperSettingsEntry = panels.helper;
    entry->_limitInteractionSettingsEntry = panels.limitInteraction;
    entry->_highlightSlotsSettingsEntry = panels.highlightSlots;
    entry->_delaySettingsEntry = panels.delay;
    return entry;
}

}  // namespace game::editor::samples
