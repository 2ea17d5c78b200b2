#pragma once
// The board's counters on the player's road: a coins item comes out of the rewards queue, the
// player collects it and the coins counter rises icon by icon as they land; then the energy
// counter's buy button opens the energy block, whose cards are printed with their prices.

namespace platform {
class Runtime;
}

namespace vexa {

struct BoardDemo;

// Plays it on the running merge board; false, logged, when a step does not come about.
bool PlayBoardTabs(BoardDemo& board, platform::Runtime& runtime);

}  // namespace vexa
