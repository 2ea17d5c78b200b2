#pragma once
// Particle bursts: the effect is complete when its longest particle system has run its
// duration and its particles' lifetime, at the effect's own simulation speed.

#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/effects/AEffect.h"
#include "platform/base/Event.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class ParticleSystem;
class SpriteRenderer;
class Sprite;
}  // namespace platform

namespace game {

class Repainter;
class Slot;

class ParticleEffect : public AEffect, public ISounded {
public:
    // The active systems of the object and its children, gathered when the template is checked.
    std::vector<platform::Handle<platform::ParticleSystem>> _particleSystems;
    float _simulationSpeed = 1.0f;
    // Engine time at which the effect is complete.
    float _deathTime = 0.0f;
    platform::Handle<game::Repainter> Repainter;

    void OnAdditionalValidate() override;
    void OnKill() override;
    bool IsComplete() override;
    // Forwarded to the repainter; nothing without one.
    void Repaint(ItemColor color) override;
    void Clear();
    std::vector<std::string> GetSoundNames() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Launch() override;

private:
    void GatherSystems();
};

// A strike drawn from the effect to a slot.
class LightningStrikeEffect : public ParticleEffect {
public:
    platform::Handle<platform::ParticleSystem> _strike;
    // Stretches the strike over the distance to the slot and turns it towards it.
    void SetTarget(Slot* slot);
    void OnRemap(platform::ObjectRemap& remap) override;
};

// A merge tool's picture that swells where the tool was applied.
class ToolAppliedEffect : public ParticleEffect {
public:
    platform::Handle<platform::SpriteRenderer> _spriteRenderer;
    platform::Vector3 _startScale = platform::Vector3::one();
    platform::Vector3 _endScale = platform::Vector3::one();
    float _scaleTime = 0.35f;

    void SetSprite(platform::Ref<platform::Sprite> sprite);
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Launch() override;
};

// A pre-level booster flying in; whoever waits for it listens to Arrived.
class AbstractPreboosterEffect : public ParticleEffect {
public:
    platform::Event<> Arrived;

    AbstractPreboosterEffect();
    // Called by the flight's clip when it reaches the slot.
    void Arrive();
    void OnKill() override;
};

class PreboosterBombEffect : public AbstractPreboosterEffect {};
class PreboosterKiteEffect : public AbstractPreboosterEffect {};

// Kinds by which callers ask the pool for a template.
class BombEmitEffect : public ParticleEffect {};
class BubbleBurstEffect : public ParticleEffect {};
class FoamAppearEffect : public ParticleEffect {};
class FoamDisappearEffect : public ParticleEffect {};
class AirplaneStartExplosion : public ParticleEffect {};
class DoubleKiteEffect : public ParticleEffect {};

}  // namespace game
