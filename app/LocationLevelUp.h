#pragma once
// The player's first level-up as the main job plays it: the quest's experience fills the level,
// the level-up window shows the level's rewards, and the player confirms it.

#include <cstdint>
#include <string>

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
class RewardWindow;
}

namespace vexa {

// The reward window on top of the others once it has shown, or none.
game::RewardWindow* ShownRewardWindow(game::Contexts& contexts);
// Waits up to `frames` for a reward window to show; none when it does not.
game::RewardWindow* WaitForRewardWindow(game::Contexts& contexts, platform::Runtime& runtime, int frames);
// "Coin_50 Gem_5": what the window shows, in its order.
std::string RewardsText(const game::RewardWindow& window);
// Taps the window's button and waits until it has closed and its fly-ins have landed; the window
// may be gone when this returns.
bool CollectRewards(game::Contexts& contexts, platform::Runtime& runtime, game::RewardWindow& window, int frames);

// Waits for the level-up window, taps it before and after its opening animation and prints what
// it granted. False, with an error logged, when the level does not rise or the window never ends.
bool PlayLevelUp(game::Contexts& contexts, platform::Runtime& runtime, int32_t levelBefore);

}  // namespace vexa
