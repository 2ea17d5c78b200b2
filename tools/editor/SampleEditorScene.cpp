/*
 * Builds the level editor's object tree in code and registers it as a template and a scene.
 * RegisterSampleEditorScene registers the dialog templates, reads the format changes, then
 * registers a factory for the editor object and a scene that starts with a loader pointing at it.
 * When the factory runs, BuildLevelEditor instantiates the dialog canvas first, because that
 * canvas supplies the interface root under which the panels are built. The panel builders return
 * handles to components whose parts are already linked, and those handles are stored on
 * LevelEditor.
 */
#include "tools/editor/SampleEditorScene.h"

#include <memory>
#include <vector>

#include "content/ui/SampleParts.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "platform/render/Texture.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/FormatConverter.h"
#include "tools/editor/GameplaySettingsSection.h"
#include "tools/editor/HeadPanel.h"
#include "tools/editor/HotKeysController.h"
#include "tools/editor/LevelChangesManager.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelEditorLoader.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/AntiGravitationSettingsEntry.h"
#include "tools/editor/ChipCollectorEntry.h"
#include "tools/editor/ContainerExtensionEntry.h"
#include "tools/editor/DialogueSettingsEntry.h"
#include "tools/editor/EscapeBlockSettingsEntry.h"
#include "tools/editor/MechanicSettingsSection.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"
#include "tools/editor/SampleSettingsEntries.h"
#include "tools/editor/SampleTutorialEditor.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/SampleEditorCommands.h"
#include "tools/editor/SampleEditorDialogs.h"
#include "tools/editor/SampleLevelSettings.h"
#include "tools/editor/SampleLevelsPanel.h"
#include "tools/editor/SlotInfoView.h"
#include "tools/editor/UIController.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::Label;
using game::samples::parts::ToggleIn;
using Object = platform::Handle<platform::GameObject>;

// The palette: a grid of entries, each an icon with its selection frame, and the label naming the
// active mechanic. The entry template waits hidden beside the grid.
platform::Handle<MechanicsPanel> BuildMechanicsPanel(const Object& root) {
    // The panel component goes on the outer object, while the grid and the entry template are two
    // children beside each other. Keeping the template out of the grid means the layout group
    // never gives it a cell.
    auto object = Child(root, "MechanicsPanel");
    auto grid = Child(object, "Grid");
    auto layout = grid->AddComponent<platform::GridLayoutGroup>();
    layout->cellSize = {64.0f, 64.0f};
    layout->spacing = {4.0f, 4.0f};
    layout->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    // With a fixed column count the grid grows downwards: six cells of 64 and five gaps of 4 make
    // a row 404 units wide, and a seventh entry starts the second row.
    layout->constraintCount = 6;
    auto entryObject = Child(object, "MechanicEntry");
    entryObject->AddComponent<platform::Image>();
    auto entry = entryObject->AddComponent<MechanicEntry>();
    entry->_icon = Child(entryObject, "Icon")->AddComponent<platform::Image>();
    entry->_highlight = Child(entryObject, "Highlight")->AddComponent<platform::Image>();
    // The selection frame starts off in the template, so a copied entry begins unselected until
    // its frame is switched on.
    entry->_highlight->gameObject()->SetActive(false);
    entryObject->SetActive(false);
    auto panel = object->AddComponent<MechanicsPanel>();
    panel->_grid = grid;
    // The template is handed over as its MechanicEntry component rather than as an object, so the
    // icon and highlight references set above belong to what gets copied.
    panel->_entryPrefab = entry;
    panel->_selectedContentLabel = Label(object, "SelectedContent");
    return panel;
}

// The mechanic settings section: the active mechanic's name over the list of entries, with the
// entry templates waiting hidden beside the list.
platform::Handle<MechanicSettingsSection> BuildMechanicSection(const Object& root) {
    // Creates the section and the entry templates it copies from. The whole tree is put together
    // under an inactive object, and the final activation comes after the last template reference
    // is stored; moving it earlier would wake the section with empty references.
    auto object = Child(root, "MechanicSettings");
    // Woken once its parts are set.
    object->SetActive(false);
    auto section = object->AddComponent<MechanicSettingsSection>();
    section->_mechanicName = Label(object, "MechanicName");
    auto list = Child(object, "Entries");
    list->AddComponent<platform::VerticalLayoutGroup>();
    // The section receives the list object itself as the place for its entries. The vertical
    // layout group on it stacks whatever is added, so entries need no positions of their own.
    section->_settingsSection = list;
    auto templates = Child(object, "Templates");
    // Switching off this holder hides the templates even after the section wakes. The escape and
    // gravity entries are also inactive in themselves, so a copy placed under the visible list
    // stays hidden until it is activated.
    templates->SetActive(false);

    auto escape = Child(templates, "EscapeBlockEntry");
    escape->SetActive(false);
    auto escapeEntry = escape->AddComponent<EscapeBlockSettingsEntry>();
    escapeEntry->_drawEscapistMode = ToggleIn(escape, "EscapistMode", "Беглец");
    escapeEntry->_addContentMode = ToggleIn(escape, "BuriedMode", "Спрятать фишку");
    // Both toggles are put in the off state through the silent setter, so building the template
    // raises no change event.
    escapeEntry->_drawEscapistMode->SetIsOnWithoutNotify(false);
    escapeEntry->_addContentMode->SetIsOnWithoutNotify(false);
    section->_escapeBlockEntry = escapeEntry;

    auto gravity = Child(templates, "GravityEntry");
    gravity->SetActive(false);
    auto gravityEntry = gravity->AddComponent<AntiGravitationSettingsEntry>();
    gravityEntry->_diagonalFallRestrictToggle = ToggleIn(gravity, "DiagonalRestrict", "Без диагоналей");
    gravityEntry->_clearButton = ButtonIn(gravity, "ClearButton");
    // ButtonIn returns the button component, so the caption has to be added as a child of the
    // button's object. The same step recurs for the other captioned buttons here.
    Label(Object(gravityEntry->_clearButton->gameObject()), "Text")->SetText("Очистить");
    section->_gravityExtensionEntryPrefab = gravityEntry;

    section->_dialogueEntry = BuildSampleDialogueEntry(templates);

    // The numbered entries; a kind whose template is missing gets no entries.
    SampleEntryTemplates numbered = BuildSampleSettingsEntries(templates);
    // The four templates come back in one struct whose member names differ from the section's
    // fields: box feeds the container entry, accumulator the multi-color one, jar the chip
    // collector and platform the moving field. Check this mapping when adding a kind.
    section->_containerExtensionEntryPrefab = numbered.box;
    section->_multiColorPickerExtensionEntry = numbered.accumulator;
    section->_chipCollectorEntryPrefab = numbered.jar;
    section->_movingFieldEntryPrefab = numbered.platform;
    object->SetActive(true);
    return section;
}

// Puts the editor object together in dependency order: event system and format converter, dialog
// canvas, then the LevelEditor component that refers to them. The dialogs template must be
// registered by the time this runs, which RegisterSampleEditorScene sees to.
Object BuildLevelEditor(const std::vector<FormatChange>& changes) {
    auto object = platform::GameObject::Create(std::string(LevelEditorTemplateName));
    // The editor scene's own input dispatcher, switched off while a board scene brings its own.
    auto events = Child(object, "EventSystem");
    events->AddComponent<platform::EventSystem>();
    auto converter = object->AddComponent<FormatConverter>();
    // The editor gets its own copy of the list; the source is shared and const, so building
    // another editor starts from the same changes.
    converter->Changes = changes;

    auto canvas = platform::Object::Instantiate(platform::Content::GetTemplate(EditorDialogsName), object->transform());
    auto host = canvas->GetComponent<UIController>();
    // Panels, labels and buttons below hang under this root, so hiding it hides the interface in
    // one step while the editor object stays active.
    Object root = host->_rootObj;

    auto editor = object->AddComponent<LevelEditor>();
    editor->_selfEventSystem = events;
    editor->_formatConverter = converter;
    editor->_UIController = host;
    editor->_projectNameLabel = Label(root, "ProjectName");
    editor->_workingFolderLabel = Label(root, "WorkingFolder");
    editor->_workingFolderButton = ButtonIn(root, "WorkingFolderButton");
    Label(Object(editor->_workingFolderButton->gameObject()), "Text")->SetText("Папка");
    auto dropdown = Child(root, "RuleChoice")->AddComponent<platform::Dropdown>();
    dropdown->captionText = Label(Object(dropdown->gameObject()), "Label");
    editor->_ruleChoiceDropdown = dropdown;
    // Of the returned parts only the panel is kept; the lists, the context menu and the stream
    // button are already linked to it or to one another.
    editor->_levelsPanel = BuildLevelsPanel(root).panel;
    editor->_mechanicsPanel = BuildMechanicsPanel(root);
    editor->_fieldPanel = BuildFieldPanel(root);
    editor->_mechanicSection = BuildMechanicSection(root);
    editor->_levelSection = BuildSampleLevelSection(root);
    editor->_headPanel = BuildHeadPanel(root);
    editor->_gameplaySettingsSection = BuildGameplaySettings(root);
    // The keys and the history sit on the editor object: test mode hides the interface root.
    editor->_changesManager = object->AddComponent<LevelChangesManager>();
    object->AddComponent<HotKeysController>();
    return object;
}

}  // namespace

// Makes the field image with its controller first, then the panel with its buttons around it. It
// lies outside the unnamed namespace because the header offers it to other callers, who supply
// their own parent.
platform::Handle<FieldPanel> BuildFieldPanel(const Object& parent) {
    auto panelObject = Child(parent, "FieldPanel");
    auto image = Child(panelObject, "Field");
    game::samples::parts::RectOf(image)->sizeDelta = {FieldImageWidth, FieldImageHeight};
    auto controller = image->AddComponent<FieldController>();
    controller->_img = image->AddComponent<platform::RawImage>();
    // A caller may use this builder without having registered the cell template. The lookup is
    // therefore tested, and the controller's prefab stays unset when nothing is found.
    if (auto cell = platform::Content::GetTemplate(SlotInfoViewName)) controller->_slotInfoViewPrefab = cell->GetComponent<SlotInfoView>();
    controller->_directionIcon = platform::Sprite::Named("editor_direction");
    controller->_pathIcon = platform::Sprite::Named("editor_path");
    // The panel wakes after its parts are set, so its buttons are listened to.
    panelObject->SetActive(false);
    auto panel = panelObject->AddComponent<FieldPanel>();
    panel->_controller = controller;
    panel->_testButton = ButtonIn(panelObject, "TestButton");
    Label(Object(panel->_testButton->gameObject()), "Text")->SetText("Тест");
    panel->_replayButton = ButtonIn(panelObject, "ReplayButton");
    // The replay label gets no text here; the panel holds the label separately from the button and
    // so can set the caption itself. The test button's caption is fixed.
    panel->_replayButtonText = Label(Object(panel->_replayButton->gameObject()), "Text");
    // This flag belongs to the button itself, so it stays hidden when the panel object is
    // activated on the next line.
    panel->_replayButton->gameObject()->SetActive(false);
    panelObject->SetActive(true);
    return panel;
}

// Call this before the scene is started. The dialog templates are registered first because the
// editor factory looks one of them up by name.
void RegisterSampleEditorScene(const std::string& formatChangesJson) {
    RegisterSampleEditorDialogs();
    // The text is read once, at registration. The factory captures the shared pointer by value, so
    // the list outlives this function for as long as the factory is registered.
    auto changes = std::make_shared<const std::vector<FormatChange>>(FormatConverter::ReadChanges(formatChangesJson));
    platform::Content::RegisterTemplate(std::string(LevelEditorTemplateName),
                                        [changes] { return BuildLevelEditor(*changes); });
    platform::SceneManager::RegisterScene(std::string(LevelEditorSceneName), [] {
        // The loader makes the editor from the template when the scene starts.
        auto loader = platform::GameObject::Create("LevelEditorLoader")->AddComponent<LevelEditorLoader>();
        // The template is looked up when the scene is set up, not when it is registered, so the
        // lambda needs no captured handle and uses what is registered under that name at that
        // moment.
        loader->_levelEditorPrefab = platform::Content::GetTemplate(LevelEditorTemplateName);
    });
}

}  // namespace game::editor::samples
