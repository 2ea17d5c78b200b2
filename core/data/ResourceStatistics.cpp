/*
 * Adds resource changes to running totals and then notifies subscribers, so a listener already
 * reads the new totals.
 */
#include "core/data/ResourceStatistics.h"

namespace game {

const ResourceStatistics ResourceStatistics::Empty{};

namespace {

void Count(ResourceStatistics& statistics, double value) {
    // Spending comes in negative and is added as it is: +10 then -4 leaves 10 added and -4 spent.
    // A 0 alters no total but still sets IsChanged.
    if (value > 0) statistics.AddedCount += value;
    else statistics.SpentCount += value;
    statistics.IsChanged = true;
}

}  // namespace

void ResourceStatisticsData::Add(const Resource& resource) {
    if (resource.type == ResourceType::MergeElement) AddMergeElement(resource.id, resource.value);
    else AddCommon(resource.type, resource.value);
}

void ResourceStatisticsData::AddMergeElement(const std::string& id, double value) {
    Count(Merge[id], value);
    _updateResourceSubject.OnNext(platform::Unit{});
}

void ResourceStatisticsData::AddCommon(ResourceType type, double value) {
    Count(Common[type], value);
    _updateResourceSubject.OnNext(platform::Unit{});
}

}  // namespace game
