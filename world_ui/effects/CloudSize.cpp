/*
 * Records each particle system's emission constants by object name at start, then sets the live
 * rates from those records on every physics step, so width and height can change at any time.
 */
#include "world_ui/effects/CloudSize.h"

#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"

namespace game {

void CloudSize::Start() {
    particles = gameObject()->GetComponentsInChildren<platform::ParticleSystem>(true);
    for (const auto& system : particles) {
        if (!system->shape.enabled) continue;
        const std::string& name = system->gameObject()->name();
        // Systems with the same name share one entry, the last recorded.
        scaleMap[name] = {system->shape.scale.x, system->shape.scale.y};
        const auto& rate = system->emission.rateOverTime;
        rateOverTimeMap[name] = {rate.constantMin, rate.constantMax};
    }
}

void CloudSize::FixedUpdate() {
    for (const auto& system : particles) {
        // A system destroyed since start has nothing left to scale.
        if (!system || !system->shape.enabled) continue;
        const std::string& name = system->gameObject()->name();
        if (!scaleMap.ContainsKey(name)) continue;
        // Taken from the record, not the live rate, so steps do not compound: 2 to 4 with width
        // 1.5 and height 2 gives 3 to 8 every time.
        const platform::Vector2 rate = rateOverTimeMap.At(name);
        system->emission.rateOverTime = {rate.x * width, rate.y * height};
    }
}

void CloudSize::OnDestroy() {
    rateOverTimeMap.Clear();
    scaleMap.Clear();
}

}  // namespace game
