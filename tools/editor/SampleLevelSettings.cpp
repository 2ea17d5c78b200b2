/*
 * Builds the level settings section: the move count, the booster dropdown, and the goals and
 * probabilities sub-sections beneath them. The sub-sections come from their own builders and are
 * attached while the parent is inactive, so one activation at the end wakes the finished tree.
 */
#include "tools/editor/SampleLevelSettings.h"

#include "content/ui/SampleParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/GoalsSection.h"
#include "tools/editor/LevelSettingsSection.h"
#include "tools/editor/ProbabilitiesSection.h"
#include "tools/editor/SampleGoalsSection.h"
#include "tools/editor/SampleProbabilities.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::Child;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using Object = platform::Handle<platform::GameObject>;

}  // namespace

platform::Handle<LevelSettingsSection> BuildSampleLevelSection(const Object& parent) {
    auto object = Child(parent, "LevelSettings");
    RectOf(object)->sizeDelta = {300.0f, 0.0f};
    object->AddComponent<platform::VerticalLayoutGroup>();
    // Woken once its parts are set.
    object->SetActive(false);
    auto section = object->AddComponent<LevelSettingsSection>();

    auto moves = Child(object, "Moves");
    moves->AddComponent<platform::HorizontalLayoutGroup>();
    Label(moves, "Caption")->SetText("Ходы");
    auto input = Child(moves, "MovesCount");
    RectOf(input)->sizeDelta = {60.0f, 30.0f};
    input->AddComponent<platform::Image>();
    section->_movesCount = input->AddComponent<platform::InputField>();
    section->_movesCount->textComponent = Label(input, "Text");
    // Only digits and a leading minus reach the input.
    section->_movesCount->onValidateInput = [](const std::string& text, int32_t index, char16_t c) -> char16_t {
        if (c >= u'0' && c <= u'9') return c;
        // Returning zero drops the character. A minus passes at index 0 when the text has none
        // yet: it is accepted in front of "5", but refused after it, and refused in front of "-5".
        return c == u'-' && index == 0 && text.find('-') == std::string::npos ? c : char16_t(0);
    };

    auto booster = Child(object, "Booster");
    booster->AddComponent<platform::HorizontalLayoutGroup>();
    Label(booster, "Caption")->SetText("Бустер");
    auto selector = Child(booster, "BoosterSelector")->AddComponent<platform::Dropdown>();
    // The dropdown gets its caption label but no options here, so it has to be filled by code that
    // knows the boosters.
    selector->captionText = Label(Object(selector->gameObject()), "Label");
    section->_cumulitiveBoosterSelector = selector;

    section->_goalsSection = BuildSampleGoalsSection(object);
    section->_probabilitiesSection = BuildSampleProbabilitiesSection(object);
    // These calls set the sub-sections' own flags while the parent is still inactive, so nothing
    // wakes yet. Activating the parent then wakes the section and both sub-sections with their
    // references in place; activating the parent first would wake the section before them.
    section->_goalsSection->gameObject()->SetActive(true);
    section->_probabilitiesSection->gameObject()->SetActive(true);
    object->SetActive(true);
    return section;
}

}  // namespace game::editor::samples
