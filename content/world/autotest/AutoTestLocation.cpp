/*
 * Assembles a test location on top of the shared location base, registers it as a scene, and finds
 * and reads its dialogue file. BuildAutoTestLocation adds the door, a navigation group, the house,
 * the decorations and the trigger zone to the base's parts, then closes with FinishLocation. The
 * door opens the storeroom zone by name, so it depends on the zone templates registered together
 * with the scene.
 */
#include "content/world/autotest/AutoTestLocation.h"

#include <fstream>
#include <sstream>

#include "content/world/SampleCharacterViews.h"
#include "content/world/SampleDecorations.h"
#include "content/world/SampleHouse.h"
#include "content/world/SampleLocation.h"
#include "content/world/SampleLocationBase.h"
#include "content/world/SampleNavMesh.h"
#include "content/world/SampleWorldParts.h"
#include "content/world/SampleZones.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/characters/NavigationPoints.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/quests/TriggerObject.h"

#ifndef VEXA_CONTENT_DIR
// The build may define this as another string literal; the fallback is relative, so it depends on
// the working directory.
#define VEXA_CONTENT_DIR "content"
#endif

namespace game::samples {

std::string AutoTestContentPath() { return std::string(VEXA_CONTENT_DIR) + "/world/autotest"; }

std::string AutoTestDialoguePath() { return AutoTestContentPath() + "/AutoTestDialogue.json"; }

// A file that cannot be opened gives an empty string and no error, the same as an empty file, so
// callers have to check the result.
std::string AutoTestDialogueJson() {
    std::ifstream in(AutoTestDialoguePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BuildAutoTestLocation() {
    const LocationParts parts = BuildLocationBase();
    platform::GameObject& root = *parts.root;

    // The door opens the storeroom's zoom zone at once: the mini-game quest is left to it.
    platform::Handle<platform::GameObject> door = WorldPart(AutoTestZoomDoorName, root, true, {3.0f, 2.5f, 0.0f});
    InteractiveStates states;
    states.states.push_back({InteractiveActions::InteractiveActionOpenWindow, true, false, {StoreroomZoneName}});
    states.states.push_back({InteractiveActions::InteractiveActionNone, false, false, {}});
    door->AddComponent<InteractiveObject>()->data = states;
    door->AddComponent<InteractiveSaver>()->key = std::string("MetaGame/") + AutoTestZoomDoorName;

    parts.points->groups.push_back(platform::MakeRef<NavigationPointsGroup>());
    parts.points->groups.back()->title = "Hall";
    parts.points->groups.back()->points = {{"centre", MansionHallCentre}};

    BuildSampleHouse(root);
    BuildSampleDecorations(root);

    // The zone across the corridor hands out the trigger quest when the heroine passes it.
    platform::Handle<platform::GameObject> zone = WorldPart(AutoTestZoneName, root, false, {9.0f, 2.0f, 0.0f});
    // The zone was created inactive and is switched on once its collider, body and trigger data
    // are set, so that it does not start half configured.
    zone->AddComponent<platform::BoxCollider2D>()->size = {1.0f, 4.0f};
    zone->AddComponent<platform::Rigidbody2D>()->bodyType = platform::RigidbodyType2D::Kinematic;
    platform::Handle<TriggerObject> trigger = zone->AddComponent<TriggerObject>();
    trigger->data = {AutoTestZoneName, TriggerObjectState::Active};
    trigger->actions = {{TriggerZoneActionType::ActivateQuest, AutoTestTriggerQuest, "", ""}};
    trigger->key = AutoTestZoneName;
    zone->SetActive(true);

    FinishLocation(parts, {});
}

void RegisterAutoTestLocation() {
    // The scene builder is only stored here; it runs when the scene is loaded, by which time the
    // templates below have been registered.
    platform::SceneManager::RegisterScene(AutoTestLocationScene, [] { BuildAutoTestLocation(); });
    RegisterSampleCharacterTemplates();
    RegisterSampleHouseTemplates();
    RegisterSampleDecorationTemplates();
    RegisterSampleZoneTemplates();
}

}  // namespace game::samples
