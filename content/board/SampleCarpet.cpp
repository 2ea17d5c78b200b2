/*
 * Builds and registers the carpet, its roll, one crush effect for each roll layer and the goal.
 * CarpetRollLayers sets both the number of roll pictures and the number of crush effects, so the
 * two stay in step. CrushEffectName gives the effects' names wherever they are needed, in
 * building, registering and listing.
 */
#include "content/board/SampleCarpet.h"

#include "board/contents/Presentation.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Carpet.h"
#include "features/obstacles/CarpetGoal.h"
#include "features/obstacles/CarpetRoll.h"
#include "board/contents/effects/AnimationEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/TargetCounter.h"
#include "platform/content/Content.h"
#include "platform/render/Animation.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

constexpr float CarpetAwakeLength = 0.3f;
// Used by the k == 1 effect only; the particle effects do not take their length from here.
constexpr float CrushLength = 0.5f;

Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

Handle<GameObject> BuildCarpet() {
    auto root = GameObject::Create(std::string(CarpetName));
    auto carpet = root->AddComponent<Carpet>();
    carpet->ShortName = "carpet";
    root->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = root->AddComponent<ContentAnimator>();
    animator->Clips.push_back({"Awake", platform::AnimationClip::Make("Carpet_Awake", CarpetAwakeLength)});
    carpet->Animator = animator;
    carpet->main = Child(root, "Main");
    carpet->main->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("carpet");
    // Hidden from the start, unlike Main, so the carpet's picture shows without the effect.
    carpet->effect = Child(root, "Effect");
    carpet->effect->SetActive(false);
    carpet->layers = Child(root, "Layers");
    auto borders = Child(root, "Borders");
    AddBorderPieces(carpet->_borders, borders, "carpet_");
    return root;
}

Handle<GameObject> BuildCarpetRoll() {
    auto root = GameObject::Create(std::string(CarpetRollName));
    auto roll = root->AddComponent<CarpetRoll>();
    roll->ShortName = "roll";
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Destroying", "CarpetRoll_destroying"}};
    roll->Sound = sound;
    roll->NativeAnimator =
        AddChipAnimator(root, "CarpetRoll", {{"Awake", 0.3f}, {"Destroying", 0.3f}, {"roll_deformations", 0.25f}});
    auto art = Child(root, "Icon");
    roll->_rend = art->AddComponent<platform::SpriteRenderer>();
    // Layer numbers start at 1 and indexes at 0: carpet_roll_1 is at index 0 and carpet_roll_2 at
    // index 1. The roll first shows index 0.
    for (int layer = 1; layer <= CarpetRollLayers; ++layer)
        roll->_layers.push_back(platform::Sprite::Named("carpet_roll_" + std::to_string(layer)));
    roll->_rend->sprite = roll->_layers.front();
    // Both fields point at one renderer, so a change made through either shows in the other.
    roll->_mainRend = roll->_rend;
    return root;
}

std::string CrushEffectName(int k) {
    return "RugCrushEffect" + std::to_string(k);
}

// The final crush is an animation effect, the layer losses are particles.
Handle<GameObject> BuildCrushEffect(int k) {
    auto root = GameObject::Create(CrushEffectName(k));
    // k counts from 1: with two layers, k = 2 gives the particle effect and k = 1 the animated
    // one.
    if (k == 1) {
        root->AddComponent<platform::Animation>()->playAutomatically = false;
        auto animator = root->AddComponent<ContentAnimator>();
        // The key is AnimationEffect's own constant, so the clip is filed under the name that
        // class defines.
        animator->Clips.push_back(
            {AnimationEffect::clipName, platform::AnimationClip::Make("RugCrushEffect1_Effect", CrushLength)});
        root->AddComponent<AnimationEffect>();
    } else {
        root->AddComponent<ParticleEffect>();
    }
    return root;
}

Handle<GameObject> BuildCarpetGoal() {
    auto root = GameObject::Create(std::string(CarpetGoalName));
    auto goal = root->AddComponent<CarpetGoal>();
    goal->Counter = GoalCounter();
    return root;
}

}  // namespace

void RegisterCarpetTemplates() {
    if (platform::Content::Contains(CarpetName)) return;
    platform::Content::RegisterTemplate(std::string(CarpetName), &BuildCarpet);
    platform::Content::RegisterTemplate(std::string(CarpetRollName), &BuildCarpetRoll);
    // Each builder captures k by value, as it may run after the loop variable has gone; a
    // reference would dangle.
    for (int k = 1; k <= CarpetRollLayers; ++k)
        platform::Content::RegisterTemplate(CrushEffectName(k), [k] { return BuildCrushEffect(k); });
    platform::Content::RegisterTemplate(std::string(CarpetGoalName), &BuildCarpetGoal);
}

// The lambda fills the list once, in registration order: Carpet, CarpetRoll, RugCrushEffect1,
// RugCrushEffect2, CarpetGoal. A template added to the registration has to be added here too.
const std::vector<std::string>& CarpetTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {std::string(CarpetName), std::string(CarpetRollName)};
        for (int k = 1; k <= CarpetRollLayers; ++k) all.push_back(CrushEffectName(k));
        all.push_back(std::string(CarpetGoalName));
        return all;
    }();
    return names;
}

}  // namespace game::samples
