#pragma once
// The merge scene's own objects as the scene holds them (content/editor/SampleBoardScenes),
// entered from the player's merge save, and the remote tables, texts and start design the merge
// mode reads.
// The merge-mode run and the game's start run play the board through them.

#include <cstdint>

#include "content/editor/SampleBoardScenes.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Runtime;
}  // namespace platform

namespace game {
class Contexts;
struct WindowsConfig;
}  // namespace game

namespace vexa {

struct BoardDemo;

// What the first scripted order pays: two grade-2 berries.
inline constexpr int32_t FirstOrderCoins = game::samples::SampleFirstOrderCoins;
// The player level the merge tables give a row.
inline constexpr int32_t MergeTablesPlayerLevel = 1;
// What leaving the first level takes: the fountain quest pays it.
inline constexpr int32_t FirstLevelExperience = 5;

struct MergeScene : game::samples::SampleMergeScene {};

// Coins on their way to the counter: the HUD's fly-in pays them when it lands.
int32_t CoinsInFlight(game::Contexts& contexts);

// The remote tables the orders and the tools panel read, at their designer defaults (the
// server's come later), the texts of the lessons and the tools, and the start design as the game
// ships it, at the address the controller loads for a new player.
void UseMergeTables();

// The window a newly obtained spawner opens on the board, with its template; the other merge
// information windows stay out of the run's list.
void AddMergeSpawnerWindow(game::WindowsConfig& config);

// The scene is loaded: the board takes the scene's tutorial manager, and the controller creates
// the session from the player's save; waits until
// the board plays. False, logged, when it does not.
bool EnterMergeScene(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene);

}  // namespace vexa
