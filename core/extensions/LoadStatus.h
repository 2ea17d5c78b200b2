#pragma once

#include <cstdint>

namespace game {

// What a reader found: a missing file is normal (a new player); a damaged one (unreadable,
// undecryptable or unparsable) still holds someone's progress and must not be written over.
enum class LoadStatus : uint8_t { Loaded, Missing, Damaged };

}  // namespace game
