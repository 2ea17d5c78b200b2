#pragma once
// Added and spent totals per resource, kept in the resource save and reported to the server by
// the remote resource collection, which listens to OnResourceUpdate.

#include <string>

#include "core/data/Resource.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/json/Record.h"
#include "platform/rx/Subject.h"

namespace game {

struct ResourceStatistics {
    // Sum of the changes of 0 and below; stays zero or negative.
    double SpentCount = 0;
    // Sum of the positive changes.
    double AddedCount = 0;
    // Changed since loaded.
    bool IsChanged = false;

    // The shared all-zero record of a resource without totals.
    static const ResourceStatistics Empty;

    PLAT_RECORD(ResourceStatistics, F(SpentCount), F(AddedCount), F(IsChanged))
};

class ResourceStatisticsData {
public:
    // Every resource type but merge elements.
    SerializableDictionary<ResourceType, ResourceStatistics> Common;
    // Merge elements, by item id.
    SerializableDictionary<std::string, ResourceStatistics> Merge;

    // A merge element by its id, any other resource by its type.
    void Add(const Resource& resource);
    void AddMergeElement(const std::string& id, double value);
    void AddCommon(ResourceType type, double value);

    // Fires after every change.
    platform::Observable<platform::Unit> OnResourceUpdate() { return _updateResourceSubject.AsObservable(); }

    PLAT_RECORD(ResourceStatisticsData, F(Common), F(Merge))

private:
    platform::Subject<platform::Unit> _updateResourceSubject;
};

}  // namespace game
