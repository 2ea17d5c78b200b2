/*
 * Registers a single template whose builder creates a one-shot particle object carrying a
 * DoubleKiteEffect, and reports its name to callers.
 */
#include "content/board/SamplePreBoosters.h"

#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Designer value: how long the doubled airplanes are shown.
constexpr float DoubleKiteSeconds = 1.0f;

Handle<GameObject> BuildDoubleKiteEffect() {
    auto root = GameObject::Create(std::string(DoubleKiteEffectName));
    auto system = root->AddComponent<platform::ParticleSystem>();
    system->main.duration = DoubleKiteSeconds;
    // One constant feeds both the emission time and the particle lifetime, so changing it keeps
    // the two in step.
    system->main.startLifetime = DoubleKiteSeconds;
    system->main.loop = false;
    root->AddComponent<DoubleKiteEffect>();
    return root;
}

}  // namespace

void RegisterPreBoosterTemplates() {
    // Repeated calls stop here, so the builder is registered once.
    if (platform::Content::Contains(DoubleKiteEffectName)) return;
    platform::Content::RegisterTemplate(std::string(DoubleKiteEffectName), &BuildDoubleKiteEffect);
}

const std::vector<std::string>& PreBoosterTemplateNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {std::string(DoubleKiteEffectName)};
    return names;
}

}  // namespace game::samples
