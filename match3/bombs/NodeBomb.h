#pragma once
// The base of the specials that act by mixing with their swap partner. A swap sets one off only
// through a chip mix; a hit or Explode runs its destroy, which mixes without a partner.

#include <cstdint>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/data/ItemColor.h"
#include "match3/mixes/IMixable.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class Solution;

class NodeBomb : public AChip, public IBomb, public IMixable {
public:
    // Designer values.
    int32_t _potential = 40;
    int32_t MixingPriority = 0;
    // A match the same swap made beside the mix; its special is placed when the mix ends.
    platform::Ref<Solution> AttendantMatch;
    // Aimed at when no partner gives a colour.
    ItemColor TargetColor = ItemColor::Unknown;
    // Kept for the designer; nothing fills or reads it.
    std::vector<platform::Handle<ASlotContent>> Targets;

    bool ActivatesByDoubleTap() const override { return false; }
    bool ActivatesBySwap() const override { return false; }
    int32_t Potential() const override { return _potential; }
    void Explode(game::HitReason reason) override;
    platform::Routine Destroying() override;
    int32_t GetMixingLogicPriority() const override { return MixingPriority; }
    // Holds the slot under the bomb for the whole mix, runs the bomb's own effect, places the
    // attendant match's special, then kills the bomb. The partner may be empty.
    platform::Routine Mixing(AChip* secondChip) override;
    void SetTargetColor(ItemColor color) { TargetColor = color; }

    // The slot a running mix holds; none outside a mix or for a bomb mixed off the field.
    game::Slot* MixSlot() const { return _mixSlot.Get(); }

    void OnKill() override;

protected:
    // The bomb's own effect with its partner.
    virtual platform::Routine ProcessMix(AChip* secondChip) = 0;

private:
    void ReleaseMixSlot();

    platform::Handle<game::Slot> _mixSlot;
};

}  // namespace game
