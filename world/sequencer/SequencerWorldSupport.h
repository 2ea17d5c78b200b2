#pragma once
// What the world and interface commands share: the point a parameter names, the global UI, the
// automatic test's state and the world position of a screen touch.

#include <string>

#include "platform/math/Vectors.h"

namespace game {

class GlobalUI;
class MetaLinks;

namespace SequencerWorldSupport {

// The location's navigation point of that name, else a vector text; false (zero) for neither.
bool TryGetPoint(const std::string& text, platform::Vector3& point);
// The registered global UI, or none.
GlobalUI* Global();
// The location's links, or none.
MetaLinks* Links();
// The automatic test player is playing.
bool IsAutoTest();
// A screen position turned into the world at depth 0 by the main camera; false without one.
bool ScreenToWorld(platform::Vector2 screen, platform::Vector3& world);
// Plays the global UI's click effect at a world point.
void PlayClickEffect(platform::Vector3 position);

}  // namespace SequencerWorldSupport

}  // namespace game
