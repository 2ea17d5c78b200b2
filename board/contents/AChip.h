#pragma once
// The matchable content of a match-3 slot: a slot content with a mover that lets it fall, the
// rule that it becomes Static when it settles (which starts match processing), the appear
// animation, the flashing a tutorial or a booster choice asks for, and clean unsubscription
// from the board hub.

#include <string>

#include "board/contents/ASlotContent.h"
#include "board/contents/ChipMover.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sequence;
class SpriteRenderer;
class Transform;
class Tween;
}  // namespace platform

namespace game {

class AChip : public ASlotContent, public ITargetable {
public:
    // Template values: the main picture the appear animation fades in, and the visual root it
    // scales and the mover punches; either may be none.
    platform::Handle<platform::SpriteRenderer> _mainRend;
    platform::Handle<platform::Transform> _root;

    AChip();
    // A copy gets a mover of its own, bound to a controller at its first Initialize.
    AChip(const AChip& o);

    platform::Transform* Root() const;
    // Kept with the chip across pool reuse.
    ChipMover& Mover() { return _mover; }
    const ChipMover& Mover() const { return _mover; }

    const std::string& TargetedBy() const override { return _targetedBy; }
    void set_TargetedBy(std::string value) override { _targetedBy = std::move(value); }
    // Whether the player may select or swap the chip.
    virtual bool IsInteractable() const { return true; }
    // Whether a node-bomb mix may destroy the chip without waiting for its destroy animation.
    virtual bool CanSkipDestroyAnimation() const { return true; }
    // Called by the mover when a fall begins, at its first movement step, each time the chip
    // passes into the next slot, and when it comes to rest.
    virtual void FallStarted();
    virtual void MoveStarted() {}
    virtual void OnFall(game::Slot* from, game::Slot* to) {
        (void)from, (void)to;
    }
    virtual void Landed();
    // A collectable chip collects itself instead of matching.
    virtual bool TryCollect() { return false; }
    // A chip that passes through the field to an exit, where it is collected: it lands when a
    // swap puts it in place, and strikes never aim at it.
    virtual bool IsPassingThrough() const { return false; }

    void OnDestroy() override;
    void Initialize() override;
    bool ReadyForMatching() const override;
    void PlayAwakeAnimation() override;
    // Warns when the chip is set up while it still falls; the set-up happens all the same.
    void Setup(game::Slot* slot, platform::Vector2Int rectSize) override;
    // Stops falling and returns to Unchecked.
    void ResetState() override;
    platform::Ref<SlotContent> Parse() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Tutorial flashing: ends at the next spent move, booster activation, or tutorial step or
    // dialogue shown.
    void Flashing();
    void StopFlashing();
    // Booster-choice flashing: ends when a booster is activated or cancelled.
    void BoosterFlashing();
    void BoosterStopFlashing();
    // Takes the chip out of its slot when the slot still holds it.
    void ParentRemove();
    // Settles the chip: Static, unless it is dying or has collected itself.
    void TryMatch();

protected:
    void OnDestroyStart() override {}

private:
    void OnTutorialShow(bool shown);
    void OnDialogueShow(bool shown);
    void RemoveListeners();
    void KillAppearTweens();
    FieldGravity* FallingController() const { return _mover.Falling().get(); }

    ChipMover _mover;
    std::string _targetedBy;
    platform::Ref<platform::Sequence> _scaleSequence;
    platform::Ref<platform::Tween> _alphaTween;
};

}  // namespace game
