/*
 * Starts the gathered particle systems together and works out in advance the time at which the
 * longest of them ends; IsComplete merely compares the clock with it. The subclasses add a strike
 * stretched to a slot, a picture that scales up or down, and an arrival event raised from an
 * animation clip. Their OnKill overrides also end what they added, so that nothing carries over
 * into the next use.
 */
#include "board/contents/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/contents/Presentation.h"
#include "board/slots/Slot.h"
#include "board/contents/effects/Repainter.h"
#include "platform/loop/Time.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

void ParticleEffect::GatherSystems() {
    _particleSystems.clear();
    for (const platform::Handle<platform::ParticleSystem>& system :
         gameObject()->GetComponentsInChildren<platform::ParticleSystem>(true))
        if (system->gameObject()->activeSelf()) _particleSystems.push_back(system);
}

void ParticleEffect::OnAdditionalValidate() {
    AEffect::OnAdditionalValidate();
    GatherSystems();
}

void ParticleEffect::OnRemap(platform::ObjectRemap& remap) {
    AEffect::OnRemap(remap);
    // A copy must drive its own systems; without the remap its list would still point at those of
    // the object it was copied from.
    for (platform::Handle<platform::ParticleSystem>& system : _particleSystems) remap.Remap(system);
    remap.Remap(Repainter);
}

void ParticleEffect::Launch() {
    if (sound) sound->Play("Destroying");
    if (_particleSystems.empty()) GatherSystems();
    // One seed is drawn per launch and given to every system that is not yet playing, so they
    // share the same random sequence.
    const auto seed = static_cast<uint32_t>(platform::EngineRandom::Range(std::numeric_limits<int32_t>::min(),
                                                                          std::numeric_limits<int32_t>::max()));
    float longest = 0.0f;
    for (const platform::Handle<platform::ParticleSystem>& system : _particleSystems) {
        if (!system) continue;
        // A system that is already playing keeps its seed and is not restarted, but still counts
        // towards the longest time.
        if (!system->isPlaying()) {
            system->useAutoRandomSeed = false;
            system->randomSeed = seed;
            system->Play();
        }
        longest = std::max(longest, system->main.duration + system->main.startLifetime);
        if (_simulationSpeed != 1.0f) system->main.simulationSpeed *= _simulationSpeed;
    }
    // A speed that is not above zero would keep the effect for ever.
    const float speed = _simulationSpeed > 0.0f ? _simulationSpeed : 1.0f;
    // Systems of 1 + 0.5 and 2 + 0.3 seconds give a longest time of 2.3; at speed 2 the effect is
    // complete 1.15 seconds from now.
    _deathTime = platform::Time::time() + longest / speed;
}

bool ParticleEffect::IsComplete() {
    return platform::Time::time() >= _deathTime;
}

void ParticleEffect::Repaint(ItemColor color) {
    LastColor = color;
    if (Repainter) Repainter->Repaint(color);
}

void ParticleEffect::OnKill() {
    AEffect::OnKill();
    isStarted = false;
    _deathTime = 0.0f;
}

void ParticleEffect::Clear() {
    for (const platform::Handle<platform::ParticleSystem>& system : _particleSystems)
        if (system) system->Clear();
}

std::vector<std::string> ParticleEffect::GetSoundNames() {
    return {"Destroying"};
}

void LightningStrikeEffect::SetTarget(Slot* slot) {
    if (!slot || !_strike) return;
    const platform::Vector3 from = transform()->position();
    const platform::Vector3 to = slot->transform()->position();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Distance and angle are taken in the x-y plane, z being ignored. A slot 2 units straight
    // above gives length 2 and an angle of pi/2, in radians.
    _strike->sizeOverLifetime.xMultiplier = std::sqrt(dx * dx + dy * dy);
    _strike->main.startRotationZ = std::atan2(dy, dx);
}

void LightningStrikeEffect::OnRemap(platform::ObjectRemap& remap) {
    ParticleEffect::OnRemap(remap);
    remap.Remap(_strike);
}

void ToolAppliedEffect::SetSprite(platform::Ref<platform::Sprite> sprite) {
    if (_spriteRenderer) _spriteRenderer->sprite = std::move(sprite);
}

void ToolAppliedEffect::Launch() {
    ParticleEffect::Launch();
    if (!_spriteRenderer) return;
    // OnKill stops the tween wherever it has got to, so each launch has to set the start scale
    // again.
    _spriteRenderer->transform()->set_localScale(_startScale);
    platform::DOScale(*_spriteRenderer->transform(), _endScale, _scaleTime);
}

void ToolAppliedEffect::OnKill() {
    ParticleEffect::OnKill();
    // The tween is not kept in a field, so it is stopped through the transform it acts on.
    if (_spriteRenderer) platform::DOKill(*_spriteRenderer->transform());
}

void ToolAppliedEffect::OnRemap(platform::ObjectRemap& remap) {
    ParticleEffect::OnRemap(remap);
    remap.Remap(_spriteRenderer);
}

AbstractPreboosterEffect::AbstractPreboosterEffect() {
    // The flight's clip calls this by name; the method table is code, registered once.
    static const bool registered = [] {
        platform::Messages::Register("Arrive", &AbstractPreboosterEffect::Arrive);
        return true;
    }();
    (void)registered;
}

void AbstractPreboosterEffect::Arrive() {
    if (Arrived.Count() > 0) Arrived.Invoke();
}

void AbstractPreboosterEffect::OnKill() {
    // Listeners belong to one flight; left in place, they would be called again when the pooled
    // object arrives the next time.
    Arrived.Clear();
    ParticleEffect::OnKill();
}

}  // namespace game
