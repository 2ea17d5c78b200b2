/*
 * Builds the canvas that holds the editor's dialogs and the cell that shows a slot's information,
 * and registers a builder for each under its name. The canvas builder puts the controller on the
 * canvas object, makes a root that fills it, and passes that root to one builder per dialog,
 * storing each returned handle in the controller. A dialog builder makes its panel, adds the
 * parts, links them to the dialog's fields, and hides the panel or its inner template last.
 */
#include "tools/editor/SampleEditorDialogs.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/ListViewIcons.h"
#include "platform/widgets/Pickers.h"
#include "tools/editor/AskDialog.h"
#include "tools/editor/ChoseFolderDialog.h"
#include "tools/editor/DifficultyTweakerWindow.h"
#include "tools/editor/NewItemDialog.h"
#include "tools/editor/NumbersPickerPopup.h"
#include "tools/editor/SampleEditorCommands.h"
#include "tools/editor/SlotInfoView.h"
#include "tools/editor/UIController.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using Object = platform::Handle<platform::GameObject>;

// A child filling its parent, so a click anywhere on it lands on it.
Object Filling(const Object& parent, std::string name) {
    auto object = Child(parent, std::move(name));
    auto rect = RectOf(object);
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    // The size is counted on top of the span between the anchors, so zero means exactly the
    // parent's size: in a parent of 800 by 600 the child is 800 by 600 and follows when the parent
    // is resized.
    rect->sizeDelta = {0.0f, 0.0f};
    return object;
}

// A dialog panel in the middle of the screen, hidden until it is shown.
Object Panel(const Object& parent, std::string name) {
    // The panel is returned active. Each caller fills it and then switches it off itself, so a new
    // dialog built on this needs its own SetActive(false).
    auto object = Child(parent, std::move(name));
    RectOf(object)->sizeDelta = {600.0f, 300.0f};
    object->AddComponent<platform::Image>();
    return object;
}

// The field's text label is a child of the field and each caption a child of its button, so they
// move with their controls. The captions read "Create" and "Cancel".
platform::Handle<NewItemDialog> BuildNewItemDialog(const Object& root) {
    auto panel = Panel(root, "NewItemDialog");
    auto dialog = panel->AddComponent<NewItemDialog>();
    auto field = Child(panel, "Name");
    dialog->_levelName = field->AddComponent<platform::InputField>();
    // The input needs a label to write into; the one below it, Validation, is a separate line on
    // the panel.
    dialog->_levelName->textComponent = Label(field, "Text");
    dialog->_validationText = Label(panel, "Validation");
    dialog->_createButton = ButtonIn(panel, "CreateButton");
    Label(Object(dialog->_createButton->gameObject()), "Text")->SetText("Создать");
    dialog->_cancelButton = ButtonIn(panel, "CancelButton");
    Label(Object(dialog->_cancelButton->gameObject()), "Text")->SetText("Отмена");
    panel->SetActive(false);
    return dialog;
}

// The question's label stays without text here, while the buttons have fixed captions, "Yes" and
// "No". The "No" button is the one stored as the cancel button.
platform::Handle<AskDialog> BuildAskDialog(const Object& root) {
    auto panel = Panel(root, "AskDialog");
    auto dialog = panel->AddComponent<AskDialog>();
    dialog->_askText = Label(panel, "Question");
    dialog->_okButton = ButtonIn(panel, "OkButton");
    Label(Object(dialog->_okButton->gameObject()), "Text")->SetText("Да");
    dialog->_cancelButton = ButtonIn(panel, "CancelButton");
    Label(Object(dialog->_cancelButton->gameObject()), "Text")->SetText("Нет");
    panel->SetActive(false);
    return dialog;
}

// The dialog's own object stays active and has no image; only the picker inside it is hidden,
// because it serves as a template.
platform::Handle<ChoseFolderDialog> BuildFolderDialog(const Object& root) {
    auto object = Child(root, "ChoseFolderDialog");
    auto dialog = object->AddComponent<ChoseFolderDialog>();
    auto picker = Panel(object, "FolderPicker");
    dialog->PickerTemplate = picker->AddComponent<platform::FolderPicker>();
    picker->SetActive(false);
    return dialog;
}

// Nests three levels: the panel, a list that fills it, and one row inside the list. With a panel
// 300 high and rows of 40, seven whole rows fit, spacing aside.
platform::Handle<platform::IconPicker> BuildContentPicker(const Object& root) {
    auto panel = Panel(root, "ContentPicker");
    auto picker = panel->AddComponent<platform::IconPicker>();
    auto listObject = Filling(panel, "List");
    auto list = listObject->AddComponent<platform::ListViewIcons>();
    auto rowObject = Child(listObject, "Item");
    RectOf(rowObject)->sizeDelta = {600.0f, 40.0f};
    rowObject->AddComponent<platform::Image>();
    auto row = rowObject->AddComponent<platform::ListViewIconsItemComponent>();
    row->Icon = Child(rowObject, "Icon")->AddComponent<platform::Image>();
    row->Text = Label(rowObject, "Text");
    // The row is only the pattern given to the list as its default item, so it must not show as an
    // entry itself.
    rowObject->SetActive(false);
    list->DefaultItem = row;
    picker->ListView = list;
    panel->SetActive(false);
    return picker;
}

// The numbers picker: the question, a row of numbered switches made from the hidden item, and
// OK and Cancel.
platform::Handle<NumbersPickerPopup> BuildNumbersPicker(const Object& root) {
    auto panel = Panel(root, "NumbersPicker");
    auto popup = panel->AddComponent<NumbersPickerPopup>();
    popup->_askText = Label(panel, "Question");
    auto items = Child(panel, "Items");
    items->AddComponent<platform::HorizontalLayoutGroup>();
    popup->_itemsLayout = items;
    // The pattern item is a child of the panel and not of Items, so the horizontal layout never
    // counts it among the numbers.
    auto itemObject = Child(panel, "NumberItem");
    auto item = itemObject->AddComponent<NumbersPickerItem>();
    item->_toggle = Child(itemObject, "Toggle")->AddComponent<platform::Toggle>();
    item->_number = Label(itemObject, "Number");
    itemObject->SetActive(false);
    popup->_itempPrefab = item;
    popup->_okButton = ButtonIn(panel, "OkButton");
    Label(Object(popup->_okButton->gameObject()), "Text")->SetText("OK");
    popup->_cancelButton = ButtonIn(panel, "CancelButton");
    Label(Object(popup->_cancelButton->gameObject()), "Text")->SetText("Отмена");
    panel->SetActive(false);
    return popup;
}

// The canvas object carries the raycaster, which lets clicks reach the controls, and the
// controller. The controller sits above the root, so switching the root off leaves the
// controller's own object active.
Object BuildEditorDialogs() {
    auto canvasObject = platform::GameObject::Create(std::string(EditorDialogsName), platform::TransformKind::Rect);
    auto canvas = canvasObject->AddComponent<platform::Canvas>();
    canvasObject->AddComponent<platform::GraphicRaycaster>();
    auto host = canvasObject->AddComponent<UIController>();
    host->_canvas = canvas;
    auto root = Filling(canvasObject, "Root");
    host->_rootObj = root;
    host->_folderDialog = BuildFolderDialog(root);
    host->_newItemDialog = BuildNewItemDialog(root);
    host->_askDialog = BuildAskDialog(root);
    host->_contentPickerTemplate = BuildContentPicker(root);
    host->_numbersPickerPopup = BuildNumbersPicker(root);
    // This handle can be empty, since the builder returns none while its template is not built;
    // code using the window has to check it.
    host->_difficultyTweakerWindow = BuildDifficultyTweakerWindow(root);
    return canvasObject;
}

Object BuildSlotInfoView() {
    auto cell = platform::GameObject::Create(std::string(SlotInfoViewName), platform::TransformKind::Rect);
    RectOf(cell)->sizeDelta = {100.0f, 100.0f};
    auto view = cell->AddComponent<SlotInfoView>();
    // Places are added in order, so the tag at index i is the child named "Tag" plus i, starting
    // with Tag0. All start hidden, as does the icon below; the number stays active.
    for (int i = 0; i < SlotInfoTagPlaces; ++i) {
        auto tag = Child(cell, "Tag" + std::to_string(i))->AddComponent<platform::Image>();
        tag->gameObject()->SetActive(false);
        view->_tags.push_back(tag);
    }
    view->_number = Label(cell, "Number");
    // The last component is the alpha: 1 makes the black number fully opaque.
    view->_number->color = platform::Color(0.0f, 0.0f, 0.0f, 1.0f);
    view->_icon = Child(cell, "Icon")->AddComponent<platform::Image>();
    view->_icon->gameObject()->SetActive(false);
    return cell;
}

}  // namespace

void RegisterSampleEditorDialogs() {
    // The same constant names the template and the object it builds, so the two stay equal if it
    // changes. The function captures nothing and builds a new tree on every call.
    platform::Content::RegisterTemplate(std::string(EditorDialogsName), [] { return BuildEditorDialogs(); });
    platform::Content::RegisterTemplate(std::string(SlotInfoViewName), [] { return BuildSlotInfoView(); });
}

}  // namespace game::editor::samples
