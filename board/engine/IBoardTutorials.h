#pragma once
// What the board's rules and boosters ask of the board's tutorial coordinator, which sits above
// them with the merge screens and implements this.

#include <cstdint>
#include <optional>

#include "platform/math/VectorInt.h"

namespace game {

// One planned move help of a level.
struct MoveHelpPlan {
    // Every other cell and the booster buttons are locked while the help shows.
    bool blockInput = false;
};

class IBoardTutorials {
public:
    virtual ~IBoardTutorials() = default;

    // Called by the level rule's main loop once the field is baked.
    virtual void Run() = 0;
    // Points the finger from one cell to the other.
    virtual void ShowMoveHelp(platform::Vector2Int slotFrom, platform::Vector2Int slotTo) = 0;
    virtual void BlockBoosterButtons(bool block) = 0;
    // A tutorial step is on screen.
    virtual bool HasActiveStep() const = 0;
    // Ends the step without announcing it; the caller tells the hub.
    virtual void ClearActiveStep() = 0;
    // The scene gives move help and that level has a plan.
    virtual bool PlansMoveHelp(int32_t level) = 0;
    // The level's help for that number of moves left, or none.
    virtual std::optional<MoveHelpPlan> PlannedMoveHelp(int32_t level, int32_t movesLeft) = 0;
};

}  // namespace game
