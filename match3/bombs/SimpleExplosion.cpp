/*
 * Blasts an area around a centre cell: Calculate lays out the cells and sorts them by distance,
 * and Hit strikes the centre and then walks outward with timed pauses. Hit takes its rings from
 * the map that Calculate fills, so Calculate has to run first. The position must be set before
 * PlayEffect, which puts the picture there.
 */
#include "match3/bombs/SimpleExplosion.h"

#include <algorithm>
#include <cstdlib>

#include "board/contents/ASlotContent.h"
#include "board/contents/ContentPool.h"
#include "board/engine/AObject.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/bombs/SpreadingCarpet.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace game {

SimpleExplosion::SimpleExplosion(ContentPool* content, int32_t radius, HitReason hitReason, float delayBetweenLines)
    : AbstractExplosion(content, hitReason), _explosionRadius(radius), _delayBetweenLines(delayBetweenLines) {
    if (radius < 1) {
        platform::Debug::LogError(
            Utils::FormatText("Simple explosion radius {0} is below 1; only the centre is hit", radius));
        // With 0 the loops in Calculate and Hit find no ring, which leaves the centre as the sole
        // cell.
        _explosionRadius = 0;
    }
}

void SimpleExplosion::PlayEffect(const std::string& name) {
    if (!_content) return;
    // The pool logs a missing template; the blast goes on without its picture.
    ParticleEffect* prefab = _content->GetPrefab<ParticleEffect>(name);
    if (!prefab) return;
    if (auto* effect = _content->Emit<ParticleEffect>(prefab, false, true)) {
        effect->transform()->set_position(_position);
        effect->Play();
    }
}

std::vector<platform::Vector2Int> SimpleExplosion::Calculate() {
    std::vector<platform::Vector2Int> coords;
    _orderedByRadiusCoords.clear();
    const int32_t r = _explosionRadius;
    for (int32_t i = -r; i <= r; ++i)
        for (int32_t j = -r; j <= r; ++j) {
            if (i == 0 && j == 0) continue;
            // Only the outermost ring loses its corners. For radius 2, ring 1 keeps its 8 cells,
            // ring 2 has 16 - 4 = 12, and with the centre the blast covers 21.
            if (std::abs(i) == r && std::abs(j) == r) continue;
            const platform::Vector2Int cell = _coord + platform::Vector2Int{i, j};
            coords.push_back(cell);
            _orderedByRadiusCoords[std::max(std::abs(i), std::abs(j))].push_back(cell);
        }
    coords.push_back(_coord);
    return coords;
}

platform::Routine SimpleExplosion::Hit() {
    // Held across the pauses, so an explosion owned by a shared_ptr outlives its owner's reference
    // until the routine ends.
    const std::shared_ptr<AbstractExplosion> self = weak_from_this().lock();
    co_yield AObject::WaitForSecondsAsFixedFrames(_delayBetweenLines);
    if (!_slotManager) co_return;
    // Read before the centre is hit, so that hit cannot change whether the rings spread carpet.
    const bool centreCarpet = HasSpreadableCarpet(_coord);
    // One announcement covers the whole area, so listeners count the blast once; each cell's
    // hit only takes the explosion's mark off.
    if (Slot* centre = _slotManager->GetActiveSlot(_coord)) {
        ClearTarget(centre->CurrentContent());
        centre->HitAndScore(_hitReason, false);
    }
    const std::vector<platform::Vector2Int> all = _affectedCoords;
    Project::ExplosionHit().Invoke(all, _attacker.Get(), _coord);
    // Ring 1 follows the centre without a pause. With radius 2 and a delay of 0.1, the centre and
    // ring 1 fall at about 0.1 s, ring 2 at 0.2 s, and the routine ends at 0.3 s.
    for (int32_t ring = 1; ring <= _explosionRadius; ++ring) {
        const std::vector<platform::Vector2Int> cells = _orderedByRadiusCoords[ring];
        for (const platform::Vector2Int& cell : cells) {
            platform::Handle<Slot> slot(_slotManager->GetActiveSlot(cell));
            platform::Handle<ASlotContent> content(slot ? slot->CurrentContent() : nullptr);
            if (IsBornInCurrentMatch(content.Get())) continue;
            if (content) content->BirthDate = -1;
            ClearTarget(content.Get());
            if (slot) slot->HitAndScore(_hitReason, false);
        }
        if (centreCarpet)
            if (SpreadingCarpet* carpet = SpreadingCarpet::Main()) {
                // Holds the centre and the whole ring, including cells whose content was passed
                // over above.
                std::vector<Slot*> spread{_slotManager->GetActiveSlot(_coord)};
                for (const platform::Vector2Int& cell : cells) spread.push_back(_slotManager->GetActiveSlot(cell));
                carpet->TrySpread(spread);
            }
        co_yield AObject::WaitForSecondsAsFixedFrames(_delayBetweenLines);
    }
}

}  // namespace game
