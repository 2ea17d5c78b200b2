/*
 * Builds the levels panel: a tree of levels with a context menu, and a second list for the level
 * order with its own save button. BuildList and BuildRow are templates because both lists share
 * one layout and differ in their list and drop component types. BuildLevelsPanel makes the two
 * lists, links menu, buttons and lists to the panel, and returns the handles. BuildPanelCanvas
 * wraps the same panel in a canvas of its own for the registered template.
 */
#include "tools/editor/SampleLevelsPanel.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelsDragDrop.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/TreeViewComponentLevelObject.h"
#include "tools/editor/TreeViewLevelObject.h"
#include "tools/editor/TreeViewLevelObjectContextMenu.h"
#include "tools/editor/TreeViewLevelsStream.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using Object = platform::Handle<platform::GameObject>;

// Sizes in UI units shared by both lists and their rows. A list of 460 has room for 15 whole rows
// of 30.
constexpr float kWidth = 400.0f;
constexpr float kListHeight = 460.0f;
constexpr float kRowHeight = 30.0f;

// Creates a child with a given size and offset. The size delta is the real size only while the
// anchors meet in one point; for a stretched child use Covering instead.
Object Sized(const Object& parent, std::string name, platform::Vector2 size, platform::Vector2 at) {
    auto object = Child(parent, std::move(name));
    RectOf(object)->sizeDelta = size;
    RectOf(object)->anchoredPosition = at;
    return object;
}

// A child covering its row exactly, so that pointer presses land on the row under the pointer.
Object Covering(const Object& parent, std::string name) {
    // Anchors at 0 and 1 pin the child to its parent's corners, and the size delta is added to
    // that span. With zero delta a row of 400 by 30 gives a child of 400 by 30, which follows if
    // the row is resized.
    auto object = Child(parent, std::move(name));
    RectOf(object)->anchorMin = {0.0f, 0.0f};
    RectOf(object)->anchorMax = {1.0f, 1.0f};
    RectOf(object)->sizeDelta = {0.0f, 0.0f};
    return object;
}

// A row template: the entry's name, the hidden field that edits it, and drag and drop.
template <class TRowDrop>
platform::Handle<TreeViewComponentLevelObject> BuildRow(const Object& list) {
    auto rowObject = Sized(list, "Row", {kWidth, kRowHeight}, {0.0f, 0.0f});
    rowObject->AddComponent<platform::Image>();
    auto row = rowObject->AddComponent<TreeViewComponentLevelObject>();
    row->Name = Covering(rowObject, "Name")->AddComponent<platform::TextLabel>();
    // The label covers the row but takes no part in raycasts, so a press on the name reaches the
    // row's image and the drag and drop components beside it. The edit field's text below is set
    // the same way.
    row->Name->raycastTarget = false;
    auto field = Covering(rowObject, "NameField");
    row->_nameInputField = field->AddComponent<platform::InputField>();
    row->_nameInputField->textComponent = Covering(field, "Text")->AddComponent<platform::TextLabel>();
    row->_nameInputField->textComponent->raycastTarget = false;
    // The name field is both non-interactable and hidden. Renaming has to undo both, or the field
    // shows without accepting input.
    row->_nameInputField->set_interactable(false);
    field->SetActive(false);
    rowObject->AddComponent<TreeViewNodeDragSupportLevelObject>();
    // The drop component is the one part of the row that depends on the list kind, since it
    // decides what a drop on a row means.
    rowObject->AddComponent<TRowDrop>();
    rowObject->SetActive(false);
    return row;
}

// The list's area with its drop support and indicator; the row template's drop support shares
// the indicator.
template <class TList, class TAreaDrop, class TRowDrop>
platform::Handle<TList> BuildList(const Object& parent, std::string name, float y) {
    auto object = Sized(parent, std::move(name), {kWidth, kListHeight}, {0.0f, y});
    object->AddComponent<platform::Image>();
    auto list = object->AddComponent<TList>();
    auto areaDrop = object->AddComponent<TAreaDrop>();
    auto indicator = Sized(object, "DropIndicator", {kWidth, 2.0f}, {0.0f, 0.0f})
                         ->AddComponent<platform::TreeViewDropIndicator>();
    // The drop line starts hidden so that it does not show before a drag.
    indicator->gameObject()->SetActive(false);
    areaDrop->DropIndicator = indicator;
    auto row = BuildRow<TRowDrop>(object);
    // BuildRow has just added this component, so the lookup finds it. The word template is
    // required because the row's type depends on a template parameter. Both drop supports hold the
    // same indicator, so a list has one drop line whether the pointer is over a row or the empty
    // area.
    row->template GetComponent<TRowDrop>()->DropIndicator = indicator;
    list->DefaultItem = row;
    return list;
}

// Builds the menu hidden, with its three buttons set. Its list reference is left for
// BuildLevelsPanel to fill in.
platform::Handle<TreeViewLevelObjectContextMenu> BuildContextMenu(const Object& parent) {
    auto object = Sized(parent, "ContextMenu", {200.0f, 90.0f}, {0.0f, 0.0f});
    object->AddComponent<platform::Image>();
    auto menu = object->AddComponent<TreeViewLevelObjectContextMenu>();
    auto button = [&](const char* name, const char* text, float y) {
        auto b = ButtonIn(object, name);
        RectOf(Object(b->gameObject()))->sizeDelta = {200.0f, 30.0f};
        RectOf(Object(b->gameObject()))->anchoredPosition = {0.0f, y};
        Label(Object(b->gameObject()), "Text")->SetText(text);
        return b;
    };
    // Offsets of 30, 0 and -30 with buttons 30 high stack the three without gaps and fill the
    // menu's 90 units. A fourth button needs a taller menu and new offsets.
    menu->_newFolderButton = button("NewFolderButton", "Новая папка", 30.0f);
    menu->_renameButton = button("RenameButton", "Переименовать", 0.0f);
    menu->_deleteButton = button("DeleteButton", "Удалить", -30.0f);
    object->SetActive(false);
    return menu;
}

// The graphic raycaster is what lets pointer events reach the panel when it stands on its own
// canvas.
Object BuildPanelCanvas() {
    auto canvasObject = platform::GameObject::Create(std::string(LevelsPanelName), platform::TransformKind::Rect);
    canvasObject->AddComponent<platform::Canvas>();
    canvasObject->AddComponent<platform::GraphicRaycaster>();
    BuildLevelsPanel(canvasObject);
    return canvasObject;
}

}  // namespace

// Links run both ways between the tree and its menu, so both must exist before either is linked.
// The stream's save button is attached before the stream is hidden.
LevelsPanelParts BuildLevelsPanel(const Object& parent) {
    LevelsPanelParts parts;
    parts.object = Sized(parent, "LevelsPanel", {kWidth, 1000.0f}, {0.0f, 0.0f});
    parts.panel = parts.object->AddComponent<LevelsPanel>();
    // The lists sit 250 above and below the panel's middle. At 460 high they span 480 to 20 and
    // -20 to -480, which fits the panel's 1000 and leaves a strip of 40 between them.
    parts.list = BuildList<TreeViewLevelObject, TreeViewDropSupportLevelObject, TreeViewNodeDropSupportLevelObject>(
        parts.object, "LevelsList", 250.0f);
    parts.stream = BuildList<TreeViewLevelsStream, TreeViewDropSupportLevelsStream, TreeViewNodeDropSupportLevelsStream>(
        parts.object, "LevelsStream", -250.0f);
    // The menu is a child of the tree's object, so it is hidden together with the tree.
    parts.contextMenu = BuildContextMenu(Object(parts.list->gameObject()));
    parts.contextMenu->_list = parts.list;
    parts.list->_contextMenu = parts.contextMenu;
    parts.streamButton = ButtonIn(parts.object, "StreamButton");
    RectOf(Object(parts.streamButton->gameObject()))->sizeDelta = {kWidth, 30.0f};
    RectOf(Object(parts.streamButton->gameObject()))->anchoredPosition = {0.0f, -10.0f};
    Label(Object(parts.streamButton->gameObject()), "Text")->SetText("Порядок уровней");
    parts.saveStreamButton = ButtonIn(Object(parts.stream->gameObject()), "SaveStreamButton");
    RectOf(Object(parts.saveStreamButton->gameObject()))->sizeDelta = {kWidth, 30.0f};
    // Measured from the stream's middle, the list ends at -230; a button 30 high centred on -245
    // starts exactly there and lies below the rows.
    RectOf(Object(parts.saveStreamButton->gameObject()))->anchoredPosition = {0.0f, -245.0f};
    Label(Object(parts.saveStreamButton->gameObject()), "Text")->SetText("Сохранить");
    parts.stream->_saveStreamButton = parts.saveStreamButton;
    parts.panel->_streamButton = parts.streamButton;
    parts.panel->_levelsList = parts.list;
    parts.panel->_levelsStreamList = parts.stream;
    // The order list starts hidden, and its save button goes with it as a child. The button that
    // names the order list belongs to the panel object instead, so it stays visible.
    parts.stream->gameObject()->SetActive(false);
    return parts;
}

// Registers a factory rather than a finished object, so calling this creates no canvas by itself.
void RegisterSampleLevelsPanel() {
    platform::Content::RegisterTemplate(std::string(LevelsPanelName), [] { return BuildPanelCanvas(); });
}

}  // namespace game::editor::samples
