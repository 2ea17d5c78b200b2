#pragma once
// The player's first level-up as the main job plays it: the quest's experience fills the level,
// the level-up window shows the level's rewards, and the player confirms it.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// Waits for the level-up window, taps it before and after its opening animation and prints what
// it granted. False, with an error logged, when the level does not rise or the window never ends.
bool PlayLevelUp(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
