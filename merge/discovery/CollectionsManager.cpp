#include "merge/discovery/CollectionsManager.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

namespace game {

void CollectionsManager::AddCollection(MergeCollectionData data) {
    _collections.push_back(platform::MakeRef<MergeCollectionData>(std::move(data)));
}

MergeCollectionData* CollectionsManager::Find(std::string_view name) {
    for (const auto& collection : _collections)
        if (std::find(collection->Chain.begin(), collection->Chain.end(), name) != collection->Chain.end())
            return collection.get();
    return nullptr;
}

MergeCollectionData* CollectionsManager::GetCollection(std::string_view name) {
    MergeCollectionData* found = Find(name);
    if (!found) platform::Debug::LogError("Collection " + std::string(name) + " not found!");
    return found;
}

int32_t CollectionsManager::GetNumberInCollection(std::string_view name, int32_t grade, bool& isLast) {
    isLast = false;
    MergeCollectionData* collection = GetCollection(name);
    if (!collection) return 0;
    const std::string id = MakeId(name, grade);
    const auto& ids = collection->ContentIds;
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return 0;
    isLast = it + 1 == ids.end();
    return static_cast<int32_t>(it - ids.begin()) + 1;
}

std::string CollectionsManager::MakeId(std::string_view name, int32_t grade) {
    return std::string(name) + std::to_string(grade);
}

// Placeholders until the chains are built from the rule.
bool CollectionsManager::CanMergeIntoSpawner(AMergeContent*) { return false; }
bool CollectionsManager::CanMergeIntoElement(ASpawner*) { return false; }
std::vector<ASpawner*> CollectionsManager::GetSpawners(MergeCollectionData*) { return {}; }
std::string CollectionsManager::GetPermanentSourceName(MergeCollectionData*) { return {}; }
std::vector<ASpawner*> CollectionsManager::GetAllSources(MergeCollectionData*) { return {}; }
std::string CollectionsManager::GetSimpleSourceName(MergeCollectionData*) { return {}; }

}  // namespace game
