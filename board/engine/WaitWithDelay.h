#pragma once
// A routine wait that ends once its condition has held, without a break, for longer than a
// delay of game time. Asked once per frame.

#include <functional>
#include <optional>

#include "platform/loop/Routine.h"

namespace game {

class WaitWithDelay : public platform::CustomYieldInstruction {
public:
    WaitWithDelay(std::function<bool()> predicate, float delay) : _delay(delay), _predicate(std::move(predicate)) {}

    bool keepWaiting() override;

private:
    float _delay;
    std::optional<float> _lastTrue;
    std::function<bool()> _predicate;
};

}  // namespace game
