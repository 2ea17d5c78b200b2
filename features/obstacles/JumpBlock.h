#pragma once
// A small creature that sits over the chip of its slot and, after every player move, hops onto a
// chip in one of the four straight neighbours, picked from the seeded stream. One hit destroys
// it, except while it is in the air. While it hops it holds both slots with gravity locks so the
// falling leaves them alone; the chip it left may match once it has landed.

#include <map>
#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/Reaction.h"
#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sequence;
class SpriteRenderer;
}  // namespace platform

namespace game {

class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;

class JumpBlock : public ABlock, public IDestroyable {
public:
    static constexpr const char* IdleName = "idle";
    static constexpr const char* IdleSecondName = "idle2";
    static constexpr const char* EndName = "end";

    JumpBlock();
    // A copy gets the template's pictures, animations and idle interval; not its hit sources,
    // its locks or its scheduled idle.
    JumpBlock(const JumpBlock& o);

    // Designer values.
    // The hop animation of each straight direction.
    std::map<Side, std::string> _anims;
    platform::Handle<platform::SpriteRenderer> _icon;
    // Seconds between idle animations lie in [x, y].
    platform::Vector2 _randomIdleInterval{3.0f, 6.0f};

    bool IsJumping() const { return _isJumping; }
    // The slots the block holds gravity locks on.
    const std::vector<platform::Handle<game::Slot>>& LockedSlots() const { return _lockedSlots; }
    // The scheduled next idle is pending.
    bool IsIdleScheduled() const;

    // The hop: picks a target, holds both slots before its first wait, lands or dies.
    platform::Routine TryJump();
    void RestartIdle();
    void IdleAndDelayNext();
    platform::Routine PlayIdle();
    void LockSlot(game::Slot* slot);
    void UnlockSlot(game::Slot* slot);
    // Keeps the locks' records while the board is being prepared: the field is rebuilt anyway.
    void ClearLockedSLots();

    // Never while in the air, whatever the reason.
    bool CanReceiveDamage(game::HitReason reason) override;
    bool CanItContainChip() const override { return true; }
    bool HidesChipFromPuzzle() const override { return true; }
    void Setup(game::Slot* slot, platform::Vector2Int rectSize) override;
    platform::Routine Destroying() override;
    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override { return _icon; }
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine UpdatePosition(game::Slot* target);
    void KillIdle();
    void ReleaseBehaviours();

    std::vector<platform::Handle<game::Slot>> _availableForJumpSlots;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    platform::Ref<platform::Sequence> _idleTween;
    std::vector<platform::Handle<game::Slot>> _lockedSlots;
    bool _isJumping = false;
};

// After each player move, starts the hop of every jump block that is the current content of its
// slot (a covered block stays) and lets the board settle without waiting for the hops.
class JumpReaction : public Reaction {
public:
    using Reaction::Reaction;

    int32_t GetPriority() override { return 0; }
    ReactionType GetReactionType() override { return ReactionType::Move; }
    platform::Routine React(SlotManager* slotManager) override;

    // Rebuilt on every run.
    std::vector<platform::Handle<game::Slot>> jumperSlots;
};

// Adds the jump reaction to the reactions' registry once per program. Reactions of one priority
// run in the order they were registered, so the caller fixes the order.
void RegisterJumpReaction();

}  // namespace game
