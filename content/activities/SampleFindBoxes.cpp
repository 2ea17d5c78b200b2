/*
 * Supplies the sample hidden boxes: a config with their places and variants, and the template of
 * the box object. BuildBox assembles the object around one FindBoxView, which holds handles to its
 * look, animator and worker places, while the tap area and the trigger each hold a handle back to
 * it. BuildSampleFindBoxes fills plain data through Point and Variant and creates no scene
 * objects.
 */
#include "content/activities/SampleFindBoxes.h"

#include <string>

#include "activities/findbox/FindBoxConfig.h"
#include "activities/findbox/FindBoxView.h"
#include "core/data/GlobalChapters.h"
#include "core/ui/UIServices.h"
#include "platform/content/Content.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "world/objects/SortingComparator.h"

namespace game::samples {

namespace {

BoxPoint Point(const char* name, const char* chapter, const char* scene, float x, float y) {
    BoxPoint point;
    point.Name = name;
    point.GlobalChapter = chapter;
    point.Scene = scene;
    point.Position = platform::Vector2(x, y);
    return point;
}

BoxVariant Variant(int32_t minions, float hours, double coins) {
    BoxVariant variant;
    variant._mignons = minions;
    variant._hours = hours;
    variant._rewards = {Resource(ResourceType::Coin, coins)};
    // A variant without minions keeps this list empty, as the free box and the tutorial box do.
    if (minions > 0) variant._condifiontsPerMinute = {Resource(ResourceType::Gem, 0.5)};
    return variant;
}

// Children made here get the default kind of transform. The tap area needs a rect transform and is
// therefore created separately.
platform::Handle<platform::GameObject> Child(const platform::Handle<platform::GameObject>& parent, const char* name) {
    auto child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

platform::Handle<platform::GameObject> BuildBox() {
    auto root = platform::GameObject::Create(FindBoxTemplateName);
    auto view = root->AddComponent<FindBoxView>();
    // The hit area the finger's ray cast finds: a world-space canvas over the box, above the
    // ground's (0) and the well's (1); the view lends it the location's camera.
    auto tap = platform::GameObject::Create("Tap", platform::TransformKind::Rect);
    tap->transform()->SetParent(root->transform(), false);
    // The cast is unchecked and holds only because "Tap" was created with TransformKind::Rect. At
    // 1.2 a side the area is a little wider than the trigger circle, which is 1.0 across.
    static_cast<platform::RectTransform*>(tap->transform())->sizeDelta = {1.2f, 1.2f};
    auto canvas = tap->AddComponent<platform::Canvas>();
    canvas->renderMode = platform::RenderMode::WorldSpace;
    canvas->sortingOrder = FindBoxHitOrder;
    tap->AddComponent<platform::GraphicRaycaster>();
    // The raycaster finds only graphics on its canvas, so without this image a tap would hit
    // nothing.
    tap->AddComponent<platform::Image>();
    tap->AddComponent<FindBoxViewTap>()->_view = view;
    view->_view = Child(root, "View");
    view->_renderers.push_back(view->_view->AddComponent<platform::SpriteRenderer>());
    view->_objectNotFound = Child(root, "NotFound");
    view->_tutorial = Child(root, "Tutorial");
    view->_tutorial->SetActive(false);
    // "appear" holds the found look; "open" and "close" play once each.
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = FindBoxTemplateName;
    for (const char* state : {"hidden", "shown", "open", "close"}) controller->AddState(state, 1.0f, true);
    controller->AddParameter("appear", platform::AnimatorControllerParameterType::Bool);
    // No transition leads back to "hidden", so clearing "appear" later does not hide the box again
    // through the animator.
    controller->AddTransition("hidden", "shown").conditions = {{platform::AnimatorConditionMode::If, "appear", 0.0f}};
    for (const char* once : {"open", "close"}) {
        controller->AddParameter(once, platform::AnimatorControllerParameterType::Trigger);
        // A trigger is used up by the transition it causes, so the state is entered once per call;
        // a bool left true would keep the condition met. State and trigger share one name, which
        // lets a single loop set up both.
        controller->AddAnyStateTransition(once).conditions = {{platform::AnimatorConditionMode::If, once, 0.0f}};
    }
    view->_animator = root->AddComponent<platform::Animator>();
    view->_animator->set_runtimeAnimatorController(controller);
    view->_sorting = root->AddComponent<SortingComparator>();
    // One place on either side of the box, 0.6 from its centre. The largest variants below use two
    // minions, so each has a place of its own.
    view->_pointsForWorkers = {platform::Vector3(-0.6f, -0.2f, 0.0f), platform::Vector3(0.6f, -0.2f, 0.0f)};
    view->_targetCharacterName = FindBoxFinder;
    auto trigger = Child(root, "Trigger");
    auto touch = trigger->AddComponent<platform::CircleCollider2D>();
    // As a trigger the circle reports who enters it without blocking their way.
    touch->isTrigger = true;
    touch->radius = 0.5f;
    // This sits on the same object as the collider, since contact callbacks go to the components
    // there.
    trigger->AddComponent<FindBoxViewTrigger>()->_view = view;
    return root;
}

}  // namespace

platform::Ref<FindBoxConfig> BuildSampleFindBoxes() {
    auto config = platform::MakeRef<FindBoxConfig>();
    FindBoxConfigData& data = *config->Data;
    data.Version = 1;
    data.BoxCount = 2;
    data._tutorial = Point(FindBoxTutorialPoint, GlobalChapters::Garden, SceneNames::Mansion, 11.0f, 1.5f);
    // The first box gives souls, the decorations' currency, to point the player at them.
    data._tutorialVariant = Variant(0, 0.0f, 0);
    // Replaces the whole list, so the entry of 0 coins that Variant put in does not remain beside
    // the souls.
    data._tutorialVariant._rewards = {Resource(ResourceType::Souls, 5)};
    // On the walkable ground: the garden spans 10..14 by 0..4, the hall 0..6 by 0..4.
    data._points = {Point("garden_bench", GlobalChapters::Garden, SceneNames::Mansion, 12.5f, 3.0f),
                    Point("garden_fountain", GlobalChapters::Garden, SceneNames::Mansion, 13.0f, 0.8f),
                    Point("castle_hall", GlobalChapters::Castle, SceneNames::Mansion, 1.5f, 3.0f),
                    Point("cellar_barrels", GlobalChapters::Cellar, SceneNames::Cellar, 1.0f, 1.0f)};
    // Rewards grow with the minions and hours asked: 30 coins for nothing, 60 for one minion and
    // one hour, up to 250 for two minions and four hours.
    data._data.Add(BoxType::Free, Variant(0, 0.0f, 30));
    data._data.Add(BoxType::Ease, Variant(1, 1.0f, 60));
    data._data.Add(BoxType::Middle, Variant(2, 2.0f, 120));
    data._data.Add(BoxType::Hard, Variant(2, 4.0f, 250));
    // The constant is only the variable's name; the brackets, quotes and comparison around it are
    // added here.
    data.Conditions.luaConditions = {std::string("Variable[\"") + FindBoxReadyVariable + "\"] == true"};
    return config;
}

platform::Handle<platform::GameObject> RegisterSampleFindBoxTemplate() {
    platform::Content::RegisterTemplate(FindBoxTemplateName, [] { return BuildBox(); });
    // The lookup has to come after the registration, as it asks for the template by the name just
    // registered.
    return platform::Content::GetTemplate(FindBoxTemplateName);
}

}  // namespace game::samples
