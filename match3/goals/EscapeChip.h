#pragma once
// The goal item chip that leaves the field at its edge. The least form: the contents that spare
// it only test for its type so far, and it holds no escapist.

#include "board/contents/AChip.h"

namespace game {

class EscapeChip : public AChip {
public:
    // Whether an escapist is still buried in it.
    virtual bool HasEscapist() const { return false; }
};

}  // namespace game
