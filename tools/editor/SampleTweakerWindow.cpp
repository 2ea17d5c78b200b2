/*
 * Builds the hidden difficulty window with nested templates: the window holds a gift row template,
 * and the gift row holds a bonus row template. Each builder switches its object off before adding
 * the component that drives it, then fills in that component's handles. Real rows have places of
 * their own, the window's panel for gifts and a gift's section for bonuses, so the templates are
 * not mixed with them.
 */
#include "tools/editor/SampleEditorCommands.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/DifficultyTweakerWindow.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::InputIn;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using Object = platform::Handle<platform::GameObject>;

// A captioned number input of a row.
platform::Handle<platform::InputField> NumberInput(const Object& row, const std::string& name,
                                                   const std::string& caption) {
    // An empty caption makes no label at all, so a bonus row holds just its icon and two inputs.
    // With a caption the label is made before the input and named after it: "MovesLeft" gives
    // "MovesLeftCaption".
    if (!caption.empty()) Label(row, name + "Caption")->SetText(caption);
    auto input = InputIn(row, name);
    RectOf(Object(input->gameObject()))->sizeDelta = {60.0f, 30.0f};
    return input;
}

// One bonus chip: its icon, count and probability.
platform::Handle<ElementProbabilityEntry> BuildBonusRow(const Object& parent) {
    auto object = Child(parent, "BonusEntry");
    RectOf(object)->sizeDelta = {300.0f, 40.0f};
    object->AddComponent<platform::HorizontalLayoutGroup>();
    // Inactive before the component is added, so the template's own component is not active while
    // its handles are still empty.
    object->SetActive(false);
    auto row = object->AddComponent<ElementProbabilityEntry>();
    auto icon = Child(object, "Icon");
    RectOf(icon)->sizeDelta = {40.0f, 40.0f};
    row->_icon = icon->AddComponent<platform::Image>();
    // The bonus row passes no captions: the count comes first and the probability second, in the
    // order in which they are created.
    row->_countInput = NumberInput(object, "Count", "");
    row->_probabilityLabel = NumberInput(object, "Probability", "");
    return row;
}

// One gift: moves left, the maximum spawn count and a section of bonus rows.
platform::Handle<BonusesGiftEntry> BuildGiftRow(const Object& parent) {
    auto object = Child(parent, "GiftEntry");
    // Just the width is given; a gift grows with the number of its bonus rows, so no height is
    // fixed here.
    RectOf(object)->sizeDelta = {320.0f, 0.0f};
    object->AddComponent<platform::VerticalLayoutGroup>();
    object->SetActive(false);
    auto row = object->AddComponent<BonusesGiftEntry>();
    auto values = Child(object, "Values");
    values->AddComponent<platform::HorizontalLayoutGroup>();
    row->_movesLeftInput = NumberInput(values, "MovesLeft", "Ходов осталось");
    row->_maxSpawnCountInput = NumberInput(values, "MaxSpawnCount", "Макс. бонусов");
    auto section = Child(object, "Bonuses");
    section->AddComponent<platform::VerticalLayoutGroup>();
    // Bonus rows belong under this section, whereas the template made below is a child of the gift
    // row itself and so is not counted among them.
    row->_bonusesSection = section->transform();
    // The bonus template travels with every gift row made from this one.
    row->_entryPrefab = BuildBonusRow(object);
    return row;
}

}  // namespace

platform::Handle<DifficultyTweakerWindow> BuildDifficultyTweakerWindow(const platform::Handle<platform::GameObject>& parent) {
    auto object = Child(parent, "DifficultyTweakerWindow");
    RectOf(object)->sizeDelta = {360.0f, 600.0f};
    object->AddComponent<platform::Image>();
    // Hidden until shown; it wakes, and wires its close control, when first shown.
    object->SetActive(false);
    auto window = object->AddComponent<DifficultyTweakerWindow>();
    Label(object, "Title")->SetText("Настройки сложности");
    auto panel = Child(object, "Panel");
    panel->AddComponent<platform::VerticalLayoutGroup>();
    // The panel is the parent meant for gift rows. The title, the row template and the close
    // button are its siblings, so clearing or filling the panel leaves them alone.
    window->_panel = panel->transform();
    window->_entryPrefab = BuildGiftRow(object);
    // The window keeps the button's handle but no listener is added here.
    window->_closeButton = ButtonIn(object, "CloseButton");
    Label(Object(window->_closeButton->gameObject()), "Text")->SetText("Закрыть");
    return window;
}

}  // namespace game::editor::samples
