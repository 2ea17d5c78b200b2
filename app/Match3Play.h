#pragma once
// The game's main job: one match-3 level played to its end by the seeded random player.

#include <cstdint>
#include <string>

namespace vexa {

inline constexpr int32_t Match3DefaultSeed = 16;
// Frames after which a level that has not ended is given up as an error: ten minutes of play
// at 60 frames a second.
inline constexpr int32_t Match3FrameLimit = 36000;

// Plays the design at the path on a fresh board of the current runtime, printing each move,
// then the result, the moves used and left when the goals were reached, the moves bonus time
// turned into specials, the coins the level paid, each goal and the field. The exit code: 0 when
// the level ended (won or lost), 1 when it could not be started or did not end within the
// frame limit (with the reason on standard error).
int PlayMatch3(const std::string& designPath, int32_t seed, int32_t frameLimit = Match3FrameLimit);

}  // namespace vexa
