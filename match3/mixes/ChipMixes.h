#pragma once
// The chip mixes of the level's mix table: a large area blast, rocket lines, the field-wide
// clearing, and the combined logic of a mixable special such as the riddle bomb.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/engine/Side.h"
#include "match3/bombs/PuzzleEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/mixes/AChipMix.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class LineExplosion;

// An area blast of radius 3 behind a shock wave and a field shake.
class BigExplosionMix : public AChipMix {
public:
    static constexpr int32_t Radius = 3;

    float _delayBeforeExplosion = 0.55f;
    float _delayBeforeShockWave = 0.25f;
    float _delayBetweenLines = 0.1f;

    void Prepare(AChip* firstChip, AChip* secondChip) override;

protected:
    platform::Routine Destroying() override;

private:
    platform::Routine ShockWaveDelayed();

    platform::Handle<AChip> _firstChip;
    platform::Handle<AChip> _secondChip;
};

// Rocket lines in the directions and width set on the template.
class CrossExplosionMix : public AChipMix {
public:
    // 0: one line per direction; 1: three parallel lines.
    int32_t offset = 0;
    bool top = true;
    bool right = true;
    bool bottom = true;
    bool left = true;
    platform::Handle<ParticleEffect> LineParticleEffect;
    platform::Handle<ParticleEffect> RocketToMoveParticle;
    platform::Handle<ParticleEffect> StartEffectPrefab;

    CrossExplosionMix();
    // A copy gets the template's values, not its explosion.
    CrossExplosionMix(const CrossExplosionMix& o);
    ~CrossExplosionMix() override;

    void FillSides();
    const std::vector<Side>& Sides() const { return *_sides; }
    LineExplosion* Explosion() const { return _explosion.get(); }
    void Prepare(AChip* firstChip, AChip* secondChip) override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnCreateDestroyingEffect() override;
    platform::Routine Destroying() override;

private:
    void KillChips();

    // Shared with the running explosion, which reads it afresh at every pass.
    std::shared_ptr<std::vector<Side>> _sides;
    std::shared_ptr<LineExplosion> _explosion;
    platform::Handle<AChip> _firstChip;
    platform::Handle<AChip> _secondChip;
};

class CrossBigExplosionMix : public CrossExplosionMix {};
class HorizontalExplosionMix : public CrossExplosionMix {};
class VerticalExplosionMix : public CrossExplosionMix {};

// Hits every active slot of the field, ring by ring, through the puzzle effect.
class KillEverythingMix : public AChipMix {
public:
    platform::Handle<Slot> invokeSlot;

    void Prepare(AChip* firstChip, AChip* secondChip) override;
    bool IsKillEverything() const override { return true; }
    PuzzleEffect* Effect() const { return _effect.Get(); }

protected:
    platform::Routine Destroying() override;

private:
    std::vector<platform::Handle<Slot>> _slots;
    platform::Handle<PuzzleEffect> _effect;
};

// Runs the mixing logic of whichever chip is mixable, the higher priority leading.
class MixableAChipMix : public AChipMix {
public:
    static constexpr const char* NotMixableError =
        "IMixableChipMix: one of mixed chips must implement IMixable interface";

    MixableAChipMix() = default;
    // A copy gets no running logic.
    MixableAChipMix(const MixableAChipMix& o) : AChipMix(o) {}

    void Prepare(AChip* firstChip, AChip* secondChip) override;
    void OnKill() override;

protected:
    platform::Routine Destroying() override;

private:
    std::optional<platform::Routine> _logic;
    bool _failed = false;
};

}  // namespace game
