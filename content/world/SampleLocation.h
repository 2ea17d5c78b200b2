#pragma once
// The sample location "Mansion": its land (hall, corridor and garden on the navigation mesh of
// SampleNavMesh.h), a greenhouse and a fountain in the garden, the storeroom door in the hall (an
// interactive object: a knock, then the door opening, then nothing), a bench to idle at, the
// location's camera, links, named navigation points and meta parameters, and the meta game set-up
// on the land's root. The characters are not
// placed here: the set-up creates them from the dialogue database's actors ("Vexa" and
// "Gardener"), whose "Asset" keys name the character templates registered below.

#include <string>

#include "core/world/IPoints.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Component.h"

namespace game {
class QuestsDataConfig;
}

namespace game::samples {

inline constexpr const char* SampleLocationScene = "Mansion";
// Named navigation points of the sample location.
inline constexpr const char* MansionHallPoint = "Hall/centre";
inline constexpr const char* MansionGardenPoint = "Garden/centre";
inline constexpr const char* MansionGreenhousePoint = "Garden/greenhouse";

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
// Their costs and rewards, as the designer's quest data.
platform::Ref<QuestsDataConfig> BuildSampleLocationQuestsData();

// The location's named points, as the set-up hands them to the world context.
class SampleLocationPoints final : public platform::Behaviour, public IPoints {
public:
    platform::Dictionary<std::string, platform::Vector3> points;
    platform::Vector3 GetPoint(const std::string& name) override;
};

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

// Registers "Mansion" with the scene manager (in place of a registration made before) and the
// sample characters' templates with the content registry.
void RegisterSampleLocation();

}  // namespace game::samples
