#pragma once
// The base of board rules; only what the board core reads of it so far (whether it plays).

#include "board/engine/AObject.h"

namespace game {

class LevelRule : public AObject {
public:
    // Set by the rule's start, cleared when the rule is killed.
    bool IsPlaying() const { return _isPlaying; }

protected:
    bool _isPlaying = false;
};

}  // namespace game
