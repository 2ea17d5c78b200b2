#pragma once
// Marks the tutorial message window on the board; the tutorials show and hide it.

#include "board/engine/AObject.h"

namespace game {

class TutorMessage : public AObject {};

}  // namespace game
