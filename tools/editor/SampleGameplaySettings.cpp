/*
 * Builds the gameplay settings section: a speed slider, the difficulty help controls and a list
 * area for boosters with a hidden row template. BuildGameplaySettings assembles the parts under an
 * inactive object, gets the row from BuildBoosterEntry, fills the icon list from the booster enum,
 * and activates the section last.
 */
#include "tools/editor/SampleEditorCommands.h"

#include <string>
#include <utility>

#include "board/engine/BoardEnums.h"
#include "content/ui/SampleParts.h"
#include "platform/base/EnumInfo.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/GameplaySettingsSection.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::InputIn;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using game::samples::parts::ToggleIn;
using Object = platform::Handle<platform::GameObject>;

// Test play runs up to five times faster than normal.
constexpr float MaxGameSpeed = 5.0f;

// Makes one booster line with icon, name, count and use toggle, laid out side by side. It is
// returned inactive and serves as the pattern for copies, so its name and icon are left empty.
platform::Handle<BoosterSettingsEntry> BuildBoosterEntry(const Object& parent) {
    auto object = Child(parent, "BoosterEntry");
    object->AddComponent<platform::HorizontalLayoutGroup>();
    auto line = object->AddComponent<BoosterSettingsEntry>();
    line->_icon = Child(object, "Icon")->AddComponent<platform::Image>();
    line->_name = Label(object, "Name");
    line->_count = InputIn(object, "Count");
    line->_willBeUsed = ToggleIn(object, "WillBeUsed", "Использовать");
    object->SetActive(false);
    return line;
}

}  // namespace

platform::Handle<GameplaySettingsSection> BuildGameplaySettings(const Object& parent) {
    auto object = Child(parent, "GameplaySettingsSection");
    RectOf(object)->sizeDelta = {300.0f, 0.0f};
    object->AddComponent<platform::VerticalLayoutGroup>();
    // Hidden while its parts are set, so copies wake with every reference in place.
    object->SetActive(false);
    auto section = object->AddComponent<GameplaySettingsSection>();

    auto speed = Child(object, "GameSpeed");
    Label(speed, "Label")->SetText("Скорость");
    auto slider = Child(speed, "Slider")->AddComponent<platform::Slider>();
    slider->set_minValue(0.0f);
    slider->set_maxValue(MaxGameSpeed);
    // The range is set before the value, so 1, the normal speed, lands a fifth of the way along
    // the 0 to 5 track. The silent setter keeps building from raising a speed change.
    slider->SetValueWithoutNotify(1.0f);
    section->_gameSpeedSlider = slider;

    section->_bonusesTweakButton = ButtonIn(object, "BonusesTweakButton");
    section->_bonusesTweakButton->gameObject()->AddComponent<platform::Image>();
    Label(Object(section->_bonusesTweakButton->gameObject()), "Text")->SetText("Помощь сложности");
    section->_applyDifficultyTweakSettings = ToggleIn(object, "ApplyDifficultyTweak", "Применять помощь сложности");

    auto layout = Child(object, "Boosters");
    layout->AddComponent<platform::VerticalLayoutGroup>();
    section->_boostersLayout = platform::Handle<platform::Transform>(layout->transform());
    // The row template is a child of the section, not of the Boosters layout, so that layout holds
    // no template among its lines.
    section->_entryPrefab = BuildBoosterEntry(object);
    // Both ends are included, and icons are added in enum order: Bedokur is at index 0 and a kind
    // k at k minus Bedokur. A kind added outside these two bounds gets no icon. The sprite name is
    // "booster_" plus the enum name, so renaming a kind changes the sprite looked up.
    for (int32_t kind = static_cast<int32_t>(M3BoosterType::Bedokur);
         kind <= static_cast<int32_t>(M3BoosterType::TwoAirplanes); ++kind)
        section->_boosterIcons.push_back(
            platform::Sprite::Named("booster_" + platform::ToString(static_cast<M3BoosterType>(kind))));
    object->SetActive(true);
    return section;
}

}  // namespace game::editor::samples
