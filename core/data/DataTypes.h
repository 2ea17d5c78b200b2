#pragma once
// The parts of the saved progress, as a flag set; a save request names the parts it wants written.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class DataTypes : int32_t {
    None = 1,
    Characters = 2,
    Logic = 4,
    World = 8,
    Resources = 16,
    Friends = 32,
    Events = 64,
    Session = 128,
    Merge = 256,
    Statistics = 512,
    All = 1022,  // every part but None
};
PLATFORM_FLAGS_ENUM(DataTypes, None, Characters, Logic, World, Resources, Friends, Events, Session, Merge, Statistics,
                    All)

}  // namespace game
