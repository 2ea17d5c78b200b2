#pragma once
// Keeps the count of one chip kind and colour on the field between a minimum and a maximum:
// below the minimum generators are forced to spawn it, at the maximum they must not. The
// count follows the hub's repaint and removal announcements.

#include <cstdint>
#include <vector>

#include "board/data/ItemColor.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;
class ALiveContent;
class ASlotContent;

class GenerationLimiter {
public:
    // Subscribes to the hub until destroyed; a maximum of 0 or less means none.
    GenerationLimiter(AChip* chip, ItemColor color, int32_t minOnField, int32_t maxOnField);
    ~GenerationLimiter();
    GenerationLimiter(const GenerationLimiter&) = delete;
    GenerationLimiter& operator=(const GenerationLimiter&) = delete;

    platform::Handle<AChip> Chip;
    ItemColor Color;
    bool NeedForceSpawn = false;
    bool NeedPreventSpawn = false;

    int32_t CurrentValue() const { return _currentValue; }

    void UpdateLimits();
    // Counts a chip of this kind that has no colour of its own.
    bool TryRegisterUncoloredContent(ASlotContent* content);
    bool IsSameChip(const ALiveContent* content) const;
    bool IsSameColor(const ALiveContent* content) const;
    // Whether the generator at cell c may be forced now: one repeat per cell until all chips
    // have fallen, and never beside a line of more than one forced cell.
    bool TryForce(platform::Vector2Int c);
    int32_t GetForcedNeigboursCount(platform::Vector2Int c) const;

private:
    void OnRepainted(ASlotContent* content, ItemColor previousColour, bool wasPainted);
    void OnContentRemoved(ALiveContent* content);
    void OnAllChipsFall();

    int32_t _minOnField;
    int32_t _maxOnField;
    int32_t _currentValue = 0;
    std::vector<platform::Vector2Int> _forcedThisTurn;
    int32_t _forceCounter = 0;
};

}  // namespace game
