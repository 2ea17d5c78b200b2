#pragma once
// The visible side of one building step, as the character side reaches it: the minions' way out
// of the work. The building model's effectors fill in the rest when they land.

#include "platform/base/Event.h"

namespace game {

class CharacterEntity;

class IBuildingEffector {
public:
    virtual ~IBuildingEffector() = default;
    // Plays the minion's way out of the building; `callback` runs when it is back.
    virtual void FinishBuildingMignonAnimation(CharacterEntity* characterEntity, platform::Delegate<void()> callback) = 0;
};

}  // namespace game
