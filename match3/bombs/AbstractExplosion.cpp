/*
 * Carries the common course of a blast: a subclass supplies the coordinates through Calculate and
 * the strikes through Hit, and PlayLogic runs them with the marking in between. SetPosition has to
 * come before either calculation that depends on the centre. An owner may call Precalculate early;
 * the flag then makes PlayLogic reuse that result once.
 */
#include "match3/bombs/AbstractExplosion.h"

#include "board/contents/ALiveContent.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/SpreadingCarpet.h"

namespace game {

AbstractExplosion::AbstractExplosion(ContentPool* content, HitReason hitReason)
    : _content(content), _hitReason(hitReason) {
    // Without a running board both links stay empty, and the methods here that need slots return
    // nothing or do nothing.
    if (content && content->RunTimeInstance()) {
        _slotManager = content->SlotManager();
        _fieldAssistant = content->FieldAssistant();
    }
}

void AbstractExplosion::SetPosition(platform::Vector2Int coord, platform::Vector3 position) {
    _coord = coord;
    _position = position;
}

const std::vector<platform::Vector2Int>& AbstractExplosion::Precalculate() {
    _isPrecalculated = true;
    _affectedCoords = Calculate();
    return _affectedCoords;
}

// For an explosion not owned by a shared_ptr the lock yields null, and then its owner alone keeps
// it alive.
platform::Routine AbstractExplosion::PlayLogic(ALiveContent* attacker, bool releaseFieldOnComplete) {
    (void)releaseFieldOnComplete;
    // Held by the routine so an owner dropping its reference mid-blast cannot free it.
    const std::shared_ptr<AbstractExplosion> self = weak_from_this().lock();
    // Set before Hit, because OnContentHit names this attacker in its event.
    _attacker = platform::Handle<ALiveContent>(attacker);
    if (!_isPrecalculated) _affectedCoords = Calculate();
    MarkTargets();
    co_yield Hit();
    // A later play computes afresh, as the board may have changed.
    _isPrecalculated = false;
}

// Coordinates without an active slot are dropped, so indexes here need not match those of
// AffectedCoords.
std::vector<Slot*> AbstractExplosion::GetAffectedSlots() const {
    std::vector<Slot*> slots;
    if (!_slotManager) return slots;
    for (const platform::Vector2Int& coord : _affectedCoords)
        if (Slot* slot = _slotManager->GetActiveSlot(coord)) slots.push_back(slot);
    return slots;
}

void AbstractExplosion::MarkTargets() {
    if (!_slotManager) return;
    for (const platform::Vector2Int& coord : _affectedCoords) {
        Slot* slot = _slotManager->GetActiveSlot(coord);
        ASlotContent* content = slot ? slot->CurrentContent() : nullptr;
        auto* targetable = dynamic_cast<ITargetable*>(content);
        if (!targetable) return;
        targetable->set_TargetedBy(TypeName());
    }
}

void AbstractExplosion::ClearTarget(ASlotContent* content) {
    if (auto* targetable = dynamic_cast<ITargetable*>(content)) targetable->set_TargetedBy("");
}

void AbstractExplosion::OnContentHit(ASlotContent* content, platform::Vector2Int hitCoord) {
    ClearTarget(content);
    Project::ExplosionHit().Invoke({hitCoord}, _attacker.Get(), _coord);
}

bool AbstractExplosion::HasSpreadableCarpet(platform::Vector2Int coord) const {
    SpreadingCarpet* carpet = SpreadingCarpet::Main();
    if (!carpet || !_slotManager) return false;
    Slot* slot = _slotManager->GetActiveSlot(coord);
    if (!slot) return false;
    const bool carpeted =
        slot->CheckModifier([](ASlotModifier* modifier) { return dynamic_cast<SpreadingCarpet*>(modifier) != nullptr; });
    // The coordinate must already lie under a carpet, and the main carpet must agree to spread
    // there.
    return carpeted && carpet->CanSpread(slot);
}

bool AbstractExplosion::IsBornInCurrentMatch(const ASlotContent* content) const {
    if (!content || !_content) return false;
    const Match3SwapRule* rule = Match3SwapRule::Of(*_content);
    // Equal dates mean the content was made by the match now being resolved.
    return rule && content->BirthDate == rule->MatchDate;
}

bool AbstractExplosion::IsBoardPreparing() const {
    // A blast without a pool counts as preparing.
    return !_content || BoardSession::IsPreparing(*_content);
}

}  // namespace game
