#pragma once
// A teleport joins two slots that need not be neighbours: a chip arriving in the entrance slot
// is swallowed by the entrance portal and comes out of the exit portal in the target slot, from
// where it keeps falling. The modifier lies in the entrance slot; both slots link back to it.

#include <functional>
#include <string_view>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/engine/AObject.h"
#include "board/engine/Side.h"
#include "match3/FallPortal.h"
#include "platform/math/Vectors.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

class AChip;
class Slot;
class SlotManager;

// One portal: the entrance one, or the exit one (its object named "Exit").
class TeleportView : public AObject {
public:
    platform::Handle<platform::Animator> _animator;
    platform::Handle<platform::Animator> _chipAnimator;
    // The holder a swallowed chip is put under.
    platform::Handle<platform::Transform> _chipRoot;
    platform::Handle<platform::ParticleSystem> _particles;
    float _tpDuration = 0.5f;

    // The holder's art is drawn at this fraction of a chip's size.
    static constexpr float ChipRootScale = 0.386f;

    // Swallows the chip and calls back once the animation has run.
    void Animate(AChip* chip, std::function<void()> callback);
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine Swallowing(std::function<void()> callback);
};

class Teleport : public FallPortal, public IConfigurable {
public:
    static constexpr std::string_view ExitKey = "target";
    // The least game time between the end of one teleport and the start of the next.
    static constexpr float Delay = 0.01f;

    platform::Handle<TeleportView> enter;
    // Under the exit slot while a target is set, hidden otherwise.
    platform::Handle<TeleportView> exit;
    platform::Handle<game::Slot> target;
    platform::Vector2Int target_postion;
    float lastTime = -10.0f;

    bool IsTeleporting() const override { return _isTeleporting; }
    game::Slot* ExitSlot() const override;
    // Holds the exit slot then the entrance against refilling while a chip is on its way;
    // clearing frees both.
    void set_IsTeleporting(bool value);

    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    // True when a teleport was started; every refusal is silent.
    bool TryTeleportChip() override;
    bool IsBlockedByWall() const override;
    void ClearTarget();

    // Turns every portal of the field to the fall direction of its slot.
    static void RotateInGravityDirection(game::SlotManager& slotManager);
    // Turns its portals to the fall directions of its two slots.
    void TurnToGravity() override;
    static platform::Vector3 GetAngle(Side side);

    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Finish(AChip* chip, game::Slot* from, game::Slot* to);
    // Logs why the data's target is refused; the teleport stays without one.
    void RefuseTarget(const std::string& why);
    bool _isTeleporting = false;
};

}  // namespace game
