#pragma once
// The sample location's close-ups, each a zoom window of the same name:
// - "StoreroomZone", behind the storeroom door once it is open: a key to tap, three crates to
//   swap into place (A and B stand in each other's places) and a lantern whose 0.5 s timeline
//   plays when tapped; solved, it starts "cs_ch0/StoreroomSolved";
// - "ChestZone", the hall's old chest: a 400 by 300 lid to scratch off, with 8 markers.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}
namespace game {
class ZoomObject;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr const char* StoreroomZoneName = "StoreroomZone";
inline constexpr const char* StoreroomSolvedConversation = "cs_ch0/StoreroomSolved";
inline constexpr const char* ChestZoneName = "ChestZone";
inline constexpr const char* ChestName = "OldChest";
inline constexpr const char* ChestId = "MetaGame/OldChest";

void RegisterSampleZoneTemplates();
void AddSampleZoneWindows(WindowsConfig& config);
// The chest in the hall, whose one state opens its zone.
void BuildSampleChest(platform::GameObject& root);

}  // namespace game::samples
