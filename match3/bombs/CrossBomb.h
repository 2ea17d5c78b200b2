#pragma once
// The line specials: a chip that, going off, sends rockets from its slot along a fixed set of
// directions. The base holds the whole behaviour; the subclasses only choose other directions.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/engine/Side.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class LineExplosion;
class ParticleEffect;

class CrossBomb : public AChip, public IBomb {
public:
    // Seconds into the blast at which the bomb leaves its slot, so the slot refills while the
    // rockets still fly.
    static constexpr float DetachDelay = 0.28f;

    // Designer values.
    int32_t _potential = 20;
    // 0: one line per direction; 1: the line and its two neighbours.
    int32_t offset = 0;
    platform::Handle<ParticleEffect> LineParticleEffect;
    platform::Handle<ParticleEffect> StartEffectPrefab;
    platform::Handle<ParticleEffect> BubbleHitPrefab;
    platform::Handle<ParticleEffect> RocketToMoveParticle;
    platform::Handle<platform::GameObject> TroikaTrail;

    CrossBomb();
    // A copy gets the template's values, not its explosion or its held slots.
    CrossBomb(const CrossBomb& o);
    ~CrossBomb() override;

    bool BlastsAlongLines() const override { return true; }

    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override;
    void OnKill() override;
    // Builds a new line explosion over this bomb's own direction list.
    void Setup(game::Slot* slot, platform::Vector2Int rectSize) override;

    bool ActivatesByDoubleTap() const override { return true; }
    bool ActivatesBySwap() const override { return true; }
    int32_t Potential() const override { return _potential; }
    // Holds the slots of the coming lines against falling, then starts the destroy.
    void Explode(game::HitReason reason) override;
    platform::Routine Destroying() override;

    // A new list with the bomb's directions.
    std::vector<Side> GetSides();
    const std::vector<Side>& Sides() const { return *_sides; }
    LineExplosion* Explosion() const { return _explosion.get(); }
    // Slots still held by Explode.
    size_t HeldSlotCount() const { return _heldSlots.size(); }
    // A collected bomb ends here without its Destroying: its held slots must go free.
    void OnEndDestroying() override;

protected:
    virtual void FillSides();

    // Shared with a running blast, which reads it afresh at every pass and may outlive a
    // reuse of the bomb.
    std::shared_ptr<std::vector<Side>> _sides;
    std::shared_ptr<LineExplosion> _explosion;

private:
    void ReleaseHeldSlots();
    static platform::Routine RunLogic(std::shared_ptr<LineExplosion> explosion,
                                      std::shared_ptr<std::vector<Side>> sides,
                                      platform::Handle<ALiveContent> attacker, std::shared_ptr<bool> done);

    std::vector<platform::Handle<game::Slot>> _heldSlots;
};

class DiagonalCrossBomb : public CrossBomb {
protected:
    void FillSides() override;
};

class HorizontalBomb : public CrossBomb {
protected:
    void FillSides() override;
};

class VerticalBomb : public CrossBomb {
protected:
    void FillSides() override;
};

}  // namespace game
