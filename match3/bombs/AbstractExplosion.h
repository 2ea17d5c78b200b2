#pragma once
// The logic of a blast on the match-3 board, apart from the special, mix or booster that sets it
// off: which grid coordinates it reaches, marking what lies there as targeted, then hitting it
// step by step. A plain object made by its owner for one blast (or one set-up of a pooled
// special); the owner keeps it alive while PlayLogic runs.

#include <memory>
#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace game {

class ALiveContent;
class ASlotContent;
class ContentPool;
class FieldAssistant;
class Slot;
class SlotManager;

class AbstractExplosion : public std::enable_shared_from_this<AbstractExplosion> {
public:
    AbstractExplosion(ContentPool* content, HitReason hitReason);
    virtual ~AbstractExplosion() = default;
    AbstractExplosion(const AbstractExplosion&) = delete;
    AbstractExplosion& operator=(const AbstractExplosion&) = delete;

    bool IsPrecalculated() const { return _isPrecalculated; }
    void SetPosition(platform::Vector2Int coord, platform::Vector3 position);
    // Computes the coordinates ahead, so the owner can hold the slots before the blast.
    const std::vector<platform::Vector2Int>& Precalculate();
    // The whole blast; releaseFieldOnComplete is taken for the callers' sake and has no effect.
    platform::Routine PlayLogic(ALiveContent* attacker, bool releaseFieldOnComplete);
    // Active slots at the affected coordinates, in order.
    std::vector<Slot*> GetAffectedSlots() const;
    // Marks the targetable contents in order, up to the first coordinate that is not.
    void MarkTargets();
    void OnContentHit(ASlotContent* content, platform::Vector2Int hitCoord);
    bool HasSpreadableCarpet(platform::Vector2Int coord) const;

    const std::vector<platform::Vector2Int>& AffectedCoords() const { return _affectedCoords; }
    platform::Vector2Int Coord() const { return _coord; }

protected:
    virtual std::vector<platform::Vector2Int> Calculate() = 0;
    virtual platform::Routine Hit() = 0;
    // The name the marks carry, so other target choosers keep away.
    virtual const char* TypeName() const = 0;
    // Content born in the current match pass is spared by the blast.
    bool IsBornInCurrentMatch(const ASlotContent* content) const;
    bool IsBoardPreparing() const;
    // Takes the explosion's mark off a content as it is hit.
    static void ClearTarget(ASlotContent* content);

    std::vector<platform::Vector2Int> _affectedCoords;
    platform::Ref<game::SlotManager> _slotManager;
    platform::Handle<game::FieldAssistant> _fieldAssistant;
    platform::Handle<ContentPool> _content;
    HitReason _hitReason = HitReason::Unknown;
    platform::Vector2Int _coord;
    platform::Vector3 _position;
    platform::Handle<ALiveContent> _attacker;

private:
    bool _isPrecalculated = false;
};

}  // namespace game
