/*
 * Builds the homing special and the rocket used in its mixes, and hands both builders to the
 * content registry. Each builder creates a root object, adds its components, hangs child nodes
 * below it and returns the root. The special takes its mix effect from the rocket's template by
 * name, so the rocket must be registered by the time the special is built.
 */
#include "content/board/SampleAirplane.h"

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/SmartTargetSelector.h"
#include "board/contents/effects/StrikeEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> BuildRocket() {
    auto root = GameObject::Create(std::string(AirplaneRocketName));
    auto rocket = root->AddComponent<NodeEffect>();
    // The mix sets the rockets' speed; the drawn one is a plain default.
    rocket->speed = {1.0f, 1.0f};
    // Angle and distance are given as pairs, low value first: 30 to 60 and 1 to 2.
    rocket->offsetAngle = {30.0f, 60.0f};
    rocket->offsetDistace = {1.0f, 2.0f};
    rocket->killAfterLifetime = false;
    auto art = GameObject::Create("Art");
    art->transform()->SetParent(root->transform(), false);
    art->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("airplane_rocket");
    return root;
}

Handle<GameObject> BuildAirplane() {
    auto root = GameObject::Create(std::string(AirplaneName));
    auto plane = root->AddComponent<Airplane>();
    plane->ShortName = std::string(AirplaneName);
    plane->mixingPriority = 10;

    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Awake", "airplane_awake"},
                    {"Destroying", "airplane_takeoff"},
                    {"Explode", "airplane_explode"},
                    {"Press", "airplane_press"},
                    {"Unpress", "airplane_unpress"}};
    plane->Sound = sound;
    // The list gives lengths for Awake, Press and Unpress; Destroying and Explode have a sound
    // above but no entry here.
    plane->NativeAnimator = AddChipAnimator(root, AirplaneName, {{"Awake", 0.3f}, {"Press", 0.2f}, {"Unpress", 0.2f}});
    plane->_sortingGroup = root->AddComponent<platform::SortingGroup>();
    plane->_sortingGroup->sortingLayerName = "Chips";
    plane->_smartTargetSelector = root->AddComponent<SmartTargetSelector>();

    auto visual = GameObject::Create("Root");
    visual->transform()->SetParent(root->transform(), false);
    // _root is the inner node, not the template's own root: moving or scaling it carries Art
    // along, but leaves the trail and the marker, which hang from the outer root.
    plane->_root = visual->transform();
    auto art = GameObject::Create("Art");
    art->transform()->SetParent(visual->transform(), false);
    plane->_mainRend = art->AddComponent<platform::SpriteRenderer>();
    plane->_mainRend->sprite = platform::Sprite::Named("airplane");
    // Icon and main renderer are one component, so a change made through either field shows in
    // both.
    plane->_icon = plane->_mainRend;

    auto trail = GameObject::Create("Trail");
    trail->transform()->SetParent(root->transform(), false);
    plane->TrailEffect = trail;
    // The marker is copied for each flight; the template's own stays hidden.
    auto marker = GameObject::Create("TargetMarker");
    marker->transform()->SetParent(root->transform(), false);
    marker->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("airplane_target");
    marker->SetActive(false);
    plane->TargetEffect = marker;

    // Resolved by name while the airplane is being built, which is why the rocket comes first both
    // in registration and in the name list.
    plane->mixingNodeEffect = TemplateComponent<NodeEffect>(AirplaneRocketName);
    return root;
}

}  // namespace

void RegisterAirplaneTemplates() {
    // The airplane is registered last, so finding its name means an earlier call got through both
    // registrations.
    if (platform::Content::Contains(AirplaneName)) return;
    platform::Content::RegisterTemplate(std::string(AirplaneRocketName), &BuildRocket);
    platform::Content::RegisterTemplate(std::string(AirplaneName), &BuildAirplane);
}

// The list is built once and lives until the program ends. SampleTemplateNames keeps string views
// into these strings, so they must not be changed or moved.
const std::vector<std::string>& AirplaneTemplateNames() {
    static const std::vector<std::string> names = {std::string(AirplaneRocketName), std::string(AirplaneName)};
    return names;
}

}  // namespace game::samples
