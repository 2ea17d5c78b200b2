#pragma once
// The board's move counter as the session sees it: the moves left, and the effect played when
// moves are gained. The board UI gives the drawing.

#include "platform/scene/Component.h"

namespace game {

class MoveCounterUI : public platform::Behaviour {
public:
    // Shows the moves left; endless moves show no number.
    virtual void SetAmount(int moves, bool isEndlessMoves) { (void)moves, (void)isEndlessMoves; }
    // Plays the gain of that many moves.
    virtual void MovesFX(int amount) { (void)amount; }
};

}  // namespace game
