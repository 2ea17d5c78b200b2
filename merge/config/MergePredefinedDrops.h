#pragma once
// Drops set in advance for a spawner, taken before its random ones. The container's JSON is
// the merge save's design parameter "pd".

#include <string>
#include <utility>
#include <vector>

#include "merge/config/MergeItemRecords.h"
#include "platform/json/Record.h"

namespace game {

// The runs of one spawner (by its object name), in drop order.
class MergePredefinedDropData {
public:
    std::string SpawnerName;
    std::vector<MergeResourceData> Drops;

    PLAT_RECORD(MergePredefinedDropData, F(SpawnerName), F(Drops))
};

class MergePredefinedDropDataContainer {
public:
    std::vector<MergePredefinedDropData> Drops;

    MergePredefinedDropDataContainer() = default;
    explicit MergePredefinedDropDataContainer(std::vector<MergePredefinedDropData> drops) : Drops(std::move(drops)) {}

    PLAT_RECORD(MergePredefinedDropDataContainer, F(Drops))
};

}  // namespace game
