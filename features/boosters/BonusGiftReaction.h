#pragma once
// After a move, the difficulty help's gifts: the names the tweaker hands out join the booster
// assistant's queue, and each queued name becomes its special in a fresh random slot, one every
// 0.1 s. Gifts also land in empty active slots; the designer's and tutorial's slots are taken
// only when nothing else is left.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/contents/Reaction.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"

namespace game {

class ASlotContent;
class SlotSettings;

class BonusGiftReaction : public Reaction {
public:
    // Seconds between two gifts, counted in fixed steps.
    static constexpr float GiftInterval = 0.1f;

    explicit BonusGiftReaction(AObject* match3Root);

    int32_t GetPriority() override { return 1000; }
    ReactionType GetReactionType() override { return ReactionType::Move; }
    // Places queued gifts while a slot qualifies; names left without a slot wait for a later
    // move. Ends with Gravity.
    platform::Routine React(SlotManager* slotManager) override;
    // The template of a gift name: a line, simple or riddle bomb, or the airplane; none otherwise.
    ASlotContent* GetProperPrefab(std::string_view key);

    Slot* GetTargetSlot(SlotManager* slotManager);

    std::vector<Slot*> _targets;
    std::vector<Slot*> _gameDesignerTargets;
    platform::Dictionary<platform::Vector2Int, platform::Ref<SlotSettings>> _gameDesignerSlots;
};

}  // namespace game
