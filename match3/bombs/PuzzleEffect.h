#pragma once
// The board effect behind the riddle bomb and the mix that clears the whole field. In Targets
// mode it picks the chips of one colour, holds their slots against refilling, flies one part to
// each target in turn and reports every arrival to its owner; in All mode it hits every slot of
// the field in rings of growing distance from a centre slot. It also makes the bomb copies of a
// riddle that was mixed with a bomb.

#include <cstdint>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/contents/effects/AEffect.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

class AChip;
class AnimationEffect;
class ASlotContent;
class Slot;

class PuzzleEffect : public AEffect {
public:
    enum class EffectMode : int32_t { Targets = 0, All = 1 };
    PLATFORM_NESTED_ENUM(EffectMode, Targets, All)

    // The search stops at this many targets; the riddle sets it to its own limit.
    int32_t MaxTarget = 999999;

    // Designer values.
    platform::Handle<AnimationEffect> destroyAllField;
    float _delayBeforeAllDestroy = 0.15f;
    float _delayBeforeCamShake = 0.15f;
    float _delayBetweenAllDestroyLines = 0.05f;
    float _deslayBeaforeBeamDisable = 1.0f;
    float DelayBetweenLines = 0.01f;
    float WaitTimeAfterAllCreated = 0.2f;
    // Read by no operation.
    std::string butterflyExplosionName;
    float FlySpeed = 25.0f;
    // The point the parts start from; its children are cleared on every run.
    platform::Handle<platform::Transform> Root;

    std::vector<platform::Handle<ASlotContent>> Targets;
    std::vector<platform::Handle<Slot>> TargetSlots;
    // Raised when a part reaches its target, with the target.
    platform::Event<ASlotContent*> TargetReached;

    // In Targets mode until the effect is killed, in All mode until its last ring was hit.
    bool IsActive() const { return _isActive; }
    EffectMode Mode() const { return _mode; }
    ItemColor EffectColor() const { return _color; }
    // The parts still flying.
    size_t AnimatedCount() const { return _animated.size(); }
    // The slots this effect holds with PuzzleTarget locks.
    const std::vector<platform::Handle<Slot>>& Locks() const { return _locks; }

    // Fills Targets by the static search with MaxTarget as the limit, and TargetSlots with the
    // targets' slots in the same order.
    void GetTargets(ItemColor color, ASlotContent* exploder);
    // The target search: the active slots in the slot manager's order, skipping chips that are
    // not free to be aimed at; marks each pick as targeted by the exploder's name.
    static void GetTargets(std::vector<platform::Handle<ASlotContent>>& targets, ItemColor color,
                           ASlotContent* exploder, int32_t limit);
    void AddTarget(ASlotContent* target);
    void RemoveTarget(ASlotContent* target);
    // The handler may be empty; it stays subscribed until the kill.
    void Prepare(ItemColor color, EffectMode mode, platform::Delegate<void(ASlotContent*)> reachedHandler,
                 Slot* invokeSlot);
    // Puts a copy of the reference (a drawn line bomb for any cross bomb) in place of a plain
    // chip in the slot; otherwise hits the slot and makes nothing.
    ASlotContent* EmitNewChip(Slot* slot, AChip* newChipReference, ItemColor color);
    void LockSlot(Slot* slot);
    void UnlockSlot(Slot* slot);
    void DestroyAllField();
    platform::Routine ShakeCamDelayed();

    bool IsComplete() override { return !_isAnimating; }
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Launch() override;

private:
    platform::Routine Spawn();
    platform::Routine SpawnTargets();
    platform::Routine SpawnAll();
    void ClearRoot();
    // Launches one part from Root to the point; its arrival is reported for the slot.
    void Fly(Slot* slot, ASlotContent* point);

    std::vector<platform::Handle<platform::GameObject>> _animated;
    std::vector<platform::Handle<Slot>> _locks;
    bool _isActive = false;
    bool _isAnimating = false;
    ItemColor _color = ItemColor::Unknown;
    EffectMode _mode = EffectMode::Targets;
    platform::Handle<Slot> _invokeSlot;
    // Counts the runs and kills, so a part or wait of an earlier use leaves a reused copy alone.
    uint64_t _run = 0;
};

}  // namespace game
