/*
 * Puts together three templates in code and registers them under their names. BuildBox does nearly
 * all of the work, filling the box's lists of pictures, break effects and trails by index, while
 * the extension is a bare component. BuildGoal looks the box up by its registered name, which is
 * why registration has a fixed order.
 */
#include "content/board/SampleBoxBlock.h"

#include "board/contents/Presentation.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/BoxBlock.h"
#include "board/contents/effects/CollectionEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/CollectionGoal.h"
#include "platform/content/Content.h"
#include "platform/render/Animation.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> Child(const Handle<GameObject>& parent, const std::string& name) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The system is set to loop and to play on awake, so the node is switched off to keep the trail
// from running on a box at rest.
Handle<platform::ParticleSystem> Trail(const Handle<GameObject>& root, int index) {
    auto node = Child(root, "Trail" + std::to_string(index));
    auto system = node->AddComponent<platform::ParticleSystem>();
    system->main.duration = 0.5f;
    system->main.startLifetime = 0.2f;
    system->main.loop = true;
    system->main.playOnAwake = true;
    node->SetActive(false);
    return system;
}

Handle<GameObject> BuildBox() {
    auto root = GameObject::Create(std::string(BoxBlockName));
    auto box = root->AddComponent<BoxBlock>();
    box->ShortName = "box";
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Destroying", "BoxBlock_destroying"}};
    box->Sound = sound;
    root->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = root->AddComponent<ContentAnimator>();
    animator->Clips.push_back({"LayerDown", platform::AnimationClip::Make("BoxBlock_LayerDown", 0.3f)});
    box->Animator = animator;
    box->_boxClosedRend = Child(root, "Closed")->AddComponent<platform::SpriteRenderer>();
    // Pictures are named from 1 but stored from 0, so layer 3 has "box_block_3" at index 2.
    for (int layer = 1; layer <= BoxBlock::MaxLayers; ++layer)
        box->_layeredIcons.push_back(platform::Sprite::Named("box_block_" + std::to_string(layer)));
    // The box starts with the one-layer picture; front() needs MaxLayers to be at least 1.
    box->_boxClosedRend->sprite = box->_layeredIcons.front();
    // This loop starts at 0 and includes MaxLayers, so there is one effect more than there are
    // pictures: with six layers, LayerEffect0 to LayerEffect6. Here the number in the name equals
    // the index.
    for (int element = 0; element <= BoxBlock::MaxLayers; ++element)
        box->_effects.push_back(HiddenParticles(root, "LayerEffect" + std::to_string(element)));
    for (int trail = 0; trail < BoxBlockTrails; ++trail) box->_flyEffectsPool.push_back(Trail(root, trail));
    return root;
}

Handle<GameObject> BuildExtension() {
    auto root = GameObject::Create(std::string(BoxBlockExtensionName));
    root->AddComponent<BoxBlockExtension>();
    return root;
}

Handle<GameObject> BuildGoal() {
    auto root = GameObject::Create(std::string(BoxBlockGoalName));
    auto goal = root->AddComponent<BoxBlockGoal>();
    // If the box template cannot be found the goal is still built, with its target left unset. The
    // target is a component of the template itself, not of a box on the board.
    if (Handle<GameObject> target = platform::Content::GetTemplate(BoxBlockName))
        goal->target = target->GetComponent<ASlotContent>();
    goal->collectionEffect = GoalFlight();
    goal->counter = GoalCounter();
    return root;
}

}  // namespace

void RegisterBoxBlockTemplates() {
    // The box's name stands for all three: once it is registered, a further call does nothing.
    if (platform::Content::Contains(BoxBlockName)) return;
    // The box before the goal: the goal reads it.
    platform::Content::RegisterTemplate(std::string(BoxBlockName), &BuildBox);
    platform::Content::RegisterTemplate(std::string(BoxBlockExtensionName), &BuildExtension);
    platform::Content::RegisterTemplate(std::string(BoxBlockGoalName), &BuildGoal);
}

const std::vector<std::string>& BoxBlockTemplateNames() {
    static const std::vector<std::string> names = {std::string(BoxBlockName), std::string(BoxBlockExtensionName),
                                                   std::string(BoxBlockGoalName)};
    return names;
}

}  // namespace game::samples
