#pragma once
// The sample location "Mansion": its land (hall, corridor and garden on the navigation mesh of
// SampleNavMesh.h), a greenhouse and a fountain in the garden, the location's camera, links and
// named navigation points, and the meta game set-up on the land's root. The characters are not
// placed here: the set-up creates them from the dialogue database's actors ("Vexa" and
// "Gardener"), whose "Asset" keys name the character templates registered below.

#include <string>

#include "platform/base/Dictionary.h"
#include "platform/math/Vectors.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Component.h"
#include "world/ISetup.h"
#include "core/world/IPoints.h"

namespace game::samples {

inline constexpr const char* SampleLocationScene = "Mansion";
// Named navigation points of the sample location.
inline constexpr const char* MansionHallPoint = "Hall/centre";
inline constexpr const char* MansionGardenPoint = "Garden/centre";
inline constexpr const char* MansionGreenhousePoint = "Garden/greenhouse";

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
