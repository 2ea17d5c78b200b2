/*
 * Builds the goals section of the level settings together with the hidden line that is copied for
 * a goal. BuildSampleGoalsSection makes the section inactive, attaches the line from
 * BuildGoalEntry and adds the button for new goals. Unlike a self-activating builder, it returns
 * the section still asleep.
 */
#include "tools/editor/SampleGoalsSection.h"

#include <string>
#include <utility>

#include "content/ui/SampleParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/GoalsSection.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::InputIn;
using game::samples::parts::IntegerCharacter;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using Object = platform::Handle<platform::GameObject>;

// Lays out one goal line from left to right in the order its children are made, so moving a block
// here also moves it on screen.
platform::Handle<GoalEntry> BuildGoalEntry(const Object& parent) {
    auto object = Child(parent, "GoalEntry");
    object->AddComponent<platform::HorizontalLayoutGroup>();
    auto line = object->AddComponent<GoalEntry>();
    line->_icon = Child(object, "Icon")->AddComponent<platform::Image>();
    line->_onField = InputIn(object, "OnField");
    // The on-field number uses an input for display; read-only keeps the user from typing over it,
    // while the count to collect beside it stays editable.
    line->_onField->readOnly = true;
    line->_toCollectHeader = Label(object, "ToCollectHeader");
    line->_toCollectHeader->SetText(GoalEntry::CollectCaption);
    line->_toCollect = InputIn(object, "ToCollect");
    // Only digits and a leading minus reach the line.
    line->_toCollect->onValidateInput = IntegerCharacter;
    line->_removeButton = ButtonIn(object, "RemoveButton");
    line->_removeButton->gameObject()->AddComponent<platform::Image>();
    Label(Object(line->_removeButton->gameObject()), "Text")->SetText("X");
    // The line remains inactive as a pattern, so a copy must be activated before it shows.
    object->SetActive(false);
    return line;
}

}  // namespace

// The caller has to activate the returned section. BuildSampleLevelSection does so after storing
// the handle, while its own object is still inactive.
platform::Handle<GoalsSection> BuildSampleGoalsSection(const Object& parent) {
    auto object = Child(parent, "GoalsSection");
    RectOf(object)->sizeDelta = {300.0f, 0.0f};
    object->AddComponent<platform::VerticalLayoutGroup>();
    // Hidden first: the section wakes when its owner shows it, with every reference set.
    object->SetActive(false);
    auto section = object->AddComponent<GoalsSection>();
    section->_entryPrefab = BuildGoalEntry(object);
    section->AddEntryButton = ButtonIn(object, "AddEntryButton");
    section->AddEntryButton->gameObject()->AddComponent<platform::Image>();
    Label(Object(section->AddEntryButton->gameObject()), "Text")->SetText("+");
    return section;
}

}  // namespace game::editor::samples
