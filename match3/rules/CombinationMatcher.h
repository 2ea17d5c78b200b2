#pragma once
// Plays the collapse of a match into the slot where its special is born: the matched chips
// fly into that slot (the one already there swells and fades), then the special is made, the
// matched contents are destroyed and the slots are let go a little later. A behaviour on the
// match-3 rule's own object.

#include <vector>

#include "board/engine/AObject.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sequence;
}  // namespace platform

namespace game {

class ASlotContent;
class Match3SwapRule;
class Solution;

class CombinationMatcher : public AObject {
public:
    // Shock wave launched from the special's slot when the collapse ends.
    static constexpr float WaveRadius = 2.95f;
    static constexpr float WaveForce = 5.0f;
    // Seconds the matched slots stay held after the special is made.
    static constexpr float ReleaseDelay = 0.29f;
    // Seconds between the destructions when a goal collects one of the contents.
    static constexpr float CollectableDelay = 0.05f;

    // Plays the collapse of a match that has a special; when it ends the special is made and
    // the matched contents are destroyed.
    void Match(const platform::Ref<Solution>& solution);
    void OnKill();
    // Takes the rule from the same object.
    void OnAdditionalValidate() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    int32_t AnimatingCount() const { return static_cast<int32_t>(_animatingMatches.size()); }

    platform::Handle<Match3SwapRule> _rule;

private:
    struct Affected {
        platform::Handle<game::Slot> slot;
        // Sorting-order lift given to the chip that was in the slot: 3 - its distance.
        int32_t lift = 0;
    };
    void OnCombinationCollapseAnimationComplete(const platform::Ref<Solution>& solution,
                                                const std::vector<Affected>& affectedSlots);
    platform::Routine DestroyContents(std::vector<platform::Handle<ASlotContent>> contents,
                                      platform::Handle<game::Slot> specialSlot);
    platform::Routine ReleaseLocks(std::vector<Affected> affectedSlots);
    void Forget(const platform::Sequence* sequence);

    std::vector<platform::Ref<platform::Sequence>> _animatingMatches;
};

}  // namespace game
