#pragma once
// The saved record of one building, and the work status it carries.

#include <cstdint>
#include <string>

#include "core/meta/MetaDataTypes.h"
#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"

namespace game {

enum class BuildingStatus : int32_t { NotStarted = 0, InWork = 1 };
PLATFORM_ENUM(BuildingStatus, NotStarted, InWork)

// Stored as JSON with enums as their numbers; decorations extend it.
struct BuildingSaveData {
    BuildingStatus Status = BuildingStatus::NotStarted;
    // The state shown as finished.
    game::BuildingState State = game::BuildingState::Destroyed;
    std::string TimerId;
    // The state being built or last built.
    game::BuildingState BuildState = game::BuildingState::State1;
    PLAT_RECORD(BuildingSaveData, F(Status), F(State), F(TimerId), F(BuildState))

    virtual ~BuildingSaveData() = default;
};

}  // namespace game
