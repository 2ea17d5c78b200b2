#pragma once
// What the merge-mode run shows of the board's hand-overs to the screens: the info button opens
// the item information window of the selected item.

#include "platform/math/VectorInt.h"

namespace platform {
class Runtime;
}

namespace vexa {

struct BoardDemo;
struct MergeScene;

// Selects the item at `at`, presses the info panel's info button and closes the window it
// opened. A window manager with the information windows is made for the step when the run has
// none. False, logged, when no window opens.
bool ShowItemInfoFromInfoButton(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene, platform::Vector2Int at);

}  // namespace vexa
