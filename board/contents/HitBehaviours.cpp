/*
 * Hits an owner content when a chip next to it or in its cell is about to be destroyed. Each
 * behaviour subscribes to the project-wide OnSlotContentPrepareToDestroy event, so it must filter
 * what it hears by owner state, place, colour and a custom condition. The near behaviours also
 * test the hit reason and walls, and hit the owner's slot; the above one hits the owner directly.
 * Listening ends at OnDestroy or in the destructor, whichever comes first.
 */
#include "board/contents/HitBehaviours.h"

#include <utility>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/BoardSession.h"
#include "board/contents/SlotContents.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/session/LevelRule.h"
#include "board/slots/FieldTopology.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"

namespace game {

AbstractHitBehaviour::AbstractHitBehaviour(ASlotContent* owner,
                                           platform::Delegate<void(ASlotContent*)> handler)
    : _self(owner), _listening(platform::MakeRef<bool>(true)) {
    // The inner handler is bound to this object, so the wrapper holds a weak reference to the
    // flag: a call that arrives after StopListening or after destruction finds it false or gone
    // and does nothing.
    _handler = [listening = platform::WeakRef<bool>(_listening),
                inner = std::move(handler)](ASlotContent* content) {
        if (platform::Ref<bool> on = listening.lock(); on && *on) inner(content);
    };
    Project::OnSlotContentPrepareToDestroy() += _handler;
}

AbstractHitBehaviour::~AbstractHitBehaviour() {
    StopListening();
}

void AbstractHitBehaviour::StopListening() {
    // OnDestroy and the destructor both come here; the second call has nothing left to
    // unsubscribe.
    if (!*_listening) return;
    *_listening = false;
    Project::OnSlotContentPrepareToDestroy() -= _handler;
}

AbstractHitBehaviour& AbstractHitBehaviour::CheckCondition(Condition condition) {
    _condition = std::move(condition);
    return *this;
}

AbstractHitBehaviour& AbstractHitBehaviour::CheckColor(bool check) {
    _checkColor = check;
    return *this;
}

bool AbstractHitBehaviour::IsUnderCover() const {
    ASlotContent* owner = Owner();
    Slot* slot = owner ? owner->Slot() : nullptr;
    // An owner that is itself the cover does not count as covered.
    return slot && slot->Cover && slot->Cover.Get() != owner;
}

bool AbstractHitBehaviour::IsDisabled() const {
    ASlotContent* owner = Owner();
    Slot* slot = owner ? owner->Slot() : nullptr;
    // Only chips are disabled by blocking content; an owner of another kind ignores it.
    return slot && dynamic_cast<AChip*>(owner) && slot->IsBlockedByContent();
}

// Also reports in selfPos which cell of the owner is the near one, for the wall test: an owner on
// cells (2,2) and (3,2) with the content at (4,2) reports (3,2). Use selfPos only when the result
// is true.
bool AbstractHitBehaviour::IsNear(ASlotContent* content, platform::Vector2Int& selfPos) const {
    ASlotContent* owner = Owner();
    Slot* slot = owner ? owner->Slot() : nullptr;
    if (!slot || !content) return false;
    selfPos = slot->Coord();
    if (owner->RectangularSize() == platform::Vector2Int{1, 1} && !owner->IsNearByCells()) {
        // The last position is enough here, so content that has already left its slot still
        // counts; the branch for larger owners needs the slot itself.
        const auto& last = content->LastSlotPosition();
        return last && Utils::FourSideDistanceTo(slot->Coord(), *last) < 2;
    }
    Slot* contentSlot = content->Slot();
    if (!contentSlot) return false;
    for (platform::Vector2Int cell : owner->GetCoords()) {
        if (Utils::FourSideDistanceTo(cell, contentSlot->Coord()) <= 1) {
            selfPos = cell;
            return true;
        }
    }
    return false;
}

// Above here means sharing a cell with the owner, not standing in the cell over it.
bool AbstractHitBehaviour::IsAbove(ASlotContent* content, platform::Vector2Int& selfPos) const {
    ASlotContent* owner = Owner();
    Slot* slot = owner ? owner->Slot() : nullptr;
    Slot* contentSlot = content ? content->Slot() : nullptr;
    if (!slot || !contentSlot) return false;
    selfPos = slot->Coord();
    if (owner->RectangularSize() == platform::Vector2Int{1, 1}) return contentSlot->Coord() == slot->Coord();
    for (platform::Vector2Int cell : owner->GetCoords()) {
        if (cell == contentSlot->Coord()) {
            selfPos = cell;
            return true;
        }
    }
    return false;
}

// Finds on which side of pos the content's slot lies by matching it among the neighbours in
// FallPath, then asks for a wall on that side. For a larger owner pos is the cell IsNear picked,
// which may not be the owner's own slot.
bool AbstractHitBehaviour::IsWallBetween(platform::Vector2Int pos, ASlotContent* content) const {
    ASlotContent* owner = Owner();
    Side side = Side::Right;
    platform::Ref<game::SlotManager> manager =
        owner && owner->RunTimeInstance() ? owner->SlotManager() : nullptr;
    Slot* at = manager ? manager->GetActiveSlot(pos) : nullptr;
    Slot* contentSlot = content ? content->Slot() : nullptr;
    if (at && at->FallPath && contentSlot) {
        for (const auto& entry : at->FallPath->NearSlot) {
            if (entry.Value.Get() == contentSlot) {
                side = entry.Key;
                break;
            }
        }
    }
    return FieldTopology::IsWallBlocking(pos, side);
}

// A mismatch needs two colours, so uncoloured content passes as well.
bool AbstractHitBehaviour::IsWrongColor(ASlotContent* content) const {
    if (!_checkColor || !content) return false;
    const IColored* theirs = content->Colored();
    if (!theirs) return false;
    // An uncoloured owner has no colour to differ from.
    ASlotContent* owner = Owner();
    const IColored* mine = owner ? owner->Colored() : nullptr;
    return mine && mine->Color() != theirs->Color();
}

bool AbstractHitBehaviour::IsWrongCondition(ASlotContent* content) const {
    return _condition && !_condition(content);
}

// True guarantees that owner and content both exist, which the match handler relies on when it
// dereferences Owner(). Callers work out reasonMatches before the call, so they check content for
// null themselves.
bool AbstractHitBehaviour::PassesNearOwnerTests(ASlotContent* content, bool reasonMatches) const {
    ASlotContent* owner = Owner();
    if (!owner || !owner->IsActiveContent() || IsDisabled() || IsUnderCover() || !content) return false;
    if (!dynamic_cast<AChip*>(content) || !reasonMatches) return false;
    return !owner->IsDestroying();
}

bool AbstractHitBehaviour::PassesNearContentTests(ASlotContent* content,
                                                  platform::Vector2Int& selfPos) const {
    // IsNear must come first, as it fills the selfPos that IsWallBetween reads.
    if (!IsNear(content, selfPos) || IsWallBetween(selfPos, content) || IsWrongColor(content)) return false;
    return !IsWrongCondition(content);
}

void AbstractHitBehaviour::HitOwnerSlot(HitReason reason) const {
    ASlotContent* owner = Owner();
    if (Slot* slot = owner ? owner->Slot() : nullptr) slot->HitAndScore(reason, false);
}

HitOnAboveChipDestroyed::HitOnAboveChipDestroyed(ASlotContent* owner)
    : AbstractHitBehaviour(owner,
                           platform::Bind(this, &HitOnAboveChipDestroyed::ContentPrepareToDestroyHandler)) {}
void HitOnAboveChipDestroyed::OnDestroy() {
    StopListening();
}

// Unlike the near behaviours, this does not test for a cover or blocking content, so an owner
// under either can be hit.
void HitOnAboveChipDestroyed::ContentPrepareToDestroyHandler(ASlotContent* content) {
    ASlotContent* owner = Owner();
    if (!owner || !owner->IsActiveContent() || !content) return;
    if (!dynamic_cast<AChip*>(content) || !content->Slot()) return;
    if (owner->IsDestroying()) return;
    if (!IsAbove(content, selfPos) || IsWrongColor(content) || IsWrongCondition(content)) return;
    owner->Hit(HitReason::AboveDestroy, false, false);
}

HitOnNearChipDestroyedByExplosionBehaviour::HitOnNearChipDestroyedByExplosionBehaviour(ASlotContent* owner)
    : AbstractHitBehaviour(
          owner,
          platform::Bind(this, &HitOnNearChipDestroyedByExplosionBehaviour::ContentPrepareToDestroyHandler)) {
}
void HitOnNearChipDestroyedByExplosionBehaviour::OnDestroy() {
    StopListening();
}

void HitOnNearChipDestroyedByExplosionBehaviour::ContentPrepareToDestroyHandler(ASlotContent* content) {
    if (!PassesNearOwnerTests(content, content && content->IsCommonHitReason())) return;
    if (!PassesNearContentTests(content, selfPos)) return;
    HitOwnerSlot(HitReason::NearExplosion);
}

HitOnNearChipDestroyedByRiddleBehaviour::HitOnNearChipDestroyedByRiddleBehaviour(ASlotContent* owner)
    : AbstractHitBehaviour(
          owner,
          platform::Bind(this, &HitOnNearChipDestroyedByRiddleBehaviour::ContentPrepareToDestroyHandler)) {}
void HitOnNearChipDestroyedByRiddleBehaviour::OnDestroy() {
    StopListening();
}

void HitOnNearChipDestroyedByRiddleBehaviour::ContentPrepareToDestroyHandler(ASlotContent* content) {
    if (!PassesNearOwnerTests(content, content && content->HitReason() == HitReason::Riddle)) return;
    if (!PassesNearContentTests(content, selfPos)) return;
    HitOwnerSlot(HitReason::NearRiddle);
}

HitOnNearMatchBehaviour::HitOnNearMatchBehaviour(ASlotContent* owner)
    : AbstractHitBehaviour(owner,
                           platform::Bind(this, &HitOnNearMatchBehaviour::ContentPrepareToDestroyHandler)) {}
void HitOnNearMatchBehaviour::OnDestroy() {
    StopListening();
}

HitOnNearMatchBehaviour& HitOnNearMatchBehaviour::CheckMatchDate(bool check) {
    _checkMatchDate = check;
    return *this;
}

void HitOnNearMatchBehaviour::ContentPrepareToDestroyHandler(ASlotContent* content) {
    if (!PassesNearOwnerTests(content, content && content->HitReason() == HitReason::Matching)) return;
    // Outside a match-3 session there is no match number to compare.
    LevelRule* rule = BoardSession::Match3Rule(*Owner());
    // A match of three chips beside the owner sends three events with one MatchDate, say 7: the
    // first hits and stores 7, the others stop here.
    if (_checkMatchDate && rule && _lastMatchDate == rule->MatchDate) return;
    if (!PassesNearContentTests(content, selfPos)) return;
    // Stored only after the tests above, so a chip of the match that is too far away does not use
    // up the owner's hit, and before the hit, so events raised during it already count as the same
    // match.
    if (rule) _lastMatchDate = rule->MatchDate;
    HitOwnerSlot(HitReason::NearMatch);
}

}  // namespace game
