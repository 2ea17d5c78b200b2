#pragma once
// The visible side of one building step: the minions' way into and out of the work, the dust
// while they work and the end of the step. A building hands out the effector of its current
// building state.

#include "platform/base/Event.h"
#include "platform/math/Vectors.h"

namespace game {

class CharacterEntity;

class IBuildingEffector {
public:
    virtual ~IBuildingEffector() = default;
    // When the first minion of a step is sent.
    virtual void PrepareWorkAnimation() = 0;
    // Once for every minion that starts working, and for a step restored in work.
    virtual void StartAnimationWork() = 0;
    // The end of the step after FinishWorkAnimation; `callback` runs when it is over.
    virtual void CompleteWorkAnimation(platform::Delegate<void()> callback) = 0;
    // The step's timer has ended; `callback` runs when the finishing effects have played.
    virtual void FinishWorkAnimation(platform::Delegate<void()> callback) = 0;
    // The minion has arrived; `callback` runs when it is in place to work.
    virtual void StartBuildingMignonAnimation(CharacterEntity* characterEntity,
                                              platform::Delegate<void()> callback) = 0;
    // Plays the minion's way out of the building; `callback` runs when it is back.
    virtual void FinishBuildingMignonAnimation(CharacterEntity* characterEntity,
                                               platform::Delegate<void()> callback) = 0;
    // Where the next minion sent to the building goes.
    virtual platform::Vector3 GetNextMignonPosition() = 0;
};

}  // namespace game
