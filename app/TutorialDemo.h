#pragma once
// A board tutorial as a new player meets it: the sample merge design's dialogue plays when its
// level starts. The board darkens around the spawner, only the spawner takes taps, the finger
// points at it and the bubble asks for a tap spawn; the player taps where the finger points, then
// taps the bubble of the next step. Each finished step is kept as a "T:" flag of the merge
// design, and the flags are still there after the board is left (the merge save written) and
// entered again from that save.

#include <string>

namespace platform {
class Runtime;
}

namespace vexa {

// The sample design with the board tutorial.
inline constexpr const char* TutorialDesignFile = "levels/MergeTutorial.json";

// Plays the design's dialogue through and prints each action as it starts and completes, the
// highlighted cells, where the finger points, the bubble's token and text, and the stored flags.
// False, logged, when a step does not come or does not end within its bound.
bool PlayTutorial(platform::Runtime& runtime, const std::string& designPath);

}  // namespace vexa
