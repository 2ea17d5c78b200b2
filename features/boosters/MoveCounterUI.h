#pragma once
// The board's move counter as the session sees it: the moves left, and the effect played when
// moves are gained. The board UI gives the drawing.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class TextLabel;
}

namespace game {

class MoveCounterUI : public platform::Behaviour {
public:
    // The tens and the units digit. The bonus flights of a won level start at the second.
    platform::Handle<platform::TextLabel> Counter1;
    platform::Handle<platform::TextLabel> Counter2;

    // Shows the moves left; endless moves show no number.
    virtual void SetAmount(int moves, bool isEndlessMoves) { (void)moves, (void)isEndlessMoves; }
    // Plays the gain of that many moves.
    virtual void MovesFX(int amount) { (void)amount; }
    // A copy's labels are the ones under the copy.
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
