/*
 * Each template here is a function that assembles a tree of nodes and components in code and
 * returns its root; registration hands these functions to the content registry by name. One
 * builder serves the ground effects of four layers, and one function template serves both goals.
 * The goals take their flight and counter from the templates of SampleGoals.cpp, so those must be
 * registered before a goal is built, or its two handles are empty. The name list repeats the
 * registered set and has to change with it.
 */
#include "content/board/SampleGoalItems.h"

#include <string>

#include "board/contents/Presentation.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/effects/CollectionEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/EscapeChip.h"
#include "match3/goals/EscapistGoal.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "match3/goals/MagicHat.h"
#include "match3/goals/MagicHatGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/content/Content.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Registration and the name list both count layers from 1 up to and including this number, so
// changing it keeps the two in step.
constexpr int GroundEffects = 4;
// Designer value: the candy leaves the hat as its animation opens it.
constexpr float HatCollectDelay = 0.25f;

Handle<GameObject> BuildEscapeChip() {
    auto root = GameObject::Create(std::string(EscapeChipName));
    auto chip = root->AddComponent<EscapeChip>();
    chip->ShortName = "escape";
    chip->NativeAnimator = AddChipAnimator(root, "EscapeChip", {{"Awake", 0.2f}});
    chip->_layerColors = {platform::Color{0.80f, 0.65f, 0.45f, 1.0f}, platform::Color{0.65f, 0.50f, 0.30f, 1.0f},
                          platform::Color{0.50f, 0.35f, 0.20f, 1.0f}};
    chip->_layerSprites = Pictures("escape_decor_", 2);
    chip->_topBorderDecorSprites = Pictures("escape_border_", 6);
    chip->_topBorderDecor = {Renderer(root, "TopBorderLeft"), Renderer(root, "TopBorderRight")};
    chip->_layerDecor = Renderer(root, "LayerDecor");
    auto artNode = GameObject::Create("Art");
    artNode->transform()->SetParent(root->transform(), false);
    auto art = artNode->AddComponent<EscapeChipMultislotArt>();
    art->_sidePart = Pictures("escape_side_", 4);
    art->_sidePartVerical = Pictures("escape_side_vertical_", 4);
    art->_outerAnglePart = Pictures("escape_outer_", 4);
    art->_innerAnglePart = Pictures("escape_inner_", 8);
    art->_middlePart = Pictures("escape_middle_", 4);
    art->_middlePartNoGradient = Pictures("escape_inside_", 4);
    // The push order fixes each quarter's index in _part: 0 is top right, 1 top left, 2 bottom
    // left and 3 bottom right, which runs counter-clockwise. Reordering the names would move the
    // art pieces to other corners.
    for (const char* quarter : {"TopRight", "TopLeft", "BottomLeft", "BottomRight"})
        art->_part.push_back(Renderer(artNode, quarter));
    chip->_art = art;
    return root;
}

Handle<GameObject> BuildEscapist() {
    auto root = GameObject::Create(std::string(EscapistName));
    auto escapist = root->AddComponent<Escapist>();
    escapist->_icon = Renderer(root, "Icon");
    escapist->_layerSprites = Pictures("escapist_", 3);
    return root;
}

// The registry key, the object's name and the name list all come from this function, so they
// cannot drift apart. Layer 1 gives "GroundDestroing1"; the spelling is part of the key.
std::string GroundEffectName(int layer) {
    return "GroundDestroing" + std::to_string(layer);
}

Handle<GameObject> BuildGroundEffect(int layer) {
    auto root = GameObject::Create(GroundEffectName(layer));
    auto system = root->AddComponent<platform::ParticleSystem>();
    // A single burst: emission stops after 0.3 s and a particle lives 0.2 s, so the last ones are
    // gone at about 0.5 s.
    system->main.duration = 0.3f;
    system->main.startLifetime = 0.2f;
    system->main.loop = false;
    root->AddComponent<ParticleEffect>();
    return root;
}

Handle<GameObject> BuildMagicHat() {
    auto root = GameObject::Create(std::string(MagicHatName));
    auto hat = root->AddComponent<MagicHat>();
    hat->ShortName = "hat";
    Renderer(root, "Icon", "magic_hat");
    auto candyNode = GameObject::Create("Candy");
    candyNode->transform()->SetParent(root->transform(), false);
    auto candy = candyNode->AddComponent<MagicCandy>();
    candy->_rend = candyNode->AddComponent<platform::SpriteRenderer>();
    candy->_colors = Pictures("magic_candy_", 4);
    hat->_candy = candy;
    auto anim = root->AddComponent<platform::Animation>();
    // The second argument is the key the clip is played by, the first the clip's own name; they
    // are kept equal. The clip lasts 0.5 s, so HatCollectDelay of 0.25 s falls at its middle.
    anim->AddClip(platform::AnimationClip::Make("Anim_avtomat", 0.5f), "Anim_avtomat");
    hat->_anim = anim;
    hat->_collectDelay = HatCollectDelay;
    auto effectNode = GameObject::Create("CollectEffect");
    effectNode->transform()->SetParent(root->transform(), false);
    auto system = effectNode->AddComponent<platform::ParticleSystem>();
    system->main.duration = 0.3f;
    system->main.loop = false;
    system->main.playOnAwake = false;
    hat->_collectEffect = effectNode->AddComponent<ParticleEffect>();
    // The node is switched off only after its effect is stored in the hat, and playOnAwake is off
    // too, so building the hat starts no burst.
    effectNode->SetActive(false);
    return root;
}

// Works for a goal type with collectionEffect and counter members. Unlike the goals in
// SampleGoals.cpp, these get no target template here. Both handles point at components of the
// shared templates, so writing through them would affect the other goals as well.
template <class Goal>
Handle<GameObject> BuildItemGoal(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto goal = root->AddComponent<Goal>();
    goal->collectionEffect = GoalFlight();
    goal->counter = GoalCounter();
    return root;
}

}  // namespace

void RegisterGoalItemTemplates() {
    // One name stands for the whole set: once the escape chip is registered, a repeated call
    // returns without registering anything twice.
    if (platform::Content::Contains(EscapeChipName)) return;
    platform::Content::RegisterTemplate(std::string(EscapeChipName), &BuildEscapeChip);
    platform::Content::RegisterTemplate(std::string(EscapistName), &BuildEscapist);
    // The layer is captured by value because the builder can run after the loop variable is gone.
    for (int layer = 1; layer <= GroundEffects; ++layer)
        platform::Content::RegisterTemplate(GroundEffectName(layer), [layer] { return BuildGroundEffect(layer); });
    platform::Content::RegisterTemplate(std::string(MagicHatName), &BuildMagicHat);
    platform::Content::RegisterTemplate(std::string(EscapistGoalName),
                                        [] { return BuildItemGoal<EscapistGoal>(EscapistGoalName); });
    platform::Content::RegisterTemplate(std::string(MagicHatGoalName),
                                        [] { return BuildItemGoal<MagicHatGoal>(MagicHatGoalName); });
}

// The list is filled on the first call and lives until the program ends, so callers may keep the
// reference. It holds five fixed names followed by the four ground effects.
const std::vector<std::string>& GoalItemTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {std::string(EscapeChipName), std::string(EscapistName),
                                        std::string(MagicHatName), std::string(EscapistGoalName),
                                        std::string(MagicHatGoalName)};
        for (int layer = 1; layer <= GroundEffects; ++layer) all.push_back(GroundEffectName(layer));
        return all;
    }();
    return names;
}

}  // namespace game::samples
