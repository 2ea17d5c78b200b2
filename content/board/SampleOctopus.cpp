/*
 * Builds and registers the one octopus template: the block, its sounds, its icon and an animator
 * controller made in code. The controller has a looping idle, a state for each of eight fuzes and
 * a launch, but no transitions between them, so fuze and launch states have to be played by name.
 */
#include "content/board/SampleOctopus.h"

#include "board/contents/Presentation.h"
#include "match3/goals/Octopus.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

constexpr float FuzeBurnLength = 0.4f;
// Longer than the pause before the field explosion, so the octopus is still up when it goes off.
constexpr float LaunchLength = 1.5f;

Handle<GameObject> BuildOctopus() {
    auto root = GameObject::Create(std::string(OctopusName));
    auto octopus = root->AddComponent<Octopus>();
    octopus->ShortName = "octopus";

    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Awake", "Octopus_awake"}, {"Press", "Octopus_press"}, {"Unpress", "Octopus_unpress"}};
    octopus->Sound = sound;

    // One state per fuze, its burning, on the layer of the fuze's digit; then the launch.
    auto native = root->AddComponent<NativeContentAnimator>();
    native->animator = root->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = std::string(OctopusName);
    controller->AddState("Idle", 1.0f, true);
    // Fuzes count from 1 to 8, not from 0. The names come from Octopus::FuzeName and
    // Octopus::LaunchState, so the states here and the names the component offers cannot drift
    // apart.
    for (int n = 1; n <= 8; ++n) controller->AddState(Octopus::FuzeName(n), FuzeBurnLength);
    controller->AddState(std::string(Octopus::LaunchState), LaunchLength);
    // These triggers get a parameter but no state or transition, so setting one leaves the current
    // state as it is. The sounds above use the same three names.
    for (const char* trigger : {"Awake", "Press", "Unpress"})
        controller->AddParameter(trigger, platform::AnimatorControllerParameterType::Trigger);
    controller->defaultState = "Idle";
    native->animator->set_runtimeAnimatorController(controller);
    octopus->NativeAnimator = native;

    // The picture sits on a child of its own, and the component keeps its renderer.
    auto art = GameObject::Create("Icon");
    art->transform()->SetParent(root->transform(), false);
    octopus->_icon = art->AddComponent<platform::SpriteRenderer>();
    octopus->_icon->sprite = platform::Sprite::Named("octopus");
    return root;
}

}  // namespace

void RegisterOctopusTemplates() {
    if (platform::Content::Contains(OctopusName)) return;
    platform::Content::RegisterTemplate(std::string(OctopusName), &BuildOctopus);
}

const std::vector<std::string>& OctopusTemplateNames() {
    static const std::vector<std::string> names = {std::string(OctopusName)};
    return names;
}

}  // namespace game::samples
