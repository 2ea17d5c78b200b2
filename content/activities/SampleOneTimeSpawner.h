#pragma once
// The sample one-time spawner table: two short events at the sample location "Mansion" (an
// hour each, then a pause of two hours), unlocked once the location's Lua variable
// "OneTimeSpawnerReady" is true, whose first helper order starts the board step
// "OneTimeSpawner1". The first event hands over the event spawner, set to its jam drops, and
// asks for a grade-2 jam, with one helper order for a grade-2 berry; the second event's first
// helper order lets the player bring either of two items.

#include "platform/base/Ref.h"

namespace game {
class OneTimeSpawnerConfig;
}

namespace game::samples {

inline constexpr const char* OneTimeSpawnerReadyVariable = "OneTimeSpawnerReady";

// The table as the remote tables hold it.
platform::Ref<OneTimeSpawnerConfig> BuildSampleOneTimeSpawner();

}  // namespace game::samples
