#include "content/world/SampleLocation.h"

#include "content/world/SampleCharacterViews.h"
#include "content/world/SampleNavMesh.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "ui/config/MetaLinks.h"
#include "ui/indicators/IndicatorsView.h"
#include "world/Land.h"
#include "ui/config/QuestsDataConfig.h"
#include "world/loops/WorldLoop.h"
#include "world/objects/IdleObject.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world/reactions/ReactionsManager.h"
#include "world/setup/InitializeMetaGame.h"

namespace game::samples {

namespace {

platform::Handle<platform::GameObject> Child(const char* name, platform::GameObject& parent,
                                             platform::Vector3 position = {}) {
    platform::Handle<platform::GameObject> child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->set_localPosition(position);
    return child;
}

// Enumerations are stored as their numbers: Coin 1, MergeElement 18, Experience 19; no building
// state -1.
const char* const SampleLocationQuestsJson = R"({
  "_questsData": {
    "keys": ["ch0/q3", "ch0/coins50", "ch0/coins100"],
    "values": [
      {"ID": "ch0/q3",
       "Condition": {"buildingCondition": {"buildingId": "", "buildingState": -1},
                     "resources": [{"type": 1, "id": "", "value": 20}]},
       "Rewards": {"elements": [{"type": 19, "id": "", "value": 5}, {"type": 18, "id": "BerryElement2", "value": 1}]}},
      {"ID": "ch0/coins50",
       "Condition": {"buildingCondition": {"buildingId": "", "buildingState": -1},
                     "resources": [{"type": 1, "id": "", "value": 50}]},
       "Rewards": {"elements": [{"type": 19, "id": "", "value": 3}]}},
      {"ID": "ch0/coins100",
       "Condition": {"buildingCondition": {"buildingId": "", "buildingState": -1},
                     "resources": [{"type": 1, "id": "", "value": 100}]},
       "Rewards": {"elements": [{"type": 19, "id": "", "value": 6}, {"type": 18, "id": "BerryElement3", "value": 1}]}}
    ]
  }
})";

// The storeroom door: a knock, then the door opening one frame after the knock ends, then
// nothing more to do.
InteractiveStates StoreroomDoorStates() {
    InteractiveStates states;
    states.states.push_back({InteractiveActions::InteractiveActionConversation, true, true, {StoreroomKnockConversation}});
    states.states.push_back({InteractiveActions::InteractiveActionConversation, true, false, {StoreroomOpensConversation}});
    states.states.push_back({InteractiveActions::InteractiveActionNone, false, false, {}});
    return states;
}

}  // namespace

platform::Ref<QuestsDataConfig> BuildSampleLocationQuestsData() {
    return QuestsDataConfig::FromJson(SampleLocationQuestsJson, "the sample location's quest data");
}

platform::Vector3 SampleLocationPoints::GetPoint(const std::string& name) {
    platform::Vector3 point{};
    points.TryGetValue(name, point);
    return point;
}

void SampleNavMeshSurface::Awake() { _instance = AddMansionNavMesh(); }

void SampleNavMeshSurface::OnDestroy() {
    if (_instance.valid()) platform::NavMesh::RemoveNavMeshData(_instance);
    _instance = {};
}

void BuildSampleLocation() {
    platform::Handle<platform::GameObject> landObject = platform::GameObject::Create("Land");
    // Off until the set-up hands the location over.
    platform::Handle<platform::GameObject> root = Child("MetaGame", *landObject);

    Child("Ground", *root);
    Child("NavMesh", *landObject)->AddComponent<SampleNavMeshSurface>();
    Child("Greenhouse", *root, {13.0f, 3.0f, 0.0f});
    Child("Fountain", *root, {11.0f, 1.0f, 0.0f});
    Child(StoreroomDoorName, *root, {3.0f, 2.5f, 0.0f})->AddComponent<InteractiveObject>()->data = StoreroomDoorStates();
    platform::Handle<IdleObject> bench = Child("Bench", *root, {12.0f, 1.0f, 0.0f})->AddComponent<IdleObject>();
    bench->sequence = {"Delay(1)"};

    platform::Handle<platform::GameObject> cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject->transform()->set_localPosition({7.0f, 2.0f, -10.0f});
    platform::Handle<platform::Camera> camera = cameraObject->AddComponent<platform::Camera>();

    // The links object is also the canvas the world markers stand on.
    platform::Handle<platform::GameObject> linksObject = platform::GameObject::Create("MetaLinks", platform::TransformKind::Rect);
    linksObject->AddComponent<platform::Canvas>();
    platform::Handle<MetaLinks> links = linksObject->AddComponent<MetaLinks>();
    links->interactiveCanvasRect =
        platform::Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(linksObject->transform()));
    linksObject->AddComponent<IndicatorsView>();

    platform::Handle<SampleLocationPoints> points = Child("Points", *landObject)->AddComponent<SampleLocationPoints>();
    points->points[MansionHallPoint] = MansionHallCentre;
    points->points[MansionGardenPoint] = MansionGardenCentre;
    points->points[MansionGreenhousePoint] = {13.0f, 2.5f, 0.0f};

    platform::Handle<Meta::World::InitializeMetaGame> setup = root->AddComponent<Meta::World::InitializeMetaGame>();
    setup->links = links;
    setup->points = platform::Handle<IPoints>(points.Get());
    setup->_mainCamera = camera;
    setup->reactions = platform::MakeRef<ReactionsManager>();

    // Before the loop: its systems read the location's timings when they are made.
    platform::Handle<MetaParameters> parameters = platform::GameObject::Create("MetaParameters")->AddComponent<MetaParameters>();
    parameters->Config = platform::MakeRef<MetaConfig>();
    parameters->Reactions = setup->reactions;

    // The location's systems: they run from its start, also while it waits under the start scene.
    platform::Handle<WorldLoop> loop = platform::GameObject::Create("WorldLoop")->AddComponent<WorldLoop>();
    loop->reactions = setup->reactions;

    platform::Handle<Meta::World::Land> land = landObject->AddComponent<Meta::World::Land>();
    land->cameraBounds = platform::Bounds({9.5f, 2.0f, 0.0f}, {19.0f, 4.0f, 0.0f});
    land->zeroChapterBounds = platform::Bounds(MansionHallCentre, {6.0f, 4.0f, 0.0f});
    land->Root = root;
}

void RegisterSampleLocation() {
    platform::SceneManager::RegisterScene(SampleLocationScene, [] { BuildSampleLocation(); });
    RegisterSampleCharacterTemplates();
}

}  // namespace game::samples
