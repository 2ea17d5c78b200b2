#pragma once
// The carpet roll as the blasts it sets off are told apart by: a special chip whose line
// explosion runs in four directions. Until the carpet roll itself is built it is only its kind.

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "platform/loop/Routine.h"

namespace game {

class CarpetRoll : public AChip, public IDestroyable {
public:
    platform::Routine Destroying() override { co_yield AObject::WaitFixedFrame(); }
};

}  // namespace game
