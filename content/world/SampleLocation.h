#pragma once
// The sample location "Mansion": its land (hall, corridor and garden on the navigation mesh of
// SampleNavMesh.h), a greenhouse and a fountain in the garden, the storeroom door in the hall (an
// interactive object: a knock, then the door opening, then nothing), a bench to idle at, the
// location's camera, links, named navigation points and meta parameters, and the meta game set-up
// on the land's root. The characters are not
// placed here: the set-up creates them from the dialogue database's actors ("Vexa" and
// "Gardener"), whose "Asset" keys name the character templates registered below.

#include <string>

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/nav/NavMesh.h"
#include "core/ui/UIServices.h"
#include "platform/scene/Component.h"
#include "core/world/Land.h"

namespace game {
class CustomTriggerConfig;
class QuestsDataConfig;
}

namespace game::samples {

inline constexpr const char* SampleLocationScene = "Mansion";
// The second sample location, on the same ground: the mansion's garden stairs lead down there
// and its stairs lead back up.
inline constexpr const char* SampleCellarScene = SceneNames::Cellar;
// The mansion's neighbour that stays locked: no scene is built for it.
inline constexpr const char* SampleBeachScene = SceneNames::Beach;
// Named navigation points of the sample location, in the groups "Hall" and "Garden".
inline constexpr const char* MansionHallPoint = "Hall/centre";
inline constexpr const char* MansionGardenPoint = "Garden/centre";
inline constexpr const char* MansionGreenhousePoint = "Garden/greenhouse";

// The chapters either side of the border across the corridor.
inline constexpr const char* MansionHallChapter = "ch0";
inline constexpr const char* MansionGardenChapter = "ch1";

// The storeroom door's object (ID "MetaGame/StoreroomDoor") and its two conversations.
inline constexpr const char* StoreroomDoorName = "StoreroomDoor";
inline constexpr const char* StoreroomDoorId = "MetaGame/StoreroomDoor";
inline constexpr const char* StoreroomKnockConversation = "cs_ch0/DoorKnock";
inline constexpr const char* StoreroomOpensConversation = "cs_ch0/DoorOpens";

// The location's quests of the sample dialogue database: "ch0/q3" (mend the fountain: one entry,
// 20 coins, a closing conversation and a hint of three parts) and the errands "ch0/coins50" and
// "ch0/coins100", which ask only for coins.
inline constexpr const char* FountainQuest = "ch0/q3";
inline constexpr const char* Coins50Quest = "ch0/coins50";
inline constexpr const char* Coins100Quest = "ch0/coins100";
// The trigger zone in the corridor: when the heroine passes it hands out the House's quest and
// puts her in the garden's chapter.
inline constexpr const char* CorridorZoneName = "CorridorZone";
// Their costs and rewards, as the designer's quest data.
platform::Ref<QuestsDataConfig> BuildSampleLocationQuestsData();
// The location's game triggers: the end of the House's timer starts "cs_ch0/HouseDone".
platform::Ref<CustomTriggerConfig> BuildSampleLocationTriggers();

// Puts the mansion's navigation mesh in the navigation world while the scene is loaded.
class SampleNavMeshSurface final : public platform::Behaviour {
public:
    bool isAdded() const noexcept { return _instance.valid(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::NavMeshDataInstance _instance;
};

// Builds the scene's objects into the scene being loaded.
void BuildSampleLocation();
void BuildSampleCellar();
// The two locations' exits to each other: the marker, where the heroine is placed arriving and
// where she then walks, where she is saved leaving, and the other scene.
Meta::World::NextScene MansionToCellar();
Meta::World::NextScene CellarToMansion();
// The hall's west door to the locked beach.
Meta::World::NextScene MansionToBeach();

// Registers "Mansion" and "Cellar" with the scene manager (in place of registrations made
// before) and the sample characters' templates with the content registry.
void RegisterSampleLocation();

}  // namespace game::samples
