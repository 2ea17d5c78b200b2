#pragma once
// The game's main job: one match-3 level played to its end by the seeded random player.

#include <cstdint>
#include <string>

namespace game {
class DifficultyTweakData;
class SessionInfo;
}  // namespace game

namespace platform {
struct RuntimeConfig;
}  // namespace platform

namespace vexa {

inline constexpr int32_t Match3DefaultSeed = 16;

// The game's target frame rate, 60 frames a second with one fixed step in every frame: the board's
// timings are counted in these frames.
void UseGameFrameRate(platform::RuntimeConfig& config);
// Frames after which a level that has not ended is given up as an error: ten minutes of play
// at 60 frames a second.
inline constexpr int32_t Match3FrameLimit = 36000;

// Each goal of the session, whether it is complete, and what is left of each of its counts.
void PrintGoals(const game::SessionInfo& session);

// Plays the design at the path on a fresh board of the current runtime, printing each move with
// the field as it stands before it,
// then the result, the moves used and left when the goals were reached, the moves bonus time
// turned into specials, the coins the level paid, each goal and the field. The exit code: 0 when
// the level ended (won or lost), 1 when it could not be started or did not end within the
// frame limit (with the reason on standard error). Given difficulty settings, the level's
// difficulty help plans its gifts from them.
int PlayMatch3(const std::string& designPath, int32_t seed, const game::DifficultyTweakData* difficulty = nullptr,
               int32_t frameLimit = Match3FrameLimit);

}  // namespace vexa
