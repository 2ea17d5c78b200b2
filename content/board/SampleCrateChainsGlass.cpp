/*
 * Defines how the crate, its break effects, the chains and the glass are put together, and hands
 * those recipes to the content registry under fixed names. The builders share three helpers: one
 * adds the content class with its sounds and clips, one makes a state-machine animator, one makes
 * sleeping child particles. What gets registered is a function per name, so the objects come from
 * calls to the builders and not from the registration code itself. The name list must be kept in
 * step with the registrations by hand, as both spell out the same set.
 */
#include <string>
#include <utility>

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Chains.h"
#include "features/obstacles/CrateBlock.h"
#include "features/obstacles/Glass.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Sets both the crate's layer states, numbered 1 to 3, and its break effects, numbered 0 to 2.
constexpr int CrateLayers = 3;
constexpr float ParticleSeconds = 0.5f;

// Registration, the builder and the name list all get the name here, so they can't drift apart.
// Layer 0 gives "BoxColorBreakEffect0".
std::string CrateBreakEffectName(int layer) {
    return "BoxColorBreakEffect" + std::to_string(layer);
}

// The content with its sounds and its clip animations; the clips last as long as given.
template <class T>
Handle<T> AddContent(const Handle<GameObject>& root, std::initializer_list<const char*> sounds,
                     std::initializer_list<std::pair<const char*, float>> clips) {
    Handle<T> content = root->AddComponent<T>();
    auto sound = root->AddComponent<ContentSound>();
    // The clip is found by its short key, while the sound's own name is prefixed with the object's
    // name. The root must therefore be named before this helper runs.
    for (const char* name : sounds) sound->Clips.push_back({name, root->name() + "_" + name});
    root->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = root->AddComponent<ContentAnimator>();
    // An empty list is fine: the chains pass none and still get a ContentAnimator, just without
    // clips.
    for (auto [clipName, length] : clips)
        animator->Clips.push_back({clipName, platform::AnimationClip::Make(root->name() + "_" + clipName, length)});
    content->Sound = sound;
    content->Animator = animator;
    return content;
}

// The state-machine animator with one state per name, each a clip of the given length.
Handle<platform::Animator> AddStates(const Handle<GameObject>& root, const std::vector<std::string>& names,
                                     float length) {
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = root->name();
    // A name that occurs twice is added once, so callers may join lists that overlap.
    for (const std::string& name : names)
        if (controller->StateIndex(name) < 0) controller->AddState(name, length);
    auto animator = root->AddComponent<platform::Animator>();
    // Attached only once the controller holds its states, so the animator is never given a
    // half-filled one.
    animator->set_runtimeAnimatorController(controller);
    return animator;
}

// Particles the content plays in place, asleep until it plays them.
Handle<ParticleEffect> InnerParticles(const Handle<GameObject>& root, const std::string& name) {
    auto node = GameObject::Create(name);
    node->transform()->SetParent(root->transform(), false);
    auto effect = node->AddComponent<ParticleEffect>();
    auto system = node->AddComponent<platform::ParticleSystem>();
    system->main.duration = ParticleSeconds;
    system->main.startLifetime = ParticleSeconds;
    system->main.loop = false;
    system->main.playOnAwake = false;
    // Put to sleep last, after the system is set up. With playOnAwake off as well, waking the node
    // does not by itself start the particles.
    node->SetActive(false);
    return effect;
}

// The crate changes its look through named states and not through child pictures, so this builder
// adds no renderer.
Handle<GameObject> BuildCrate() {
    auto root = GameObject::Create(std::string(CrateName));
    auto crate = AddContent<CrateBlock>(root, {"LayerDown", "Destroying", "StackChanged", "Press", "Unpress"},
                                        {{"LayerDown", 0.3f}, {"Destroying", 0.4f}, {"Press", 0.2f}, {"Unpress", 0.2f}});
    crate->ShortName = "crate";
    // The broken state takes index 0, which makes the index equal the number of layers: the list
    // ends up as crate_broken, crate_1, crate_2, crate_3, and index 2 is crate_2. Inserting a name
    // in front would shift them all.
    crate->LayersNames = {"crate_broken"};
    for (int layer = 1; layer <= CrateLayers; ++layer) crate->LayersNames.push_back("crate_" + std::to_string(layer));
    // Has to follow the loop above, since a state is made for each name the list holds at this
    // moment.
    crate->TransitionAnimator = AddStates(root, crate->LayersNames, 0.5f);
    crate->_damage = 0;
    return root;
}

// Stands as a template of its own, unlike the particles inside the chains and glass. It is left
// awake and playOnAwake keeps its default.
Handle<GameObject> BuildCrateBreakEffect(int layer) {
    auto root = GameObject::Create(CrateBreakEffectName(layer));
    auto system = root->AddComponent<platform::ParticleSystem>();
    system->main.duration = ParticleSeconds;
    system->main.startLifetime = ParticleSeconds;
    system->main.loop = false;
    root->AddComponent<ParticleEffect>();
    return root;
}

// The four name lists hold two entries each, so the animator receives eight states. The lists stay
// on the component too, and the states are made from those very lists so that the names agree.
Handle<GameObject> BuildChains() {
    auto root = GameObject::Create(std::string(ChainsName));
    auto chains = AddContent<Chains>(root, {"LayerDown", "Destroying", "Press"}, {});
    chains->ShortName = "chains";
    chains->LayersNames = {"chains_idle_1", "chains_idle_2"};
    chains->DestroyNames = {"chains_break_0", "chains_break_1"};
    chains->BlinkNames = {"chains_blink_0", "chains_blink_1"};
    chains->ShakeNames = {"chains_shake_0", "chains_shake_1"};
    std::vector<std::string> states;
    // Walks over pointers to the component's own lists, which avoids copying them and keeps the
    // order idle, break, blink, shake.
    for (const auto* list : {&chains->LayersNames, &chains->DestroyNames, &chains->BlinkNames, &chains->ShakeNames})
        states.insert(states.end(), list->begin(), list->end());
    chains->TransitionAnimator = AddStates(root, states, 0.5f);
    // One effect per layer, pushed in layer order so that the index in the list is the layer
    // counted from 0.
    for (int layer = 0; layer < Chains::LayerCount; ++layer)
        chains->effects.push_back(InnerParticles(root, "ChainsEffect" + std::to_string(layer)));
    // The picture a goal's flight carries to its counter.
    auto art = GameObject::Create("Art");
    art->transform()->SetParent(root->transform(), false);
    art->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("chains");
    return root;
}

// Here a layer is a child picture, not an animator state: States[0] is glass_1 and States[1] is
// glass_2, while the effects are numbered from 0 like their index.
Handle<GameObject> BuildGlass() {
    auto root = GameObject::Create(std::string(GlassName));
    auto glass = AddContent<Glass>(root, {"LayerDown", "Destroying"}, {{"LayerDown", 0.3f}, {"Destroying", 0.3f}});
    glass->ShortName = "glass";
    for (int layer = 1; layer <= 2; ++layer) {
        auto picture = GameObject::Create("glass_" + std::to_string(layer));
        picture->transform()->SetParent(root->transform(), false);
        // The first layer's picture is also the one a goal's flight carries to its counter.
        picture->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named(picture->name());
        // The order of pushing is what ties a picture to its index, so the loop must keep counting
        // upwards.
        glass->States.push_back(picture);
    }
    for (int layer = 0; layer < 2; ++layer)
        glass->Effects.push_back(InnerParticles(root, "GlassEffect" + std::to_string(layer)));
    return root;
}

}  // namespace

// The crate's name stands for the whole group: if it is already registered, the call returns
// without touching the rest, so calling again is harmless.
void RegisterCrateChainsGlassTemplates() {
    if (platform::Content::Contains(CrateName)) return;
    platform::Content::RegisterTemplate(std::string(CrateName), &BuildCrate);
    // The layer is captured by value because the registered function outlives the loop variable.
    for (int layer = 0; layer < CrateLayers; ++layer)
        platform::Content::RegisterTemplate(CrateBreakEffectName(layer),
                                            [layer] { return BuildCrateBreakEffect(layer); });
    platform::Content::RegisterTemplate(std::string(ChainsName), &BuildChains);
    platform::Content::RegisterTemplate(std::string(GlassName), &BuildGlass);
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. It holds six names: the crate, its three break effects, the chains and the glass.
const std::vector<std::string>& CrateChainsGlassTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {std::string(CrateName)};
        for (int layer = 0; layer < CrateLayers; ++layer) all.push_back(CrateBreakEffectName(layer));
        all.push_back(std::string(ChainsName));
        all.push_back(std::string(GlassName));
        return all;
    }();
    return names;
}

}  // namespace game::samples
