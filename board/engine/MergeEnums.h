#pragma once
// Enumerations of the merge rule that the board core passes on (hub events).

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

// A counted user action of the merge rule.
enum class UserAction : int32_t { External = 0, Collect = 1, Merge = 2, OpenStorage = 3, Remove = 4, Restore = 5, Store = 6, Spawn = 7 };
PLATFORM_ENUM(UserAction, External, Collect, Merge, OpenStorage, Remove, Restore, Store, Spawn)

// How an item came out of a spawner.
enum class SpawnSource : int32_t { Tap = 0, Auto = 1, Mutation = 2 };
PLATFORM_ENUM(SpawnSource, Tap, Auto, Mutation)

// The overlay a merge element's slot shows; the highest held wins.
enum class SlotIndication : int32_t { Default = 0, InCollection = 1, IsCompletedOrder = 2 };
PLATFORM_ENUM(SlotIndication, Default, InCollection, IsCompletedOrder)

}  // namespace game
