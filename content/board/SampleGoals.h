#pragma once
// The sample goal templates with their counters and the flight collected targets take to them,
// and the target panel the board's Info holds.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"

namespace platform {
class Transform;
}

namespace game {
class CollectionEffect;
class TargetCounter;
class TargetPanel;
}

namespace game::samples {

// Chips of the listed colours ("count_" + colour index), or of any colour ("univeral").
inline constexpr std::string_view ColorGoalName = "ColorGoal";
// Wooden boxes, "count" of them.
inline constexpr std::string_view BoxGoalName = "BoxGoal";
inline constexpr std::string_view ChainsGoalName = "ChainsGoal";
inline constexpr std::string_view GlassGoalName = "GlassGoal";
inline constexpr std::string_view StoneGoalName = "StoneGoal";
inline constexpr std::string_view ColorCounterName = "ColorGoalCounter";
inline constexpr std::string_view TargetCounterName = "GoalCounter";
inline constexpr std::string_view GoalFlightName = "GoalFlight";

void RegisterGoalTemplates();
// The flight and counter every sample goal takes, for goal templates of other features; none
// before the goal templates are registered.
platform::Handle<CollectionEffect> GoalFlight();
platform::Handle<TargetCounter> GoalCounter();
const std::vector<std::string>& GoalTemplateNames();
// A target panel in the top bar, under `parent` when given; the app puts it on the board's Info.
platform::Handle<TargetPanel> MakeTargetPanel(platform::Transform* parent = nullptr);

}  // namespace game::samples
