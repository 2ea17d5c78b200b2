#pragma once
// Tells the shared tutorial state whether a board tutorial step is active, so that board
// dialogues and the back button respect it.

#include "core/shared/SharedTypes.h"

namespace game {

class MergeTutorial final : public ITutorial {
public:
    // A board session runs and its tutorials have an active step.
    bool IsActive() override;
};

}  // namespace game
