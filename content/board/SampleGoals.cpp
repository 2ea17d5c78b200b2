/*
 * Builds the goals and the pieces they share: a flight effect, a plain counter and a coloured
 * counter. A goal builder looks up its target, flight and counter in the content registry and
 * stores handles to the components found there; a lookup that finds nothing leaves that part of
 * the goal empty instead of failing. The target templates belong to other features and must be
 * registered before the goals are built. The target panel stands apart from the registry: it is
 * built directly on each call.
 */
#include "content/board/SampleGoals.h"

#include <string>

#include "board/contents/ASlotContent.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/ItemColorController.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/CollectionGoal.h"
#include "match3/goals/ColorCollectionGoal.h"
#include "match3/goals/TargetCounter.h"
#include "match3/goals/TargetPanel.h"
#include "platform/audio/Audio.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Designer values: a flight of about half a second, bulging up to 1.5 slots to a side.
constexpr float FlightSpeedMin = 1.6f;
constexpr float FlightSpeedMax = 2.0f;

// Adds a node with a Rect transform under the parent, keeping its local placement. Passing false
// for active leaves the node switched off, which is how check marks, particles and the lose
// element start hidden.
Handle<GameObject> UiChild(const Handle<GameObject>& parent, const char* name, bool active = true) {
    auto child = GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent->transform(), false);
    child->SetActive(active);
    return child;
}

// Fits a type that has counter, checkMark and completeGoalParticle members. The label is visible
// from the start, while the mark and the particle node wait, switched off, for the goal to be
// completed.
template <class Elements>
Handle<Elements> WinElements(const Handle<GameObject>& root, const char* name) {
    auto node = UiChild(root, name);
    auto elements = node->AddComponent<Elements>();
    elements->counter = UiChild(node, "Counter")->AddComponent<platform::TextLabel>();
    elements->checkMark = UiChild(node, "CheckMark", false);
    elements->completeGoalParticle = UiChild(node, "CompleteParticle", false);
    return elements;
}

// The counter class is a parameter so that the coloured counter can reuse this whole tree with its
// own component and picture.
template <class Counter>
Handle<GameObject> BuildCounter(std::string_view name, const char* picture) {
    auto root = GameObject::Create(std::string(name), platform::TransformKind::Rect);
    root->AddComponent<platform::LayoutElement>();
    auto counter = root->AddComponent<Counter>();
    auto image = UiChild(root, "Target")->AddComponent<platform::Image>();
    image->sprite = platform::Sprite::Named(picture);
    counter->ImageOfTarget = image;
    // The target node is the picture's own transform, so moving the picture moves this point with
    // it.
    counter->NodeTarget = image->transform();
    // The two sets have the same children but different component types, and each has its own
    // label and marks, so showing one does not disturb the other.
    counter->WinElementsDefault = WinElements<TargetWinElements>(root, "WinElements");
    counter->WinElementsOnField = WinElements<TargetWinElementsOnField>(root, "WinElementsOnField");
    auto lose = UiChild(root, "LoseElement", false);
    counter->targetLoseElement = lose->AddComponent<TargetLoseElement>();
    counter->targetLoseElement->counter = UiChild(lose, "Counter")->AddComponent<platform::TextLabel>();
    // This mark stays active, unlike the one in the win elements: its parent is switched off,
    // which hides it, and enabling the parent brings up the label and the mark together.
    auto mark = UiChild(lose, "CheckMark");
    mark->AddComponent<platform::Image>();
    counter->targetLoseElement->checkMark = mark;
    counter->CompleteMarkImage = platform::Sprite::Named("goal_complete_mark");
    counter->CrossMarkImage = platform::Sprite::Named("goal_cross_mark");
    counter->collectSound = platform::AudioClip::Make("Goals/Collect", 0.3f);
    return root;
}

Handle<GameObject> BuildColorCounter() {
    auto root = BuildCounter<TargetCounterColor>(ColorCounterName, "simple_chip");
    auto counter = root->GetComponent<TargetCounterColor>();
    counter->ImageOfTarget->gameObject()->AddComponent<ItemColorController>();
    // Kept last, when the picture is in place and its object already carries the colour
    // controller, so validation sees the finished counter.
    counter->OnAdditionalValidate();
    return root;
}

Handle<GameObject> BuildFlight() {
    auto root = GameObject::Create(std::string(GoalFlightName));
    auto flight = root->AddComponent<CollectionEffect>();
    flight->_prepareDelay = 0.2f;
    // The braces here and below hold the two ends of a range. Speed lies between 1.6 and 2.0, the
    // sideways offset between 0.5 and 1.5, and an angle from 0 to 360 lets the path bulge in any
    // direction.
    flight->speed = {FlightSpeedMin, FlightSpeedMax};
    flight->offsetDistace = {0.5f, 1.5f};
    flight->offsetAngle = {0.0f, 360.0f};
    auto icon = GameObject::Create("Icon");
    icon->transform()->SetParent(root->transform(), false);
    flight->Icon = icon->AddComponent<platform::SpriteRenderer>();
    flight->Icon->sprite = platform::Sprite::Named("goal_flight");
    // The colour controller sits on the icon's node, beside the sprite renderer, rather than on
    // the root with the effect.
    icon->AddComponent<ItemColorController>();
    return root;
}

}  // namespace

// Returns the component on the registered template itself, not on a fresh object. With no template
// the result is an empty handle, so a goal built too early simply has no flight.
Handle<CollectionEffect> GoalFlight() {
    Handle<GameObject> flight = platform::Content::GetTemplate(GoalFlightName);
    return flight ? flight->GetComponent<CollectionEffect>() : Handle<CollectionEffect>();
}

// Follows the same rule as GoalFlight and finds only the plain counter; the colour goal looks up
// its own.
Handle<TargetCounter> GoalCounter() {
    Handle<GameObject> counter = platform::Content::GetTemplate(TargetCounterName);
    return counter ? counter->GetComponent<TargetCounter>() : Handle<TargetCounter>();
}

namespace {

// Leaves the counter to the caller, because the goal types differ there: the collection goals have
// a counter member, the colour goal a Counter member of the type TargetCounterColor.
template <class Goal>
Handle<Goal> BaseGoal(std::string_view name, std::string_view targetName) {
    auto root = GameObject::Create(std::string(name));
    auto goal = root->AddComponent<Goal>();
    // The goal refers to its target through the ASlotContent component of the target's template.
    // If that template is not registered, the target is left as the goal's constructor set it.
    if (Handle<GameObject> target = platform::Content::GetTemplate(targetName))
        goal->target = target->GetComponent<ASlotContent>();
    goal->collectionEffect = GoalFlight();
    return goal;
}

template <class Goal>
Handle<GameObject> BuildCollectionGoal(std::string_view name, std::string_view targetName) {
    auto goal = BaseGoal<Goal>(name, targetName);
    goal->counter = GoalCounter();
    return goal->gameObject();
}

Handle<GameObject> BuildColorGoal() {
    auto goal = BaseGoal<SimpleChipGoal>(ColorGoalName, SimpleChipName);
    if (Handle<GameObject> counter = platform::Content::GetTemplate(ColorCounterName))
        goal->Counter = counter->GetComponent<TargetCounterColor>();
    return goal->gameObject();
}

}  // namespace

const std::vector<std::string>& GoalTemplateNames() {
    // The counters are not pool contents: their goals hold them and copy them.
    static const std::vector<std::string> names = {std::string(GoalFlightName), std::string(ColorGoalName),
                                                   std::string(BoxGoalName),    std::string(ChainsGoalName),
                                                   std::string(GlassGoalName),  std::string(StoneGoalName)};
    return names;
}

void RegisterGoalTemplates() {
    // The colour goal's name guards the whole set, so a second call changes nothing. The flight
    // and the counters are registered ahead of the goals, so a goal builder finds them even if it
    // runs at registration.
    if (platform::Content::Contains(ColorGoalName)) return;
    platform::Content::RegisterTemplate(std::string(GoalFlightName), &BuildFlight);
    platform::Content::RegisterTemplate(std::string(ColorCounterName), &BuildColorCounter);
    platform::Content::RegisterTemplate(std::string(TargetCounterName), [] {
        return BuildCounter<TargetCounter>(TargetCounterName, "goal_target");
    });
    platform::Content::RegisterTemplate(std::string(ColorGoalName), &BuildColorGoal);
    // A builder takes no arguments, so each lambda fixes the goal type, its name and its target's
    // name.
    platform::Content::RegisterTemplate(std::string(BoxGoalName), [] {
        return BuildCollectionGoal<WoodenBoxGoal>(BoxGoalName, WoodenBoxName);
    });
    platform::Content::RegisterTemplate(std::string(ChainsGoalName), [] {
        return BuildCollectionGoal<ChainsGoal>(ChainsGoalName, ChainsName);
    });
    platform::Content::RegisterTemplate(
        std::string(GlassGoalName), [] { return BuildCollectionGoal<GlassGoal>(GlassGoalName, GlassName); });
    platform::Content::RegisterTemplate(
        std::string(StoneGoalName), [] { return BuildCollectionGoal<StoneGoal>(StoneGoalName, StoneName); });
}

Handle<TargetPanel> MakeTargetPanel(platform::Transform* parent) {
    auto root = GameObject::Create("TargetPanel", platform::TransformKind::Rect);
    // Without a parent the panel stays at the top of its own tree, and the caller can attach it
    // later.
    if (parent) root->transform()->SetParent(parent, false);
    // Enabled once its root is set: an enabled panel lays its counters out at once.
    root->SetActive(false);
    auto panel = root->AddComponent<TargetPanel>();
    // The counters get a child node of their own, which the panel receives as a transform.
    panel->Root = UiChild(root, "Counters")->transform();
    root->SetActive(true);
    return panel;
}

}  // namespace game::samples
