#pragma once
// The sample location's close-ups, each a zoom window of the same name:
// - "StoreroomZone", behind the storeroom door once it is open: a key to tap, three crates to
//   swap into place (A and B stand in each other's places) and a lantern whose 0.5 s timeline
//   plays when tapped; solved, it starts "cs_ch0/StoreroomSolved";
// - "ChestZone", the hall's old chest: a 400 by 300 lid to scratch off, with 8 markers;
// - "ChessZone", the hall's chess table: a one-move puzzle of two levels, each paying a reward
//   and cooling the table down for 12 hours. Level 1: the white rook goes from (0, 7) to (0, 0);
//   level 2: the white queen goes from (3, 7) to (7, 3).

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}
namespace game {
class MGChessConfig;
class MiniGameConfigs;
class ZoomObject;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr const char* StoreroomZoneName = "StoreroomZone";
inline constexpr const char* StoreroomSolvedConversation = "cs_ch0/StoreroomSolved";
inline constexpr const char* ChestZoneName = "ChestZone";
inline constexpr const char* ChestName = "OldChest";
inline constexpr const char* ChestId = "MetaGame/OldChest";

inline constexpr const char* ChessZoneName = "ChessZone";
inline constexpr const char* ChessTableName = "ChessTable";
inline constexpr const char* ChessTableId = "MetaGame/ChessTable";
inline constexpr double ChessCooldownHours = 12;

void RegisterSampleZoneTemplates();
void AddSampleZoneWindows(WindowsConfig& config);
// The chest in the hall, whose one state opens its zone.
void BuildSampleChest(platform::GameObject& root);
// The chess table in the hall: its first state starts the mini-game loop and moves on to the
// second, which opens the chess zone every time the table is used.
void BuildSampleChessTable(platform::GameObject& root);
// The location's mini-game configurations: the chess table's.
platform::Ref<MiniGameConfigs> SampleMiniGameConfigs();

}  // namespace game::samples
