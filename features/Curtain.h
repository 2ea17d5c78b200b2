#pragma once
// The curtain cover as the board core sees it: a cover laid over a path of cells, which the
// hit behaviours treat as a multi-cell owner whatever its size.

#include "board/contents/SlotContents.h"

namespace game {

class Curtain : public ACover {};

}  // namespace game
