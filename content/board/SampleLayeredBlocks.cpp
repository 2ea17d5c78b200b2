/*
 * Builds the wooden box and the lock, two obstacles whose look changes by layer, and the lock's
 * destroy effects. State names are made from the root's name and a layer number, stored in the
 * block and given to its animator from the same lists, so what the block asks for exists in the
 * controller. Layers are numbered from 1 while the lists start at index 0, which matters when the
 * two are matched. The lock's layer count comes from LockBlock, the box's from a constant here.
 */
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/LockBlock.h"
#include "features/obstacles/WoodenBox.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Three layers give three idle states, but four destroying states and four particle effects, since
// the final break is counted too.
constexpr int BoxLayers = 3;

// The sounds every layered block plays, under clip ids made from the template name.
Handle<ContentSound> Sounds(const Handle<GameObject>& root) {
    auto sound = root->AddComponent<ContentSound>();
    // The prefix is read from the root's name, so the root must be named before this call. A root
    // named "Box" would get "Box_Awake", "Box_Press" and so on.
    const std::string prefix = root->name() + "_";
    for (const char* name : {"Awake", "Press", "Unpress", "LayerDown", "Destroying"})
        sound->Clips.push_back({name, prefix + name});
    return sound;
}

// An engine animator whose controller holds the named states, each with a short clip, and the
// named triggers.
Handle<platform::Animator> Animator(const Handle<GameObject>& node, const std::vector<std::string>& states,
                                    std::initializer_list<const char*> triggers = {}) {
    auto animator = node->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = node->name();
    // Every state lasts 0.3 s, whatever its name.
    for (const std::string& state : states) controller->AddState(state, 0.3f);
    for (const char* trigger : triggers)
        controller->AddParameter(trigger, platform::AnimatorControllerParameterType::Trigger);
    animator->set_runtimeAnimatorController(controller);
    return animator;
}

// Break particles under the box, inactive until played, that run for half a second.
Handle<GameObject> BuildWoodenBox() {
    auto root = GameObject::Create(std::string(WoodenBoxName));
    auto box = root->AddComponent<WoodenBox>();
    box->ShortName = "wood";
    box->Sound = Sounds(root);
    const std::string prefix = root->name() + "_";
    // The break goes in first, at index 0, so that in this list "down_1" to "down_3" sit at the
    // index equal to their layer. In _layerNames there is no such entry, and "idle_1" is at index
    // 0.
    box->_desrtoyingNames.push_back(prefix + "break");
    for (int layer = 1; layer <= BoxLayers; ++layer) {
        box->_layerNames.push_back(prefix + "idle_" + std::to_string(layer));
        box->_desrtoyingNames.push_back(prefix + "down_" + std::to_string(layer));
    }
    // A copy, so that adding the destroying names does not lengthen the box's own list. The
    // animator ends up with 3 + 4 = 7 states.
    std::vector<std::string> states = box->_layerNames;
    states.insert(states.end(), box->_desrtoyingNames.begin(), box->_desrtoyingNames.end());
    auto native = root->AddComponent<NativeContentAnimator>();
    // The content base fires these on the native animator.
    native->animator = Animator(root, states, {"Awake", "Press", "Unpress"});
    box->NativeAnimator = native;
    auto art = GameObject::Create("Icon");
    art->transform()->SetParent(root->transform(), false);
    box->_icon = art->AddComponent<platform::SpriteRenderer>();
    box->_icon->sprite = platform::Sprite::Named("wooden_box");
    // The bound is inclusive: elements 0 to 3 make four effects, as many as there are destroying
    // names, with 0 in the place of the final break.
    for (int element = 0; element <= BoxLayers; ++element)
        box->_destroyEffects.push_back(HiddenParticles(root, "BreakParticles" + std::to_string(element)));
    return root;
}

// The lock's layers are played by an animator on a child node, not on the root, and it is given no
// triggers.
Handle<GameObject> BuildLock() {
    auto root = GameObject::Create(std::string(LockName));
    auto lock = root->AddComponent<LockBlock>();
    lock->ShortName = "lock";
    lock->Sound = Sounds(root);
    // Index 0 holds the name for layer 1, so layer n is found at n - 1.
    for (int layer = 1; layer <= LockBlock::LayerCount; ++layer)
        lock->LayersNames.push_back(root->name() + "_" + std::to_string(layer));
    auto transition = GameObject::Create("Transition");
    transition->transform()->SetParent(root->transform(), false);
    lock->TransitionAnimator = Animator(transition, lock->LayersNames);
    lock->ice_1 = GameObject::Create("ice_1");
    // The ice hangs under the node with the animator, so it follows whatever moves or hides that
    // node.
    lock->ice_1->transform()->SetParent(transition->transform(), false);
    lock->ice_1->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("lock_ice_1");
    return root;
}

// The stem belongs to LockBlock, so the names registered here keep matching if it changes there.
std::string LockEffectName(int layer) {
    return LockBlock::DestroyEffectStem + std::to_string(layer);
}

Handle<GameObject> BuildLockEffect(int layer) {
    auto root = GameObject::Create(LockEffectName(layer));
    root->AddComponent<ParticleEffect>();
    return root;
}

}  // namespace

void RegisterLayeredBlockTemplates() {
    // The box's name guards the whole set, the lock and its effects included.
    if (platform::Content::Contains(WoodenBoxName)) return;
    platform::Content::RegisterTemplate(std::string(WoodenBoxName), &BuildWoodenBox);
    platform::Content::RegisterTemplate(std::string(LockName), &BuildLock);
    // Each builder keeps its own copy of the layer number, which it needs after the loop has
    // ended.
    for (int layer = 1; layer <= LockBlock::LayerCount; ++layer)
        platform::Content::RegisterTemplate(LockEffectName(layer),
                                            [layer] { return BuildLockEffect(layer); });
}

// Uses the same layer count and name function as the registration, so the list follows a change of
// LayerCount. It is built once, on the first call.
const std::vector<std::string>& LayeredBlockTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {std::string(WoodenBoxName), std::string(LockName)};
        for (int layer = 1; layer <= LockBlock::LayerCount; ++layer) all.push_back(LockEffectName(layer));
        return all;
    }();
    return names;
}

}  // namespace game::samples
