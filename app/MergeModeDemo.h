#pragma once
// The merge mode headless, as a player meets it: the merge scene with its controller, saver,
// orders, inventory and discovery is entered from the player's merge save (a new player's start
// design the first time), a scripted merge fills the first order, whose card is handed in, generated
// orders fill the board, the board is left and entered again from the save, and what the player
// sees at each step is printed. Entered again as a marked non-payer with the ad SDK, a merge drops
// a resource bubble that a rewarded ad bursts; then the timed orders open, and the first one's
// lesson shows, is closed, and the order runs out.

namespace platform {
class Runtime;
}

namespace vexa {

// Plays the script over `frames` frames at least. Problems are logged as errors; the caller
// counts them.
void PlayMergeMode(platform::Runtime& runtime, int frames);

}  // namespace vexa
