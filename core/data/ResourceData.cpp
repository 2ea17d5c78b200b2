/*
 * Builds the starting profile of a new player; fields not set here keep the class's zero, false or
 * empty defaults.
 */
#include "core/data/ResourceData.h"

namespace game {

ResourceData ResourceData::Default() {
    ResourceData data;
    data.Version = 1;
    data.SyncVersion = 1;
    data.Gems = 50;
    data.Energy = 100;
    data.Level = 1;
    data.LastRewardLevel = 1;
    data.ResourceStatisticsData = platform::MakeRef<game::ResourceStatisticsData>();
    data.Location = "Mansion";
    return data;
}

}  // namespace game
