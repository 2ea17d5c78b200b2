#include "content/world/SampleLocation.h"
#include "content/world/SampleLocationBase.h"

#include "content/ui/SampleActivities.h"
#include "content/world/SampleAudio.h"
#include "content/world/SampleCharacterViews.h"
#include "content/world/SampleInput.h"
#include "content/world/SampleDecorations.h"
#include "content/world/SampleHouse.h"
#include "content/world/SampleReactions.h"
#include "content/world/SampleWorldParts.h"
#include "content/world/SampleZones.h"
#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "ui/config/MetaLinks.h"
#include "ui/indicators/IndicatorsView.h"
#include "core/world/Land.h"
#include "platform/physics2d/Physics2D.h"
#include "ui/config/CustomTriggerConfig.h"
#include "services/config/QuestsDataConfig.h"
#include "world/characters/NavigationPoints.h"
#include "world/objects/LocationChapterBorder.h"
#include "world/objects/SortingComparator.h"
#include "world/quests/TriggerObject.h"
#include "world_loops/WorldLoop.h"
#include "world/objects/IdleObject.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world/reactions/ReactionsManager.h"
#include "world/setup/InitializeMetaGame.h"
#include "world/setup/MetaSaveDataSystem.h"

namespace game::samples {

namespace {

platform::Handle<platform::GameObject> Child(const char* name, platform::GameObject& parent,
                                             platform::Vector3 position = {}) {
    return WorldPart(name, parent, true, position);
}

// Enumerations are stored as their numbers: Coin 1, Mignon 15, MergeElement 18, Experience 19;
// no building state -1, State1 0.
const char* const SampleLocationQuestsJson = R"({
  "_questsData": {
    "keys": ["ch0/q3", "ch0/coins50", "ch0/house", "ch0/coins100", "ch0/statue"],
    "values": [
      {"ID": "ch0/q3",
       "Condition": {"buildingCondition": {"buildingId": "", "buildingState": -1},
                     "resources": [{"type": 1, "id": "", "value": 20}]},
       "Rewards": {"elements": [{"type": 19, "id": "", "value": 5}, {"type": 18, "id": "BerryElement2", "value": 1}]}},
      {"ID": "ch0/coins50",
       "Condition": {"buildingCondition": {"buildingId": "", "buildingState": -1},
                     "resources": [{"type": 1, "id": "", "value": 50}]},
       "Rewards": {"elements": [{"type": 19, "id": "", "value": 3}]}},
      {"ID": "ch0/house",
       "Condition": {"buildingCondition": {"buildingId": "House", "buildingState": 0},
                     "resources": [{"type": 1, "id": "", "value": 30}, {"type": 15, "id": "", "value": 2}]},
       "Rewards": {"elements": [{"type": 19, "id": "", "value": 8}]}},
      {"ID": "ch0/coins100",
       "Condition": {"buildingCondition": {"buildingId": "", "buildingState": -1},
                     "resources": [{"type": 1, "id": "", "value": 100}]},
       "Rewards": {"elements": [{"type": 19, "id": "", "value": 6}, {"type": 18, "id": "BerryElement3", "value": 1}]}},
      {"ID": "ch0/statue",
       "Condition": {"buildingCondition": {"buildingId": "Statue", "buildingState": 0},
                     "resources": [{"type": 1, "id": "", "value": 10}, {"type": 15, "id": "", "value": 1}]},
       "Rewards": {"elements": [{"type": 19, "id": "", "value": 4}]}}
    ]
  }
})";

platform::Ref<NavigationPointsGroup> PointsGroup(const char* title, std::vector<NavigationPoint> points) {
    auto group = platform::MakeRef<NavigationPointsGroup>();
    group->title = title;
    group->points = std::move(points);
    return group;
}

// A static comparator with the collider the characters' feet touch it through.
void AddComparator(const platform::Handle<platform::GameObject>& object, SortingType type,
                   std::vector<platform::Vector3> points, int32_t order, platform::Vector2 size) {
    object->AddComponent<platform::BoxCollider2D>()->size = size;
    platform::Handle<SortingComparator> comparator = object->AddComponent<SortingComparator>();
    comparator->sortingType = type;
    comparator->points = std::move(points);
    comparator->sortingOrderUpper = order;
    comparator->sortingOrderLower = -order;
}

// The storeroom door: a knock, then the door opening one frame after the knock ends, then
// nothing more to do.
InteractiveStates StoreroomDoorStates() {
    InteractiveStates states;
    states.states.push_back({InteractiveActions::InteractiveActionConversation, true, true, {StoreroomKnockConversation}});
    states.states.push_back({InteractiveActions::InteractiveActionConversation, true, false, {StoreroomOpensConversation}});
    states.states.push_back({InteractiveActions::InteractiveActionOpenWindow, true, false, {StoreroomZoneName}});
    states.states.push_back({InteractiveActions::InteractiveActionNone, false, false, {}});
    return states;
}

}  // namespace

platform::Ref<CustomTriggerConfig> BuildSampleLocationTriggers() {
    // Action types are stored as numbers: StartQuest 0, StartConversation 3; the House's first step is
    // State1 0; a quest's success is 3. The House's success hands out the Statue's quest.
    return CustomTriggerConfig::FromJson(R"({
      "startBuildingTriggers": [],
      "finishBuildingTimerTriggers": [
        {"buildingName": "House", "state": 0,
         "actions": [{"type": 3, "questName": "", "uiElement": "", "isActive": false, "conversation": "cs_ch0/HouseDone"}]}
      ],
      "questTriggers": [
        {"questName": "ch0/house", "state": 3,
         "actions": [{"type": 0, "questName": "ch0/statue", "uiElement": "", "isActive": false, "conversation": ""}]}
      ],
      "tutorialEndTriggers": []
    })", "the sample location's game triggers");
}

platform::Ref<QuestsDataConfig> BuildSampleLocationQuestsData() {
    return QuestsDataConfig::FromJson(SampleLocationQuestsJson, "the sample location's quest data");
}

void SampleNavMeshSurface::Awake() { _instance = AddMansionNavMesh(); }

void SampleNavMeshSurface::OnDestroy() {
    if (_instance.valid()) platform::NavMesh::RemoveNavMeshData(_instance);
    _instance = {};
}

LocationParts BuildLocationBase() {
    LocationParts parts;
    parts.landObject = platform::GameObject::Create("Land");
    parts.root = Child("MetaGame", *parts.landObject);
    // The ground under the whole location, where a finger's tap sends the heroine.
    platform::Handle<platform::GameObject> ground = platform::GameObject::Create("Ground", platform::TransformKind::Rect);
    ground->transform()->SetParent(parts.root->transform(), false);
    ground->transform()->set_localPosition({10.0f, 3.0f, 0.0f});
    Child("NavMesh", *parts.landObject)->AddComponent<SampleNavMeshSurface>();

    platform::Handle<platform::GameObject> cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_localPosition({7.0f, 2.0f, -10.0f});
    parts.camera = cameraObject->AddComponent<platform::Camera>();

    parts.linksObject = platform::GameObject::Create("MetaLinks", platform::TransformKind::Rect);
    parts.linksObject->AddComponent<platform::Canvas>();
    parts.links = parts.linksObject->AddComponent<MetaLinks>();
    parts.links->interactiveCanvasRect =
        platform::Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(parts.linksObject->transform()));
    parts.links->indicatorsView = parts.linksObject->AddComponent<IndicatorsView>();

    parts.points = Child("Points", *parts.landObject)->AddComponent<NavigationPoints>();
    return parts;
}

// The location's systems (they run from its start, also while it waits under the start scene),
// the meta parameters (before the loop starts: its systems read the location's timings when they
// are made), the set-up and the land with its exits. The loop comes first: it sets up the
// contexts' lookups, which the set-up's refresh of characters kept from the last location needs.
void FinishLocation(const LocationParts& parts, std::vector<Meta::World::NextScene> exits) {
    const platform::Ref<ReactionsManager> reactions = platform::MakeRef<ReactionsManager>();
    FillSampleReactions(*reactions);
    // The scene's objects wake in the order they were made: the resources the loop injects first.
    const platform::Handle<InjectableCollection> injectables = AddSampleInput(*parts.root, *parts.links, parts.camera);
    platform::Handle<platform::GameObject> loopObject = platform::GameObject::Create("WorldLoop");
    loopObject->SetActive(false);
    platform::Handle<WorldLoop> loop = loopObject->AddComponent<WorldLoop>();
    loop->reactions = reactions;
    loop->managerAudioTemplate = SampleAudioManagerTemplate();
    loop->injectableCollection = injectables;
    loopObject->SetActive(true);

    platform::Handle<MetaParameters> parameters = platform::GameObject::Create("MetaParameters")->AddComponent<MetaParameters>();
    parameters->Config = platform::MakeRef<MetaConfig>();
    parameters->MiniGameConfigs = SampleMiniGameConfigs();
    parameters->Config->questName = SampleBoundsQuest;
    parameters->Reactions = reactions;

    platform::Handle<Meta::World::InitializeMetaGame> setup = parts.root->AddComponent<Meta::World::InitializeMetaGame>();
    setup->links = parts.links;
    setup->points = platform::Handle<IPoints>(parts.points.Get());
    setup->_mainCamera = parts.camera;
    setup->reactions = reactions;
    setup->metaSaveDataSystem = platform::MakeRef<MetaSaveDataSystem>();

    // The links are the scene's from its creation: the loop's first markers stand on its canvas
    // before the set-up hands the location over (the set-up hands the same links again).
    Contexts::sharedInstance()->metaData()->ReplaceMetaLinks(platform::Handle<IMetaLinks>(parts.links.Get()));

    platform::Handle<Meta::World::Land> land = parts.landObject->AddComponent<Meta::World::Land>();
    // The camera sees from the hall to the castle's far side; until the fountain runs again the
    // castle's east end stays out of view.
    land->cameraBounds = platform::Bounds({10.0f, 3.0f, 0.0f}, {26.0f, 12.0f, 0.0f});
    land->zeroChapterBounds = platform::Bounds({8.0f, 3.0f, 0.0f}, {20.0f, 12.0f, 0.0f});
    land->Root = parts.root;
    land->NextScenes = std::move(exits);
}

void BuildSampleLocation() {
    const LocationParts parts = BuildLocationBase();
    const platform::Handle<platform::GameObject>& root = parts.root;
    Child("Greenhouse", *root, {13.0f, 3.0f, 0.0f});
    Child("Fountain", *root, {11.0f, 1.0f, 0.0f});
    platform::Handle<platform::GameObject> door = Child(StoreroomDoorName, *root, {3.0f, 2.5f, 0.0f});
    door->AddComponent<InteractiveObject>()->data = StoreroomDoorStates();
    door->AddComponent<InteractiveSaver>()->key = StoreroomDoorId;
    // The garden's idle spots, where strolling characters stop a while, each standing at its own
    // point of the garden's group.
    const std::pair<const char*, platform::Vector3> spots[] = {{SampleIdleSpots[0], {12.0f, 1.0f, 0.0f}},
                                                               {SampleIdleSpots[1], {10.5f, 2.0f, 0.0f}},
                                                               {SampleIdleSpots[2], {13.5f, 1.5f, 0.0f}}};
    std::vector<NavigationPoint> gardenPoints = {{"centre", MansionGardenCentre}, {"greenhouse", {13.0f, 2.5f, 0.0f}}};
    for (const auto& [name, at] : spots) {
        platform::Handle<IdleObject> spot = Child(name, *root, at)->AddComponent<IdleObject>();
        spot->sequence = {"Delay(1)"};
        spot->point = std::string("Garden/") + name;
        gardenPoints.push_back({name, at});
    }

    parts.points->groups.push_back(PointsGroup("Hall", {{"centre", MansionHallCentre}, {"door", {3.0f, 3.0f, 0.0f}}}));
    parts.points->groups.push_back(PointsGroup("Garden", std::move(gardenPoints)));

    // The hall is the first chapter; the garden, above the diagonal across the corridor, the next.
    platform::Handle<LocationChapterBorder> border = parts.linksObject->AddComponent<LocationChapterBorder>();
    border->borderLines.push_back(Line({6.0f, 4.0f, 0.0f}, {10.0f, 0.0f, 0.0f}));
    border->chapterUnderLine = MansionHallChapter;
    border->chapterAboveLine = MansionGardenChapter;
    parts.links->locationChapterBorder = border;

    // What characters pass in front of or behind: the corridor's wall and the hall's potted tree.
    AddComparator(Child("CorridorWall", *root, {8.0f, 2.6f, 0.0f}), SortingType::Line,
                  {{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, 5, {4.0f, 1.2f});
    AddComparator(Child("HallTree", *root, {5.0f, 1.6f, 0.0f}), SortingType::Point, {{0.0f, 0.0f, 0.0f}}, 3, {1.2f, 1.2f});

    BuildSampleHouse(*root);
    BuildSampleDecorations(*root);
    BuildSampleChest(*root);
    BuildSampleChessTable(*root);

    // On the heroine's way through the corridor: the zone hands out the House's quest and puts her
    // in the garden's chapter.
    platform::Handle<platform::GameObject> zone = Child("CorridorZone", *root, {9.0f, 2.0f, 0.0f});
    zone->SetActive(false);
    zone->AddComponent<platform::BoxCollider2D>()->size = {1.0f, 4.0f};
    zone->AddComponent<platform::Rigidbody2D>()->bodyType = platform::RigidbodyType2D::Kinematic;
    platform::Handle<TriggerObject> trigger = zone->AddComponent<TriggerObject>();
    trigger->data = {CorridorZoneName, TriggerObjectState::Active};
    trigger->actions = {{TriggerZoneActionType::ActivateQuest, HouseQuest, "", ""},
                        {TriggerZoneActionType::SetChapter, "", "", MansionGardenChapter}};
    trigger->key = CorridorZoneName;
    zone->SetActive(true);

    // The garden stairs lead down to the cellar, whose stairs lead back up; the hall's west door to
    // the beach stays locked.
    FinishLocation(parts, {MansionToCellar(), MansionToBeach()});
    AddSampleActivitiesUI();
}

void BuildSampleCellar() {
    const LocationParts parts = BuildLocationBase();
    parts.points->groups.push_back(PointsGroup("Cellar", {{"stairs", CellarToMansion().FirstScenePosition}}));
    FinishLocation(parts, {CellarToMansion()});
}

Meta::World::NextScene MansionToCellar() {
    return {{13.8f, 2.0f, 0.0f}, {13.5f, 2.0f, 0.0f}, {12.0f, 2.0f, 0.0f}, {0.5f, 2.0f, 0.0f}, SampleCellarScene};
}

Meta::World::NextScene MansionToBeach() {
    return {{0.3f, 3.6f, 0.0f}, {0.5f, 3.5f, 0.0f}, {1.5f, 3.5f, 0.0f}, {0.5f, 3.5f, 0.0f}, SampleBeachScene};
}

Meta::World::NextScene CellarToMansion() {
    return {{0.2f, 2.0f, 0.0f}, {0.5f, 2.0f, 0.0f}, {2.5f, 2.0f, 0.0f}, {13.5f, 2.0f, 0.0f}, SampleLocationScene};
}

void RegisterSampleLocation() {
    platform::SceneManager::RegisterScene(SampleLocationScene, [] { BuildSampleLocation(); });
    platform::SceneManager::RegisterScene(SampleCellarScene, [] { BuildSampleCellar(); });
    RegisterSampleHouseTemplates();
    RegisterSampleDecorationTemplates();
    RegisterSampleZoneTemplates();
    RegisterSampleCharacterTemplates();
}

}  // namespace game::samples
