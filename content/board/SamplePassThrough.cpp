/*
 * Builds the pass-through chip, its exit and two goals, and registers them together. The skins tie
 * the chip to its goal: both lists are filled in the same order from SkinPicture, so one skin
 * number picks the matching look in each. The two goals share GoalWithCounter, which gives them
 * their flight effect and counter.
 */
#include "content/board/SamplePassThrough.h"

#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "features/topology/PassThrough.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/TargetCounter.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<platform::SpriteRenderer> Picture(const Handle<GameObject>& parent, const std::string& name,
                                         const std::string& sprite) {
    auto node = GameObject::Create(name);
    node->transform()->SetParent(parent->transform(), false);
    auto renderer = node->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Sprite::Named(sprite);
    return renderer;
}

// The one place where a skin number becomes a picture name: skin 2 is "pass_through_2". The chip's
// icon, the skin templates and the goal all go through it.
std::string SkinPicture(int skin) {
    return "pass_through_" + std::to_string(skin);
}

Handle<GameObject> BuildChip() {
    auto root = GameObject::Create(std::string(PassThroughChipName));
    auto chip = root->AddComponent<PassThroughChip>();
    chip->ShortName = "pass";
    chip->NativeAnimator = AddChipAnimator(root, "PassThroughChip", {{"Awake", 0.2f}});
    // The chip starts with the picture of skin 0, before a skin has been chosen.
    chip->_icon = Picture(root, "Icon", SkinPicture(0));
    // The skins are templates: the chip wears an active copy of one.
    for (int skin = 0; skin < PassThroughSkins; ++skin) {
        auto node = GameObject::Create("Skin" + std::to_string(skin));
        node->transform()->SetParent(root->transform(), false);
        auto look = node->AddComponent<PassThroughSkin>();
        look->Icon = Picture(node, "Icon", SkinPicture(skin));
        // Kept inactive so that the skins do not all show at once on top of the chip's icon.
        node->SetActive(false);
        // Appended in counting order, so the index in _skins is the skin number.
        chip->_skins.push_back(look);
    }
    return root;
}

Handle<GameObject> BuildExit() {
    auto root = GameObject::Create(std::string(PassThroughExitName));
    root->AddComponent<PassThroughExit>();
    Picture(root, "Arrow", "pass_through_exit");
    return root;
}

// Returns the goal component rather than its object, so a caller can go on filling in fields of
// its own goal type and then take the object through gameObject().
template <class Goal>
Handle<Goal> GoalWithCounter(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto goal = root->AddComponent<Goal>();
    goal->collectionEffect = GoalFlight();
    goal->counter = GoalCounter();
    return goal;
}

Handle<GameObject> BuildGoal() {
    auto goal = GoalWithCounter<PassThroughGoal>(PassThroughGoalName);
    // Same count and order as the chip's skins; changing one loop without the other would make the
    // goal show the wrong picture.
    for (int skin = 0; skin < PassThroughSkins; ++skin) goal->_skins.push_back(platform::Sprite::Named(SkinPicture(skin)));
    return goal->gameObject();
}

}  // namespace

void RegisterPassThroughTemplates() {
    // The chip's name stands for the group of four, so a repeated call registers nothing.
    if (platform::Content::Contains(PassThroughChipName)) return;
    platform::Content::RegisterTemplate(std::string(PassThroughChipName), &BuildChip);
    platform::Content::RegisterTemplate(std::string(PassThroughExitName), &BuildExit);
    platform::Content::RegisterTemplate(std::string(PassThroughGoalName), &BuildGoal);
    // This goal needs nothing beyond the shared parts, so the builder only turns the component
    // back into its object.
    platform::Content::RegisterTemplate(std::string(MovingWayGoalName), [] {
        return GoalWithCounter<MovingWayGoal>(MovingWayGoalName)->gameObject();
    });
}

const std::vector<std::string>& PassThroughTemplateNames() {
    static const std::vector<std::string> names = {std::string(PassThroughChipName), std::string(PassThroughExitName),
                                                   std::string(PassThroughGoalName), std::string(MovingWayGoalName)};
    return names;
}

}  // namespace game::samples
