#pragma once
// The sample set-up of the HUD's reward fly-in player: one entry for each resource tab of the
// HUD's top panel, flying a small icon template (registered as "RewardIcon" + the type's name,
// e.g. "RewardIconCoin") to the tab's counter label, with the tab's object as the HUD piece to
// bring out; board items, tools and card parts get an icon that shows what flies and no counter.
// The player sits on "ResourceCollector" under the HUD, its icons under
// "RewardIcons", last in the HUD so they draw above the panels.

#include <string>

#include "core/data/Resource.h"
#include "platform/scene/Handle.h"

namespace game {
class HUD;
class ResourceCollectorBehaviour;
}  // namespace game

namespace game::samples {

std::string SampleRewardIconName(ResourceType type);
// Adds the player to the HUD (add the tabs first) and sets it as the HUD's player.
platform::Handle<ResourceCollectorBehaviour> AddSampleResourceCollector(HUD& hud);

}  // namespace game::samples
