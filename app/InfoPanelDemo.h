#pragma once
// The merge board's info panel as a player reads it: a tap selects a spawner, then an item, and
// the panel shows each one's name line, description and buttons; the item is sold, its coins
// fly to the counter, and the sale is taken back.

#include "platform/math/VectorInt.h"

namespace platform {
class Runtime;
}

namespace vexa {

struct BoardDemo;
struct MergeScene;

// The panel's English texts and the remote merge configuration its ad offers read.
void UseInfoPanelData();

// Prints the panel for the spawner and the item, sells the item, prints the coins once the
// fly-in has landed, and restores it. False, logged, when a step does not happen.
bool PlayInfoPanel(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene, platform::Vector2Int spawner,
                   platform::Vector2Int item);

}  // namespace vexa
