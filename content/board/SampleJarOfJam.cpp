/*
 * Builds the jar, the flight of a chip into it, the extension and the goal for broken jars, and
 * registers them in order of dependence. The jar looks up its flight by name, and the goal looks
 * up the jar and takes the shared flight and counter of the sample goals. Two different flights
 * are thus in use: the jar's own for what it collects, and the common one for the goal.
 */
#include "content/board/SampleJarOfJam.h"

#include "board/contents/Presentation.h"
#include "content/board/SampleGoals.h"
#include "features/obstacles/JarOfJam.h"
#include "board/contents/ItemColorController.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/CollectionGoal.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The jar's head is its top-left slot; the picture and label sit at the square's centre.
constexpr platform::Vector3 JarCentre{0.5f, -0.5f, 0.0f};

// A tighter path than the common goal flight: the offset is 0.3 to 0.8 instead of 0.5 to 1.5, and
// the wait before the start is 0.1 s instead of 0.2 s. The icon has no colour controller here.
Handle<GameObject> BuildFlight() {
    auto root = GameObject::Create(std::string(JarOfJamFlightName));
    auto flight = root->AddComponent<CollectionEffect>();
    flight->_prepareDelay = 0.1f;
    flight->speed = {1.6f, 2.0f};
    flight->offsetDistace = {0.3f, 0.8f};
    flight->offsetAngle = {0.0f, 360.0f};
    auto icon = GameObject::Create("Icon");
    icon->transform()->SetParent(root->transform(), false);
    flight->Icon = icon->AddComponent<platform::SpriteRenderer>();
    flight->Icon->sprite = platform::Sprite::Named("jam_drop");
    return root;
}

Handle<GameObject> BuildJar() {
    auto root = GameObject::Create(std::string(JarOfJamName));
    auto jar = root->AddComponent<JarOfJam>();
    jar->ShortName = "jar";
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Awake", "JarOfJam_awake"}, {"Destroying", "JarOfJam_destroying"}};
    jar->Sound = sound;

    auto art = GameObject::Create("Jar");
    art->transform()->SetParent(root->transform(), false);
    // With the head slot at (0, 0), the other three are at (1, 0), (0, -1) and (1, -1), and their
    // average is (0.5, -0.5). The root stays on the head slot; only the children are shifted.
    art->transform()->set_localPosition(JarCentre);
    art->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("jar_of_jam");
    // The controller shares the node of the jar's picture, and the label is on a separate node.
    jar->_colorController = art->AddComponent<ItemColorController>();

    auto label = GameObject::Create("Counter", platform::TransformKind::Rect);
    label->transform()->SetParent(root->transform(), false);
    // The label hangs under the root, not under the picture, so it needs the same offset set
    // again.
    label->transform()->set_localPosition(JarCentre);
    jar->_counter = label->AddComponent<platform::TextLabel>();

    // A missing flight template leaves the jar without a collection effect, but the jar is still
    // built.
    if (Handle<GameObject> flight = platform::Content::GetTemplate(JarOfJamFlightName))
        jar->_collectionEffect = flight->GetComponent<CollectionEffect>();
    return root;
}

Handle<GameObject> BuildExtension() {
    auto root = GameObject::Create(std::string(JarOfJamExtensionName));
    root->AddComponent<JarOfJamExtension>();
    return root;
}

Handle<GameObject> BuildGoal() {
    auto root = GameObject::Create(std::string(JarOfJamGoalName));
    auto goal = root->AddComponent<JarOfJamGoal>();
    // Reads the jar's template, so the jar has to be registered by the time the goal is built;
    // otherwise the goal has no target.
    if (Handle<GameObject> target = platform::Content::GetTemplate(JarOfJamName))
        goal->target = target->GetComponent<ASlotContent>();
    goal->collectionEffect = GoalFlight();
    goal->counter = GoalCounter();
    return root;
}

}  // namespace

void RegisterJarOfJamTemplates() {
    // The jar's name guards all four registrations against a second call.
    if (platform::Content::Contains(JarOfJamName)) return;
    // The flight before the jar, and the jar before the goal: each reads the one before.
    platform::Content::RegisterTemplate(std::string(JarOfJamFlightName), &BuildFlight);
    platform::Content::RegisterTemplate(std::string(JarOfJamName), &BuildJar);
    platform::Content::RegisterTemplate(std::string(JarOfJamExtensionName), &BuildExtension);
    platform::Content::RegisterTemplate(std::string(JarOfJamGoalName), &BuildGoal);
}

const std::vector<std::string>& JarOfJamTemplateNames() {
    static const std::vector<std::string> names = {std::string(JarOfJamFlightName), std::string(JarOfJamName),
                                                   std::string(JarOfJamExtensionName), std::string(JarOfJamGoalName)};
    return names;
}

}  // namespace game::samples
