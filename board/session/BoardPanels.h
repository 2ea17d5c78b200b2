#pragma once
// The board screen's panels as the session and the rules drive them; the booster feature's move
// counter and character booster panel implement these and are linked in the board's Info.

#include <cstdint>

#include "board/engine/AObject.h"
#include "platform/scene/Component.h"

namespace platform {
class TextLabel;
}

namespace game {

class MoveCounterPanel : public platform::Behaviour {
public:
    // Endless moves show no number.
    virtual void SetAmount(int32_t moves, bool isEndlessMoves) = 0;
    // Shows a gain of moves.
    virtual void MovesFX(int32_t amount) = 0;
    // The number the end-of-level bonus flights start from; none while unset.
    virtual platform::TextLabel* FlightStartLabel() const = 0;
};

class CumulativeBoosterPanel : public AObject {
public:
    // Sets the panel up for the session that starts its level.
    virtual void InitCumulitiveBooster() = 0;
    // Called when the field is removed.
    virtual void Clear() = 0;
};

}  // namespace game
