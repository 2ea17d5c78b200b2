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
    if (minions > 0) variant._condifiontsPerMinute = {Resource(ResourceType::Gem, 0.5)};
    return variant;
}

platform::Handle<platform::GameObject> Child(const platform::Handle<platform::GameObject>& parent, const char* name) {
    auto child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

platform::Handle<platform::GameObject> BuildBox() {
    auto root = platform::GameObject::Create(FindBoxTemplateName);
    auto view = root->AddComponent<FindBoxView>();
    view->_view = Child(root, "View");
    view->_renderers.push_back(view->_view->AddComponent<platform::SpriteRenderer>());
    view->_objectNotFound = Child(root, "NotFound");
    view->_tutorial = Child(root, "Tutorial");
    view->_tutorial->SetActive(false);
    view->_animator = root->AddComponent<platform::Animator>();
    view->_sorting = root->AddComponent<SortingComparator>();
    view->_pointsForWorkers = {platform::Vector3(-0.6f, -0.2f, 0.0f), platform::Vector3(0.6f, -0.2f, 0.0f)};
    view->_targetCharacterName = FindBoxFinder;
    auto trigger = Child(root, "Trigger");
    trigger->AddComponent<platform::CircleCollider2D>();
    trigger->AddComponent<FindBoxViewTrigger>()->_view = view;
    return root;
}

}  // namespace

platform::Ref<FindBoxConfig> BuildSampleFindBoxes() {
    auto config = platform::MakeRef<FindBoxConfig>();
    FindBoxConfigData& data = *config->Data;
    data.Version = 1;
    data.BoxCount = 2;
    data._tutorial = Point(FindBoxTutorialPoint, GlobalChapters::Garden, SceneNames::Mansion, 2.0f, -1.0f);
    data._tutorialVariant = Variant(0, 0.0f, 50);
    data._points = {Point("garden_bench", GlobalChapters::Garden, SceneNames::Mansion, 3.5f, -2.0f),
                    Point("garden_fountain", GlobalChapters::Garden, SceneNames::Mansion, 5.0f, 0.5f),
                    Point("castle_hall", GlobalChapters::Castle, SceneNames::Mansion, -4.0f, 1.0f),
                    Point("cellar_barrels", GlobalChapters::Cellar, SceneNames::Cellar, 1.0f, 1.0f)};
    data._data.Add(BoxType::Free, Variant(0, 0.0f, 30));
    data._data.Add(BoxType::Ease, Variant(1, 1.0f, 60));
    data._data.Add(BoxType::Middle, Variant(2, 2.0f, 120));
    data._data.Add(BoxType::Hard, Variant(2, 4.0f, 250));
    data.Conditions.luaConditions = {std::string("Variable[\"") + FindBoxReadyVariable + "\"] == true"};
    return config;
}

platform::Handle<platform::GameObject> RegisterSampleFindBoxTemplate() {
    platform::Content::RegisterTemplate(FindBoxTemplateName, [] { return BuildBox(); });
    return platform::Content::GetTemplate(FindBoxTemplateName);
}

}  // namespace game::samples
