/*
 * Counts the chips of one class and colour through the project's repaint and removal events, and
 * turns the count into flags that ask for a forced spawn or forbid one. Handlers that change the
 * count call UpdateLimits afterwards, so the flags stay in step. TryForce works apart from the
 * count, on a list of forced cells and a counter that are both reset when all chips have fallen.
 */
#include "board/generation/GenerationLimiter.h"

#include <algorithm>
#include <typeinfo>

#include "board/contents/AChip.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"

namespace game {

GenerationLimiter::GenerationLimiter(AChip* chip, ItemColor color, int32_t minOnField, int32_t maxOnField)
    : Chip(chip), Color(color), _minOnField(minOnField), _maxOnField(maxOnField) {
    Project::Repainted() += platform::Bind(this, &GenerationLimiter::OnRepainted);
    Project::ContentRemoved() += platform::Bind(this, &GenerationLimiter::OnContentRemoved);
    Project::OnAllChipsFall() += platform::Bind(this, &GenerationLimiter::OnAllChipsFall);
    UpdateLimits();
}

GenerationLimiter::~GenerationLimiter() {
    // The bindings refer to this object, so each subscription made in the constructor needs its
    // match here, or an event would call a destroyed limiter.
    Project::Repainted() -= platform::Bind(this, &GenerationLimiter::OnRepainted);
    Project::ContentRemoved() -= platform::Bind(this, &GenerationLimiter::OnContentRemoved);
    Project::OnAllChipsFall() -= platform::Bind(this, &GenerationLimiter::OnAllChipsFall);
}

void GenerationLimiter::UpdateLimits() {
    NeedForceSpawn = _currentValue < _minOnField;
    // With limits 2 and 5, a count of 1 forces, 2 to 4 does neither and 5 prevents.
    NeedPreventSpawn = _maxOnField > 0 && _currentValue >= _maxOnField;
}

bool GenerationLimiter::TryRegisterUncoloredContent(ASlotContent* content) {
    if (!IsSameChip(content)) return false;
    ++_currentValue;
    UpdateLimits();
    return true;
}

bool GenerationLimiter::IsSameChip(const ALiveContent* content) const {
    if (!content || !Chip) return false;
    const auto* chip = dynamic_cast<const AChip*>(content);
    if (!chip) return false;
    const AChip& limited = *Chip.Get();
    // Compares the run-time classes exactly, so a subclass of the limited chip does not match.
    return typeid(*chip) == typeid(limited);
}

bool GenerationLimiter::IsSameColor(const ALiveContent* content) const {
    const auto* slotContent = dynamic_cast<const ASlotContent*>(content);
    const IColored* colored = slotContent ? slotContent->Colored() : nullptr;
    if (!colored) return Color == ItemColor::Red;
    return colored->Color() == Color;
}

void GenerationLimiter::OnRepainted(ASlotContent* content, ItemColor previousColour, bool wasPainted) {
    if (!IsSameChip(content)) return;
    // A repaint to the same colour takes one off here and adds it back below.
    if (wasPainted && previousColour == Color) --_currentValue;
    if (IsSameColor(content)) ++_currentValue;
    UpdateLimits();
}

void GenerationLimiter::OnContentRemoved(ALiveContent* content) {
    if (!IsSameChip(content) || !IsSameColor(content)) return;
    --_currentValue;
    UpdateLimits();
}

void GenerationLimiter::OnAllChipsFall() {
    _forceCounter = 0;
    _forcedThisTurn.clear();
}

bool GenerationLimiter::TryForce(platform::Vector2Int c) {
    // One counter serves all cells: after one repeat has passed, further repeats are refused until
    // the next fall.
    if (std::find(_forcedThisTurn.begin(), _forcedThisTurn.end(), c) != _forcedThisTurn.end())
        return _forceCounter++ == 0;
    // With (4,3) and (5,3) forced, (3,3) counts 2 and is refused; with (4,3) alone it counts 1 and
    // passes.
    if (GetForcedNeigboursCount(c) > 1) return false;
    _forcedThisTurn.push_back(c);
    return true;
}

int32_t GenerationLimiter::GetForcedNeigboursCount(platform::Vector2Int c) const {
    int32_t count = 0;
    for (Side side : SideExtension::OnlyStraightSides) {
        const platform::Vector2Int step = SideExtension::ToVector2Int(side);
        // Stops at the first cell that was not forced, so forced cells behind a gap do not count.
        for (platform::Vector2Int at = c + step;
             std::find(_forcedThisTurn.begin(), _forcedThisTurn.end(), at) != _forcedThisTurn.end(); at = at + step)
            ++count;
    }
    return count;
}

}  // namespace game
