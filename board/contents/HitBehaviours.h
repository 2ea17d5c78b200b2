#pragma once
// Indirect hits: a small object a content makes for itself that listens for contents about to
// be destroyed anywhere on the board and, when one qualifies (a chip matched or exploded next
// to the owner, a chip destroyed on top of it), hits the owner or the owner's slot.
//
// The owner keeps its behaviours and calls OnDestroy when it is killed or destroyed. A hit may
// kill the owner and release the behaviour that gave it, so each handler hits last.

#include <cstdint>

#include "board/Fwd.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

enum class HitReason : int32_t;

class AbstractHitBehaviour {
public:
    // An extra test the destroyed content must pass.
    using Condition = platform::Delegate<bool(ASlotContent*)>;

    virtual ~AbstractHitBehaviour();
    AbstractHitBehaviour(const AbstractHitBehaviour&) = delete;
    AbstractHitBehaviour& operator=(const AbstractHitBehaviour&) = delete;

    // Chained setters; each returns the behaviour.
    AbstractHitBehaviour& CheckCondition(Condition condition);
    AbstractHitBehaviour& CheckColor(bool check);

    // Stops listening; events raised after it are ignored.
    virtual void OnDestroy() = 0;

    // The owner's slot has a cover that is not the owner.
    bool IsUnderCover() const;
    // A chip owner whose slot also holds a block or a cover.
    bool IsDisabled() const;
    // Whether the content was next to the owner; selfPos is the owner's cell that touched it.
    bool IsNear(ASlotContent* content, platform::Vector2Int& selfPos) const;
    // Whether the content lies on one of the owner's cells; selfPos is that cell.
    bool IsAbove(ASlotContent* content, platform::Vector2Int& selfPos) const;
    // A wall with layers left stands between the cell and the content's slot.
    bool IsWallBetween(platform::Vector2Int pos, ASlotContent* content) const;
    bool IsWrongColor(ASlotContent* content) const;
    bool IsWrongCondition(ASlotContent* content) const;

protected:
    // Keeps the owner and starts listening with the concrete behaviour's handler.
    AbstractHitBehaviour(ASlotContent* owner, platform::Delegate<void(ASlotContent*)> handler);
    void StopListening();
    // None once the owner is destroyed.
    ASlotContent* Owner() const { return _self.Get(); }
    // Steps shared by the three near behaviours: the owner may be hit near by, the content is
    // a chip destroyed for the behaviour's reason, the owner is not dying.
    bool PassesNearOwnerTests(ASlotContent* content, bool reasonMatches) const;
    // The nearness, wall, colour and condition tests.
    bool PassesNearContentTests(ASlotContent* content, platform::Vector2Int& selfPos) const;
    // The owner's slot takes the hit, with its score.
    void HitOwnerSlot(HitReason reason) const;

    platform::Handle<ASlotContent> _self;
    bool _checkColor = false;
    Condition _condition;

private:
    // Shared with the hub's handler so that a raise begun before the release skips it.
    platform::Ref<bool> _listening;
    platform::Delegate<void(ASlotContent*)> _handler;
};

// Hits the owner itself when a chip lying on it is destroyed, for any reason (glass).
class HitOnAboveChipDestroyed final : public AbstractHitBehaviour {
public:
    explicit HitOnAboveChipDestroyed(ASlotContent* owner);
    void OnDestroy() override;
    void ContentPrepareToDestroyHandler(ASlotContent* content);

    platform::Vector2Int selfPos;
};

// Hits the owner's slot when a chip next to it is destroyed for a common hit reason.
class HitOnNearChipDestroyedByExplosionBehaviour final : public AbstractHitBehaviour {
public:
    explicit HitOnNearChipDestroyedByExplosionBehaviour(ASlotContent* owner);
    void OnDestroy() override;
    void ContentPrepareToDestroyHandler(ASlotContent* content);

    platform::Vector2Int selfPos;
};

// Hits the owner's slot when a chip next to it is destroyed by a riddle.
class HitOnNearChipDestroyedByRiddleBehaviour final : public AbstractHitBehaviour {
public:
    explicit HitOnNearChipDestroyedByRiddleBehaviour(ASlotContent* owner);
    void OnDestroy() override;
    void ContentPrepareToDestroyHandler(ASlotContent* content);

    platform::Vector2Int selfPos;
};

// Hits the owner's slot when a chip next to it is matched; once per match unless told not to.
class HitOnNearMatchBehaviour final : public AbstractHitBehaviour {
public:
    explicit HitOnNearMatchBehaviour(ASlotContent* owner);
    HitOnNearMatchBehaviour& CheckMatchDate(bool check);
    void OnDestroy() override;
    void ContentPrepareToDestroyHandler(ASlotContent* content);

    platform::Vector2Int selfPos;

private:
    // The match number that hit the owner last.
    int32_t _lastMatchDate = 0;
    bool _checkMatchDate = true;
};

}  // namespace game
