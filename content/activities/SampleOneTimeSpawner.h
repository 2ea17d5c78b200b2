#pragma once
// The sample one-time spawner table: two short events at the sample location "Mansion" (an
// hour each, then a pause of two hours), unlocked once the location's Lua variable
// "OneTimeSpawnerReady" is true, whose first helper order starts the board step
// "OneTimeSpawner1". The first event asks for a grade-3 van and its first helper order lets
// the player bring either of two items.

#include "platform/base/Ref.h"

namespace game {
class OneTimeSpawnerConfig;
}

namespace game::samples {

inline constexpr const char* OneTimeSpawnerReadyVariable = "OneTimeSpawnerReady";

// The table as the remote tables hold it.
platform::Ref<OneTimeSpawnerConfig> BuildSampleOneTimeSpawner();

}  // namespace game::samples
