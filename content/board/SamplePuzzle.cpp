/*
 * Builds two templates in code: a looping beam with a glow, and the effect object with its tuning
 * values, a start point and a hidden whole-field visual. The builders wire every component into
 * the fields of LaserBehaviour and PuzzleEffect, so those two components reach their parts through
 * handles. The register function publishes both builders, and the name list follows the same
 * order.
 */
#include "content/board/SamplePuzzle.h"

#include "board/contents/Presentation.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleParts.h"
#include "board/contents/effects/AnimationEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The system neither starts nor ends by itself: playOnAwake is off and loop is on. The returned
// handle lets the caller keep it for later control.
Handle<platform::ParticleSystem> AddBeamSystem(const Handle<GameObject>& object, float duration) {
    auto system = object->AddComponent<platform::ParticleSystem>();
    system->main.duration = duration;
    system->main.startLifetime = 0.3f;
    system->main.loop = true;
    system->main.playOnAwake = false;
    return system;
}

// A beam with a glow that follows it; both take the riddle's colour.
Handle<GameObject> BuildLaserPart() {
    auto root = GameObject::Create(std::string(LaserPartName));
    auto part = root->AddComponent<LaserBehaviour>();
    part->butterflySystem = AddBeamSystem(root, 1.0f);
    auto glow = GameObject::Create("Glow");
    glow->transform()->SetParent(root->transform(), false);
    // The glow's system goes in this list while the root's sits in butterflySystem, so code that
    // recolours or stops the beam has to handle both.
    part->_subsytems.push_back(AddBeamSystem(glow, 1.0f));
    return root;
}

Handle<GameObject> BuildPuzzleEffect() {
    auto root = GameObject::Create(std::string(PuzzleEffectName));
    auto effect = root->AddComponent<PuzzleEffect>();
    effect->FlySpeed = PuzzleFlySpeed;
    effect->WaitTimeAfterAllCreated = PuzzleWaitTimeAfterAllCreated;
    effect->_delayBetweenAllDestroyLines = PuzzleDelayBetweenAllDestroyLines;
    effect->butterflyExplosionName = "ButterflyExplosion";

    auto start = GameObject::Create("Root");
    start->transform()->SetParent(root->transform(), false);
    effect->Root = start->transform();

    // The whole-field visual waits inactive until the effect plays it.
    auto visual = GameObject::Create("DestroyAllField");
    visual->transform()->SetParent(root->transform(), false);
    // Automatic play is off, so activating the visual does not by itself start the animation.
    visual->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = visual->AddComponent<ContentAnimator>();
    // The key is the constant that AnimationEffect itself declares, while "DestroyAllField_Effect"
    // is only the clip's own name.
    animator->Clips.push_back(
        {AnimationEffect::clipName,
         platform::AnimationClip::Make("DestroyAllField_Effect", DestroyAllFieldLength)});
    effect->destroyAllField = visual->AddComponent<AnimationEffect>();
    visual->SetActive(false);
    return root;
}

}  // namespace

void RegisterPuzzleTemplates() {
    // The name checked is the one registered last below, so once this function has registered it,
    // the beam is registered too.
    if (platform::Content::Contains(PuzzleEffectName)) return;
    platform::Content::RegisterTemplate(std::string(LaserPartName), &BuildLaserPart);
    platform::Content::RegisterTemplate(std::string(PuzzleEffectName), &BuildPuzzleEffect);
}

const std::vector<std::string>& PuzzleTemplateNames() {
    static const std::vector<std::string> names = {std::string(LaserPartName), std::string(PuzzleEffectName)};
    return names;
}

}  // namespace game::samples
