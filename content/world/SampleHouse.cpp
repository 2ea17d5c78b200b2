/*
 * Builds the House and the heap of rubble beside it, and registers the scaffolding that surrounds
 * the House during construction. BuildSampleHouse fetches that scaffolding from the content
 * registry, so RegisterSampleHouseTemplates has to run first. Each building is assembled switched
 * off: a default look, then its numbered looks, then the effectors that carry out the steps. It is
 * switched on once these are linked.
 */
#include "content/world/SampleHouse.h"
#include "content/world/SampleWorldParts.h"

#include <string>

#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/buildings/Building.h"
#include "world/buildings/BuildingEffect.h"
#include "world/buildings/BuildingEffector.h"
#include "world/buildings/BuildingSaver.h"
#include "world/buildings/CleaningEffector.h"
#include "world/objects/SortingComparator.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// A skeleton idling on `idle`, which also holds the fall the step's end plays.
void AddSkeleton(GameObject& on, const char* idle, const char* fall) {
    // Both animations last 1 s and share one asset, so the skeleton can change from idle to fall
    // without new data. Only the idle is set to play, in a loop.
    auto data = platform::MakeRef<platform::SkeletonDataAsset>();
    data->animations = {{idle, 1.0f}, {fall, 1.0f}};
    Handle<platform::SkeletonAnimation> skeleton = on.AddComponent<platform::SkeletonAnimation>();
    skeleton->set_skeletonDataAsset(data);
    skeleton->AnimationName = idle;
    skeleton->loop = true;
}

// The scaffolding around the House while it is built: balloons, walls (which characters pass in
// front of or behind), its effects and a highlight.
Handle<GameObject> BuildWalls() {
    // Walls and "Vfx" start switched on; balloons, objects, dust and success start off, waiting
    // for the effect to show them.
    Handle<GameObject> object = GameObject::Create("HouseWalls");
    Handle<GameObject> balloons = WorldPart("Balloons", *object, false);
    Handle<GameObject> walls = WorldPart("WallsRoot", *object);
    Handle<GameObject> objects = WorldPart("Objects", *object, false);
    Handle<GameObject> vfx = WorldPart("Vfx", *object);
    AddSkeleton(*balloons, "idle-red", "fall-red");
    AddSkeleton(*walls, "idle-2", "construction-fall-2");
    // The walls sort against a line from x = -1 to 1, not a single point, since characters may
    // pass them anywhere along their width.
    Handle<SortingComparator> comparator = walls->AddComponent<SortingComparator>();
    comparator->sortingType = SortingType::Line;
    comparator->points = {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    objects->AddComponent<platform::SpriteRenderer>();
    vfx->AddComponent<platform::SpriteRenderer>();
    // The effect finds its parts through these fields, not by name, so a new part has to be linked
    // here too.
    Handle<BuildingEffect> effect = object->AddComponent<BuildingEffect>();
    effect->root = object->transform();
    effect->balloonsRoot = balloons;
    effect->wallsRoot = walls;
    effect->objectRoot = objects;
    effect->vfxRoot = vfx;
    effect->dustVfxRoot = WorldPart("DustVfx", *object, false);
    effect->successFvxRoot = WorldPart("Success", *object, false);
    effect->highLightRender = object->AddComponent<platform::SpriteRenderer>();
    return object;
}

}  // namespace

// Registers a builder under the name that the House and the Statue both use to fetch their walls.
void RegisterSampleHouseTemplates() { platform::Content::RegisterTemplate(HouseWallsTemplate, [] { return BuildWalls(); }); }

platform::Handle<Building> BuildSampleHouse(GameObject& root) {
    // Off while it is put together, so the building wakes with its effectors and looks in place.
    Handle<GameObject> object = WorldPart("House", root, false, {12.5f, 3.3f, 0.0f});
    Handle<Building> house = object->AddComponent<Building>();
    house->set_ID(HouseId);
    house->_defaultStateObject = BuildingStateObject{{WorldPart("Ruin", *object)}};
    // The order numbers the states: Rebuilt is 0, which the quest "ch0/house" asks for, and
    // Decorated is 1. Both start switched off, leaving the ruin in view.
    for (const char* look : {"Rebuilt", "Decorated"})
        house->_statesObjects.push_back(BuildingStateObject{{WorldPart(look, *object, false)}});

    Handle<GameObject> effectorObject = WorldPart("Effector", *object, true, {0.0f, -0.3f, 0.0f});
    Handle<BuildingEffector> effector = effectorObject->AddComponent<BuildingEffector>();
    // Three places around the House at (12.5, 3.3): one on each side and one below. The quest
    // takes two minions, so there is one to spare.
    effector->mignonStartPositions = {{11.8f, 2.6f, 0.0f}, {13.2f, 2.6f, 0.0f}, {12.5f, 2.2f, 0.0f}};
    effector->buildingEffectorData = {true, platform::Content::GetTemplate(HouseWallsTemplate), {0.0f, 0.3f, 0.0f}};
    // One entry for each state, both naming the same effector, so the two steps share its start
    // positions and walls.
    house->stateEffectors = {Handle<ABuildingEffector>(effector.Get()), Handle<ABuildingEffector>(effector.Get())};

    Handle<BuildingSaver> saver = object->AddComponent<BuildingSaver>();
    saver->key = std::string(HouseId);
    saver->buildingObject = Handle<ABuilding>(house.Get());
    object->SetActive(true);

    Handle<GameObject> rubbleObject = WorldPart("Rubble", root, false, {10.5f, 0.6f, 0.0f});
    Handle<Building> rubble = rubbleObject->AddComponent<Building>();
    rubble->set_ID("Rubble");
    rubble->_defaultStateObject = BuildingStateObject{{WorldPart("Heap", *rubbleObject)}};
    rubble->_statesObjects.push_back(BuildingStateObject{{WorldPart("Cleared", *rubbleObject, false)}});
    // The cleaning effector sits on the rubble's own object and needs no start positions. One
    // state means one entry in the list.
    Handle<CleaningEffector> cleaning = rubbleObject->AddComponent<CleaningEffector>();
    rubble->stateEffectors = {Handle<ABuildingEffector>(cleaning.Get())};
    rubbleObject->SetActive(true);
    return house;
}

}  // namespace game::samples
