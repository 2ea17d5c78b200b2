#pragma once
// The pre-level boosters the player brings into a level: before the first move each one in use
// puts its specials onto the field (a line bomb and a simple bomb, a riddle bomb) or shows its
// effect (the two airplanes, whose doubling the airplanes read themselves). Targets are plain
// chips at rest; the slots whose colour the designer fixed, and the tutorial's slots, are taken
// only when nothing else is left.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/Reaction.h"
#include "board/engine/BoardEnums.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"

namespace game {

class ASlotContent;
class Match3SwapRule;
class SlotSettings;

// The design's slots whose current content (the block, else the chip) has a fixed colour.
platform::Dictionary<platform::Vector2Int, platform::Ref<SlotSettings>> DesignerColoredSlots(AObject* match3Root);

// Puts a copy of the template into the slot in place of its chip, with the slot held against
// gravity only while it is replaced, then lets the new content fall.
void PlaceBoosterContent(Match3SwapRule& rule, Slot* slot, ASlotContent* prefab);

class PresessionBoosterReaction : public Reaction {
public:
    explicit PresessionBoosterReaction(AObject* match3Root);

    ReactionType GetReactionType() override { return ReactionType::Presession; }

    // A random plain chip at rest, outside the designer's and the tutorial's slots unless only
    // those are left; none when no slot qualifies.
    Slot* GetTargetSlot(SlotManager* slotManager);

protected:
    // The booster was brought into this level and not used yet.
    bool IsInUse(M3BoosterType type);

    std::vector<Slot*> _targets;
    std::vector<Slot*> _spareTargets;
    platform::Dictionary<platform::Vector2Int, platform::Ref<SlotSettings>> _spareSlots;
};

class CrossWithBombPresessionBoosterReaction : public PresessionBoosterReaction {
public:
    explicit CrossWithBombPresessionBoosterReaction(AObject* match3Root);

    int32_t GetPriority() override { return 1000; }
    platform::Routine React(SlotManager* slotManager) override;
    // The cross bomb of a line bomb's name, the simple bomb for "SimpleBomb"; none otherwise.
    ASlotContent* GetProperPrefab(std::string_view key, Slot* targetSlot);

    // The line bomb's direction, drawn once from the logic stream the first time the booster is
    // in use, then "SimpleBomb". Drawn there rather than when the rule gathers its reactions, so
    // that a level without this booster keeps the logic stream of its seed.
    void DrawNames();

    // Template names still to place, first one next.
    std::vector<std::string> _boostersToSpawn;

private:
    bool _namesDrawn = false;
};

class RiddlePresessionBoosterReaction : public PresessionBoosterReaction {
public:
    using PresessionBoosterReaction::PresessionBoosterReaction;

    int32_t GetPriority() override { return 1000; }
    platform::Routine React(SlotManager* slotManager) override;
};

class TwoAirplanesPresessionBoosterReaction : public PresessionBoosterReaction {
public:
    using PresessionBoosterReaction::PresessionBoosterReaction;

    int32_t GetPriority() override { return 1000; }
    ReactionType GetReactionType() override { return ReactionType::Presession; }
    platform::Routine React(SlotManager* slotManager) override;
};

// The pre-level and gift reactions, in their fixed order; once per program.
void RegisterBoosterReactions();

}  // namespace game
