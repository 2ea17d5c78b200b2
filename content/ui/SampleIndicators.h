#pragma once
// The sample location's world markers and hints.
//
// Markers: "TaskIndicator" (a quest's marker: picture, tinted body, three pips; opens the task
// window), "BuildingIndicator" (a building's work: ring, watch, finish and info buttons; the task
// window), "ChangeSceneIndicator" (an exit: the neighbouring location's picture; a tap leaves for
// it), "CharacterTaskIndicator" (the task window; keeps its template's anchor),
// "InjuryTaskIndicator" (over the hurt minion; the task window) and "DecorationIndicator" (over
// a decorable object in decoration mode; the decoration state window). Each is 100 by 100 canvas units with the
// default top offset, a root holding a scale root, an engine button, and an animator whose
// triggers "Appear", "Click", "UnSelected" and "Disappear" lead to the states of the same names;
// removal waits 1000 ms.
//
// Hints: "QuestHintArrow", the arrow template (an offset rectangle turned around the marker,
// holding a 40 by 60 image; its bounds are the screen less 200 pixels across and 300 at the top),
// and the terms of the sample quests' hints and of the location hint.

#include <string_view>
#include <vector>

#include "core/ui/UIServices.h"

namespace game {
class GlobalUI;
class HintPanel;
class InMemoryTermTable;
class QuestHintPanel;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view TaskIndicatorName = "TaskIndicator";
inline constexpr std::string_view BuildingIndicatorName = "BuildingIndicator";
inline constexpr std::string_view ChangeSceneIndicatorName = "ChangeSceneIndicator";
inline constexpr std::string_view CharacterTaskIndicatorName = "CharacterTaskIndicator";
inline constexpr std::string_view InjuryTaskIndicatorName = "InjuryTaskIndicator";
inline constexpr std::string_view DecorationIndicatorName = "DecorationIndicator";
inline constexpr std::string_view QuestHintArrowName = "QuestHintArrow";

inline constexpr const char* QuestHintToken = "hints/find_the_gardener";
inline constexpr const char* SecondQuestHintToken = "hints/repair_the_fountain";
inline constexpr const char* BlockedPlaceToken = "hints/place_blocked";

// Registers the marker and arrow templates (again after a runtime reset).
void RegisterSampleIndicators();
// The settings of the sample markers, in the order above.
std::vector<IndicatorSetting> SampleIndicatorSettings();
// Fills the global UI: its indicator settings, the arrow template, and a location hint panel and
// a quest hint panel (each with its label and rectangle) under the global UI's object.
void InstallSampleHints(GlobalUI& globalUI);
void AddSampleHintTerms(InMemoryTermTable& terms);

}  // namespace game::samples
