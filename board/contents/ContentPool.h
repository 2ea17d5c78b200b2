#pragma once
// The pool of content templates and their copies; so far only the board object it is.

#include "board/engine/AObject.h"

namespace game {

class ContentPool : public AObject {};

}  // namespace game
