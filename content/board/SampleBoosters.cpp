/*
 * Registers a builder for the glove booster's template and lists its name. BuildGlove assembles
 * the booster, its sounds and its two hidden helpers, the hand and the tutorial finger, and stores
 * handles to them in the booster's fields.
 */
#include "content/board/SampleBoosters.h"

#include "board/contents/Presentation.h"
#include "features/boosters/GloveBooster.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The hand's clip: idle, and "release" when it lets the chips go.
Handle<platform::Animator> BuildHand(const Handle<GameObject>& root) {
    auto hand = GameObject::Create("Hand");
    hand->transform()->SetParent(root->transform(), false);
    auto animator = hand->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = "GloveHand";
    controller->AddState("Idle", 1.0f, true);
    // The state here, the trigger and the condition below share the name "release", so all three
    // change together. The transition starts from any state, and none is added that leads back to
    // Idle.
    controller->AddState("release", 0.5f);
    controller->AddParameter("release", platform::AnimatorControllerParameterType::Trigger);
    controller->AddAnyStateTransition("release").conditions.push_back(
        {platform::AnimatorConditionMode::If, "release", 0.0f});
    controller->defaultState = "Idle";
    animator->set_runtimeAnimatorController(controller);
    hand->SetActive(false);
    return animator;
}

Handle<GameObject> BuildGlove() {
    auto root = GameObject::Create(std::string(GloveBoosterName));
    auto glove = root->AddComponent<GloveBooster>();
    glove->Type = M3BoosterType::Glove;
    glove->Title = "Glove";
    glove->Description = "Pick two chips to swap";
    glove->DescriptionSecond = "Pick the chip to swap it with";
    glove->KeyInCollection = "glove";
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"BoosterBeginSound", "Glove_begin"}, {"BoosterUsedSound", "Glove_used"}};
    glove->sound = sound;
    glove->_hand = BuildHand(root);
    auto finger = GameObject::Create("TutorFinger", platform::TransformKind::Rect);
    finger->transform()->SetParent(root->transform(), false);
    finger->SetActive(false);
    // The cast is unchecked and holds only because the finger was created with
    // TransformKind::Rect; with another kind it would be undefined behaviour.
    glove->TutorFinger = Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(finger->transform()));
    return root;
}

}  // namespace

// A repeated call does nothing, as the name is already registered.
void RegisterBoosterTemplates() {
    if (platform::Content::Contains(GloveBoosterName)) return;
    platform::Content::RegisterTemplate(std::string(GloveBoosterName), &BuildGlove);
}

// Built once on the first call, so the returned reference stays valid for later callers.
const std::vector<std::string>& BoosterTemplateNames() {
    static const std::vector<std::string> names = {std::string(GloveBoosterName)};
    return names;
}

}  // namespace game::samples
