#pragma once
// A level goal as the session and the board's contents ask it; the match-3 goals implement it.

namespace game {

class ASlotContent;

class SessionGoal {
public:
    virtual bool IsComplete() = 0;
    // Whether the goal counts that content when it is collected.
    virtual bool CanCollectIt(ASlotContent* content) = 0;

protected:
    ~SessionGoal() = default;
};

}  // namespace game
