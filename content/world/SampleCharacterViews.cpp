/*
 * Assembles complete character templates on top of the sample walker. BuildCharacter takes the
 * walker's navigation component, adds a body, shadow and light, ties them together in a
 * CharacterView, and then lets the helpers add flight, draw sorting and the speech bubble. The
 * navigation component is the shared link: it supplies the model transform and receives the fly
 * effect. The root stays inactive during the assembly and is activated as the last step.
 */
#include "content/world/SampleCharacterViews.h"

#include <string>
#include <utility>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "platform/content/Content.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/DynamicSortingComparator.h"
#include "platform/render/Animation.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "world/reactions/CharacterFlyEffect.h"
#include "world/reactions/MainBarkUI.h"

namespace game::samples {

namespace {

platform::Handle<platform::GameObject> Part(const char* name, platform::Transform* parent, bool active = true) {
    auto part = platform::GameObject::Create(name);
    part->transform()->SetParent(parent, false);
    part->SetActive(active);
    return part;
}

// The flight's three effects (off until a flight shows them), the parts that vanish in flight and
// its timings.
void AddFlyEffect(platform::GameObject& root, Meta::Characters::NavigationComponent& navigation,
                  std::vector<platform::Handle<platform::GameObject>> vanishing) {
    // The effect and the navigation component need each other's character: the effect moves the
    // root transform, and navigation is given the effect at the end so that it can start a flight.
    auto fly = root.AddComponent<Meta::Characters::CharacterFlyEffect>();
    fly->_startEffect = Part("FlyStart", root.transform(), false);
    fly->_trail = Part("FlyTrail", root.transform(), false);
    fly->_endEffect = Part("FlyEnd", root.transform(), false);
    // The list was taken by value, so it can be moved into the effect without another copy.
    fly->_disabledObjects = std::move(vanishing);
    fly->_targetTransform = platform::Handle<platform::Transform>(root.transform());
    fly->_delayToFly = 0.3f;
    fly->_delayToDisableFly = 0.2f;
    fly->_delayToEnableCharacter = 0.1f;
    fly->_delayToEnd = 0.2f;
    fly->_delayToDisableAll = 0.5f;
    fly->_speedFlying = 1.5f;
    fly->_flyEase = platform::Ease::OutQuad;
    navigation.characterFlyEffect = fly;
}

// Draw order against the walls and trees the character's feet touch.
void AddSorting(platform::GameObject& root, Meta::Characters::NavigationComponent& navigation) {
    // The body and the circle collider give the character a physical presence, without which
    // contacts with walls and trees could not be noticed.
    root.AddComponent<platform::Rigidbody2D>();
    root.AddComponent<platform::CircleCollider2D>()->radius = 0.5f;
    auto group = root.AddComponent<platform::SortingGroup>();
    auto sorting = root.AddComponent<DynamicSortingComparator>();
    sorting->sortingType = SortingType::Point;
    // Point sorting uses a single point at the local origin, which is where the character's feet
    // are.
    sorting->points = {platform::Vector3{}};
    sorting->sortingGroup = group;
    sorting->model = navigation.ModelTransform();
}

// Anchors and pivot all sit at the parent's lower-left corner, so anchoredPosition counts from
// there and sizeDelta is the real size. The cast is valid because the object was just created with
// a Rect transform.
platform::Handle<platform::RectTransform> RectPart(const char* name, platform::Transform* parent, platform::Vector2 size) {
    auto part = platform::GameObject::Create(name, platform::TransformKind::Rect);
    part->transform()->SetParent(parent, false);
    auto* rect = static_cast<platform::RectTransform*>(part->transform());
    rect->anchorMin = rect->anchorMax = rect->pivot = platform::Vector2::zero();
    rect->sizeDelta = size;
    return platform::Handle<platform::RectTransform>(rect);
}

// The speech bubble over the character: a 200 by 100 bubble with its arrow on its own overlay
// canvas, kept on screen and clear of the HUD, with the close button shown during conversations.
void AddBarkView(platform::GameObject& root) {
    // The bark component lives on this outer object and the visuals on a canvas beneath it. The
    // canvas can therefore be switched off while the component stays active.
    auto owner = Part("Bark", root.transform(), false);
    auto bark = owner->AddComponent<MainBarkUI>();
    auto canvasObject = platform::GameObject::Create("BarkCanvas", platform::TransformKind::Rect);
    canvasObject->transform()->SetParent(owner->transform(), false);
    bark->canvas = canvasObject->AddComponent<platform::Canvas>();
    bark->rectTransform = RectPart("Root", canvasObject->transform(), {200.0f, 100.0f});
    bark->bubble = RectPart("Bubble", bark->rectTransform.Get(), {200.0f, 100.0f});
    bark->bubble->gameObject()->AddComponent<platform::LayoutElement>();
    bark->text = RectPart("Text", bark->bubble.Get(), {200.0f, 100.0f});
    bark->barkText = bark->text->gameObject()->AddComponent<platform::TextLabel>();
    bark->arrowRect = RectPart("Arrow", bark->rectTransform.Get(), {20.0f, 20.0f});
    // With the corner-based layout, a 20 by 20 arrow at (30, -15) spans 30 to 50 across and -15 to
    // 5 upwards, so it hangs 15 units below the bubble's lower edge.
    bark->arrowRect->anchoredPosition = {30.0f, -15.0f};
    bark->arrowMaxDelta = 60.0f;
    bark->closeButton = RectPart("Close", bark->rectTransform.Get(), {40.0f, 40.0f})->gameObject();
    bark->closeButton->AddComponent<platform::Button>();
    // Hidden by default, as the button belongs to conversations and not to ordinary barks.
    bark->closeButton->SetActive(false);
    bark->anim = owner->AddComponent<platform::Animation>();
    // The bubble follows the character's root, not the "Bark" object that owns the component.
    bark->rootObject = platform::Handle<platform::Transform>(root.transform());
    bark->keepInView = true;
    bark->bordersShiftLeftBottom = {20.0f, 20.0f};
    bark->bordersShiftRightUp = {20.0f, 20.0f};
    // The two objects end in opposite states: the canvas is off, so no empty bubble shows, and the
    // owner is on, so the component is ready.
    canvasObject->SetActive(false);
    owner->SetActive(true);
}

// The name does more than label the walker: it prefixes the material and cache names and decides
// whether the trigger body is added.
platform::Handle<platform::GameObject> BuildCharacter(const std::string& name) {
    platform::Handle<Meta::Characters::NavigationComponent> navigation = BuildSampleWalker(name, platform::Vector3{});
    platform::Handle<platform::GameObject> root = navigation->gameObject();
    // Components added from here on have their references filled in while the root is off, so none
    // of them runs half wired.
    root->SetActive(false);

    auto body = platform::GameObject::Create("Body");
    // The body hangs from the model transform and follows the model, while the shadow and light
    // below hang from the root.
    body->transform()->SetParent(navigation->ModelTransform().Get(), false);
    auto mesh = body->AddComponent<platform::SkinnedMeshRenderer>();
    auto material = platform::MakeRef<platform::Material>();
    material->name = name + "Body";
    mesh->set_sharedMaterial(material);

    auto shadowObject = platform::GameObject::Create("Shadow");
    shadowObject->transform()->SetParent(root->transform(), false);
    auto shadow = shadowObject->AddComponent<platform::SpriteRenderer>();

    auto lightObject = platform::GameObject::Create("Light");
    lightObject->transform()->SetParent(root->transform(), false);
    auto light = lightObject->AddComponent<platform::Light2D>();

    auto view = root->AddComponent<Meta::Characters::CharacterView>();
    view->meshs.push_back(mesh);
    view->shadow = shadow;
    view->light2D = light;
    view->navigation = navigation;
    // The animator is looked up, not added, so it has to come from BuildSampleWalker.
    view->animator = root->GetComponent<Meta::Characters::AnimatorComponent>();
    // The cached object goes under the same text as its material's name, for example "VexaBody".
    view->objectsToCache.emplace_back(name + "Body", body);
    // Body and shadow disappear during a flight; the light is not in the list and is left alone.
    AddFlyEffect(*root, *navigation, {body, shadowObject});
    AddSorting(*root, *navigation);
    AddBarkView(*root);
    // The heroine's body the location's trigger zones answer to.
    if (name == "Vexa") Part("VexaTrigger", root->transform())->AddComponent<platform::CircleCollider2D>()->radius = 0.3f;
    root->SetActive(true);
    return root;
}

}  // namespace

// The asset key and the character name are separate values. "Vexa" must match the name
// BuildCharacter compares with, or the heroine loses her trigger body.
void RegisterSampleCharacterTemplates() {
    platform::Content::RegisterTemplate(SampleHeroineAsset, [] { return BuildCharacter("Vexa"); });
    platform::Content::RegisterTemplate(SampleGardenerAsset, [] { return BuildCharacter("Gardener"); });
    platform::Content::RegisterTemplate(SampleMinionAsset, [] { return BuildCharacter("Minion"); });
}

}  // namespace game::samples
