/*
 * Builds the basket with its nails, the effect in which a collected item flies, and the goal that
 * uses that effect. The three builders are registered by name, and the goal finds the effect
 * through its template name, not through a shared variable. The basket and the flying effect use
 * the same nail picture, so what leaves the basket looks like what sat in it.
 */
#include "content/board/SampleBasket.h"

#include <string>

#include "board/contents/Presentation.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Basket.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Lengths of the basket's own two animator states, "hit" and "Hide_box", which it has besides the
// usual Awake, Press and Unpress.
constexpr float HitLength = 0.2f;
constexpr float HideLength = 0.5f;

// Makes a child node with a sprite renderer and returns the renderer; callers that need the node
// itself, as the nails do, reach it through gameObject().
Handle<platform::SpriteRenderer> Picture(const Handle<GameObject>& parent, const std::string& name,
                                         const char* sprite) {
    auto node = GameObject::Create(name);
    node->transform()->SetParent(parent->transform(), false);
    auto renderer = node->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Sprite::Named(sprite);
    return renderer;
}

Handle<GameObject> BuildBasket() {
    auto root = GameObject::Create(std::string(BasketName));
    auto basket = root->AddComponent<Basket>();
    basket->ShortName = "basket";
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Awake", "Basket_awake"}, {"Destroying", "Basket_destroying"}};
    basket->Sound = sound;
    basket->NativeAnimator = AddChipAnimator(
        root, "Basket",
        {{"Awake", 0.3f}, {"Press", 0.2f}, {"Unpress", 0.2f}, {"hit", HitLength}, {"Hide_box", HideLength}});
    Picture(root, "Icon", "basket");
    // The nails sit in the basket, a little apart, and leave it first to last.
    for (int i = 0; i < BasketNails; ++i) {
        auto renderer = Picture(root, "Nail" + std::to_string(i), "basket_nail");
        // With three nails x runs -0.3, 0.0, 0.3, centred on the basket. The start is fixed, so a
        // fourth nail would land at 0.6 and the row would no longer be centred.
        renderer->transform()->set_localPosition({-0.3f + 0.3f * static_cast<float>(i), 0.2f, 0.0f});
        // The order of items follows the loop, so nail 0, the leftmost, is the first entry.
        basket->items.emplace_back(renderer->gameObject()->AddComponent<Nail>());
    }
    return root;
}

Handle<GameObject> BuildBottle() {
    auto root = GameObject::Create(std::string(BasketBottleName));
    auto bottle = root->AddComponent<BottleCollectionEffect>();
    bottle->_prepareDelay = 0.2f;
    bottle->speed = {2.0f, 2.5f};
    bottle->offsetDistace = {0.5f, 1.0f};
    // The angle range covers the full circle, so the flight's sideways offset is not tied to one
    // direction.
    bottle->offsetAngle = {0.0f, 360.0f};
    bottle->_goalOffset = {0.0f, 0.1f};
    bottle->Icon = Picture(root, "Icon", "basket_nail");
    bottle->_animator = root->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = std::string(BasketBottleName);
    controller->AddState("Idle", 1.0f, true);
    controller->AddParameter("collecting", platform::AnimatorControllerParameterType::Bool);
    controller->defaultState = "Idle";
    // The controller is handed over once its state, its parameter and its default state are in
    // place. "collecting" is only declared here; no transition depends on it in this builder.
    bottle->_animator->set_runtimeAnimatorController(controller);
    return root;
}

Handle<GameObject> BuildBasketGoal() {
    auto root = GameObject::Create(std::string(BasketGoalName));
    auto goal = root->AddComponent<BasketGoal>();
    // Needs the bottle's template to be registered already; in the name list, too, the bottle
    // stands before the goal.
    goal->collectionEffect = TemplateComponent<BottleCollectionEffect>(BasketBottleName);
    goal->counter = GoalCounter();
    return root;
}

}  // namespace

void RegisterBasketTemplates() {
    // The basket's name stands for the whole group: if it is known, none of the three is
    // registered again.
    if (platform::Content::Contains(BasketName)) return;
    platform::Content::RegisterTemplate(std::string(BasketName), &BuildBasket);
    platform::Content::RegisterTemplate(std::string(BasketBottleName), &BuildBottle);
    platform::Content::RegisterTemplate(std::string(BasketGoalName), &BuildBasketGoal);
}

// Built on the first call and kept for the whole run, so views into the strings stay valid.
const std::vector<std::string>& BasketTemplateNames() {
    static const std::vector<std::string> names = {std::string(BasketName), std::string(BasketBottleName),
                                                   std::string(BasketGoalName)};
    return names;
}

}  // namespace game::samples
