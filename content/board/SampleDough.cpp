/*
 * Builds the dough chip, the pot that spawns dough, the two foam effects and the dough goal, and
 * registers a builder for each. The chip is drawn from four quarter renderers, for which its art
 * component holds sets of pictures for sides, corners and middles. The goal refers to the chip's
 * template as its target, so the chip is registered first. Foam effects and goal are added only
 * where their names are still free, while the chip's name decides whether anything is done at all.
 */
#include "content/board/SampleDough.h"

#include <string>

#include "board/contents/Presentation.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Dough.h"
#include "board/contents/effects/CollectionEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/CollectionGoal.h"
#include "platform/content/Content.h"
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

// Used for both the appearing and the disappearing foam, as emission time and as particle
// lifetime.
constexpr float FoamLength = 0.3f;

Handle<GameObject> BuildDoughChip() {
    auto root = GameObject::Create(std::string(DoughChipName));
    auto chip = root->AddComponent<DoughChip>();
    chip->ShortName = "dough";
    chip->NativeAnimator = AddChipAnimator(root, "DoughChip", {{"Awake", 0.2f}});
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Destroying", "Dough_destroying"}};
    chip->Sound = sound;
    // No sprite is named here, unlike for the pot's icon below, so the picture is left to be
    // chosen from the eye and bubble sets.
    chip->_decorPrefab = Renderer(root, "Decor");
    chip->_eyes = Pictures("dough_eye_", 3);
    chip->_bubble = Pictures("dough_bubble_", 3);
    auto artNode = GameObject::Create("Art");
    artNode->transform()->SetParent(root->transform(), false);
    // The art component sits on a child node, and the quarters are made from that node too, so the
    // body can be handled apart from the decor.
    auto art = artNode->AddComponent<DoughMultislotArt>();
    art->_sidePart = Pictures("dough_side_", 4);
    art->_sidePartVerical = Pictures("dough_side_vertical_", 4);
    art->_outerAnglePart = Pictures("dough_outer_", 4);
    // Inner corners ask for 8 pictures where the other body parts ask for 4, so an index valid
    // here may be out of range in the other sets.
    art->_innerAnglePart = Pictures("dough_inner_", 8);
    art->_middlePart = Pictures("dough_middle_", 4);
    art->_middlePartNoGradient = Pictures("dough_inside_", 4);
    // The order sets the index: 0 is top right, 1 top left, 2 bottom left, 3 bottom right, which
    // runs counter-clockwise. Code that addresses a quarter by number depends on it.
    for (const char* quarter : {"TopRight", "TopLeft", "BottomLeft", "BottomRight"})
        art->_part.push_back(Renderer(artNode, quarter));
    chip->_art = art;
    return root;
}

// The pot rests in its idle state, and its animator has one trigger for showing that dough is
// made.
Handle<GameObject> BuildDoughSpawner() {
    auto root = GameObject::Create(std::string(DoughSpawnerName));
    auto pot = root->AddComponent<DoughSpawner>();
    pot->ShortName = "pot";
    Renderer(root, "Icon", "dough_pot");
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"CreateDough", "Dough_create"}};
    pot->Sound = sound;
    // Set before the controller is built, because the trigger parameter below takes its name from
    // this field. Reading it from there keeps the parameter and the name the pot fires identical.
    pot->ShowDoughTriggerName = "show";
    pot->PotAnimator = root->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = std::string(DoughSpawnerName);
    controller->AddState("Idle", 1.0f, true);
    controller->AddParameter(pot->ShowDoughTriggerName, platform::AnimatorControllerParameterType::Trigger);
    controller->defaultState = "Idle";
    // Handed over once the state, the trigger and the default are all in place.
    pot->PotAnimator->set_runtimeAnimatorController(controller);
    return root;
}

// The two foam effects differ only in class and name. Playing on creation is left at its default.
template <class Effect>
Handle<GameObject> BuildFoam(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto system = root->AddComponent<platform::ParticleSystem>();
    system->main.duration = FoamLength;
    system->main.startLifetime = FoamLength;
    system->main.loop = false;
    root->AddComponent<Effect>();
    return root;
}

Handle<GameObject> BuildDoughGoal() {
    auto root = GameObject::Create(std::string(DoughGoalName));
    auto goal = root->AddComponent<DoughGoal>();
    // Without a chip template the goal is still built, only with no target. The chip is stored
    // through its base class, so the goal isn't tied to DoughChip.
    if (Handle<GameObject> target = platform::Content::GetTemplate(DoughChipName))
        goal->target = target->GetComponent<ASlotContent>();
    goal->collectionEffect = GoalFlight();
    goal->counter = GoalCounter();
    return root;
}

}  // namespace

// If the chip is known, the whole call is skipped. Past that point the pot is registered without a
// check of its own.
void RegisterDoughTemplates() {
    if (platform::Content::Contains(DoughChipName)) return;
    platform::Content::RegisterTemplate(std::string(DoughChipName), &BuildDoughChip);
    platform::Content::RegisterTemplate(std::string(DoughSpawnerName), &BuildDoughSpawner);
    // The foam effects and the goal are checked one by one, so a template already registered under
    // such a name is kept and not replaced.
    if (!platform::Content::Contains(FoamAppearEffectName))
        platform::Content::RegisterTemplate(std::string(FoamAppearEffectName),
                                            [] { return BuildFoam<FoamAppearEffect>(FoamAppearEffectName); });
    if (!platform::Content::Contains(FoamDisappearEffectName))
        platform::Content::RegisterTemplate(std::string(FoamDisappearEffectName),
                                            [] { return BuildFoam<FoamDisappearEffect>(FoamDisappearEffectName); });
    if (!platform::Content::Contains(DoughGoalName))
        platform::Content::RegisterTemplate(std::string(DoughGoalName), &BuildDoughGoal);
}

// Lists all five names even if some of them were registered elsewhere, so the list doesn't tell
// who supplied a template.
const std::vector<std::string>& DoughTemplateNames() {
    static const std::vector<std::string> names = {std::string(DoughChipName), std::string(DoughSpawnerName),
                                                   std::string(FoamAppearEffectName),
                                                   std::string(FoamDisappearEffectName), std::string(DoughGoalName)};
    return names;
}

}  // namespace game::samples
