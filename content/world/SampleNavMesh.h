#pragma once
// The sample location's walkable ground and a sample walker. The mansion's hall, corridor and
// garden are joined; the pavilion beyond the garden is cut off by a gap, so a walk there ends in
// a partial path at the garden's edge.
//
//   hall (0..6 x 0..4) - corridor (6..10 x 1..3) - garden (10..14 x 0..4)   gap   pavilion (16..19 x 0..4)

#include <string>

#include "platform/math/Vectors.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Handle.h"

namespace game::Meta::Characters {
class NavigationComponent;
}

namespace game::samples {

inline constexpr platform::Vector3 MansionHallCentre{3.0f, 2.0f, 0.0f};
inline constexpr platform::Vector3 MansionGardenCentre{12.0f, 2.0f, 0.0f};
inline constexpr platform::Vector3 MansionPavilionCentre{17.5f, 2.0f, 0.0f};

// The walker's designer values.
inline constexpr float SampleWalkerSpeed = 2.0f;
inline constexpr float SampleWalkerAcceleration = 8.0f;
inline constexpr float SampleWalkerAngularSpeed = 10.0f;
inline constexpr float SampleWalkerStoppingDistance = 0.2f;

platform::NavMeshData MansionNavMesh();
// Adds the mansion's mesh to the navigation world.
platform::NavMeshDataInstance AddMansionNavMesh();

// A standing character at `position`: its object with a model child, agent (off), obstacle (on),
// animator (the idles "idle", "sneak", "idle_trident" and "careful", "walk" by the float
// "velocity", and the triggered "hammering_idle", "happy", "heal", "injure", "speak",
// "speak_low" and "speak_high") and navigation, initialised as injection does.
platform::Handle<Meta::Characters::NavigationComponent> BuildSampleWalker(const std::string& name,
                                                                          platform::Vector3 position);

}  // namespace game::samples
