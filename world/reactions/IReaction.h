#pragma once
// One short piece of a character's own behaviour (an animation, a bark, a walk, a two-person
// dialogue): the reaction system starts it on a character, may stop it, and waits for its
// finished notification.

#include <string>

#include "core/characters/CharacterTypes.h"
#include "platform/base/Event.h"

namespace game {

using OnReactionFinishedHandler = platform::Delegate<void()>;

class IReaction {
public:
    virtual ~IReaction() = default;

    // Starts on the character whose name id is `target`.
    virtual void Start(const std::string& target) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Whether the reaction may be chosen now.
    virtual bool CheckConditions() = 0;
    // The current chance in percent; 0 until the reaction system sets it.
    virtual float GetChance() const = 0;
    virtual void SetChance(float chance) = 0;
    // The designer's chance; 0 or less asks for an equal share.
    virtual float GetDefaultChance() const = 0;
    // Whether the reaction involves `target` as its second character.
    virtual bool CheckOtherTargets(const std::string& target) = 0;
    // Raised once when a run of the reaction ends.
    virtual platform::Event<>& OnFinished() = 0;
};

}  // namespace game
