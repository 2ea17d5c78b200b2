#pragma once
// Pushes the chips around a point outward with a punch of their visual roots; no state.

#include "platform/math/Vectors.h"

namespace game::ShockWave {

// Every live chip of the shared registry within the radius and in a slot neither blocked nor
// held for matching is punched by the board's explosion punch, pushed along its offset from the
// centre times the force times the squared closeness ((radius - d) / radius)^2. A duration
// above 0 replaces the punch's own.
void Launch(platform::Vector3 center, float radius, float force, float duration);
void SmallWave(platform::Vector3 center);

}  // namespace game::ShockWave
