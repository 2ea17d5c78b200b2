#pragma once
// The sample location's building: the House in the garden, restored by minions through the quest
// "ch0/house". It has a ruined default look and two states; one construction effector serves both
// steps, with three start positions for the minions and a walls effect (balloons "idle-red",
// walls "idle-2") from the template "Buildings/HouseWalls". Beside it a heap of rubble is a
// building cleared by a cleaning effector.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}
namespace game {
class Building;
}

namespace game::samples {

inline constexpr const char* HouseId = "House";
inline constexpr const char* HouseQuest = "ch0/house";
inline constexpr const char* HouseWallsTemplate = "Buildings/HouseWalls";
// The conversation the House's timer starts when it ends (the location's game triggers).
inline constexpr const char* HouseDoneConversation = "cs_ch0/HouseDone";

// Registers the walls template with the content registry.
void RegisterSampleHouseTemplates();
// Places the House and the rubble under `root`, the location's meta-game root.
platform::Handle<Building> BuildSampleHouse(platform::GameObject& root);

}  // namespace game::samples
