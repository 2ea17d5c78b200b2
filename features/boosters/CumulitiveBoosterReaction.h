#pragma once
// The shared base of the character booster reactions: idle until the session has collected the
// level's amount of chips, then the character gives the booster, the booster's own Action runs
// as a new match, and the booster object may fly to its target along a curve.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/contents/Reaction.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class CumulitiveBoosterReaction : public Reaction {
public:
    // Called when the flight ends.
    using FlyBoosterAction = platform::Delegate<void()>;

    static constexpr std::string_view flySound = "CharacterBooster";

    // Where along the flight the curve's control point lies.
    float Percent = 0.4f;
    // How far the flight curve bends.
    float Power = 2.0f;
    // Set when the character's give animation has ended.
    bool characterAnimationEnd = false;
    // Flight time in seconds.
    float FlyTime = 1.0f;

    explicit CumulitiveBoosterReaction(AObject* match3Root);

    int32_t GetPriority() override { return -600; }
    ReactionType GetReactionType() override { return ReactionType::Move | ReactionType::Match; }
    // Ends at once, without a result, while the count is short; else consumes the whole count,
    // acts and yields Gravity.
    platform::Routine React(SlotManager* slotManager) override;

    // The booster's own deed.
    virtual platform::Routine Action() = 0;
    // Flies the session's booster object to the target; waits until it has landed.
    virtual platform::Routine FlyBooster(platform::Vector3 targetPosition, FlyBoosterAction action);

protected:
    void AnimationEnd() { characterAnimationEnd = true; }

private:
    // Shared with the flights' callbacks, which may outlive a run.
    platform::Ref<std::vector<platform::Handle<platform::GameObject>>> _flying;
};

}  // namespace game
