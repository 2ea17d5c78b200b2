#pragma once
// The goal item chip that leaves the field at its edge. The least form: the contents that spare
// it only test for its type so far.

#include "board/contents/AChip.h"

namespace game {

class EscapeChip : public AChip {};

}  // namespace game
