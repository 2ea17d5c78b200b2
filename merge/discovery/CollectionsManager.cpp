/*
 * Works out which merge chain each element belongs to and which spawners lead to each chain, then
 * answers queries from the finished maps. The constructor does all the building: it gathers
 * prefabs, groups them with AddCollection, then walks spawner products with
 * FillSourcesMapRecursive. Chains must come first, because the walk looks products up in
 * _collectionsMap. _rule is set only during the build, so the methods that read its merges cannot
 * be used afterwards. _collections owns the chain records, and the maps hold plain pointers to
 * them.
 */
#include "merge/discovery/CollectionsManager.h"

#include <algorithm>

#include "board/contents/ContentPool.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/rule/MergeData.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/log/Log.h"

namespace game {
namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CollectionsManager::CollectionsManager(MergeDragRule* rule) : _rule(rule) {
    if (!rule) {
        platform::Debug::LogError("The collections manager has no merge rule; it holds no chains.");
        return;
    }
    auto pool = rule->Content();
    if (!pool) {
        platform::Debug::LogError("The collections manager finds no content pool; it holds no chains.");
        _rule = nullptr;
        return;
    }
    for (AMergeContent* content : pool->GetPrefabList<AMergeContent>()) {
        const std::string name = content->name();
        // The first prefab with a name wins, which keeps Contents and Spawners in agreement.
        if (Contents.ContainsKey(name)) continue;
        Contents.Add(name, content);
        if (auto* spawner = dynamic_cast<ASpawner*>(content)) Spawners.Add(name, spawner);
    }
    for (const auto& entry : Contents)
        if (!_collectionsMap.ContainsKey(entry.Key)) AddCollection(entry.Key);
    for (const auto& entry : Spawners) {
        if (IsPermanentSpawner(entry.Key) && !_permanentSourcesMap.ContainsKey(entry.Key))
            _permanentSourcesMap.Add(entry.Key, {});
        // The walk may already have made an entry for a spawner met through another's products;
        // the check leaves that entry as it is.
        if (!_fullSourcesMap.ContainsKey(entry.Key)) _fullSourcesMap.Add(entry.Key, {});
        FillSourcesMapRecursive(entry.Value);
    }
    _filledSpawners.clear();
    _rule = nullptr;
}

// Walks backwards through merges of two equal elements: with A+A=B and B+B=C, starting from C it
// passes B and returns A.
std::string CollectionsManager::GetFirstElementRecursive(const std::string& name) {
    std::vector<std::string> visited{name};
    std::string current = name;
    for (;;) {
        std::string previous;
        for (const MergeData& merge : _rule->Merges) {
            if (!merge.Result || merge.Result->name() != current) continue;
            const auto pair = merge.Pair();
            if (!pair.A.empty() && pair.A == pair.B) previous = pair.A;
            // The first merge that yields the element decides. If it joins two different elements,
            // the chain starts here.
            break;
        }
        if (previous.empty()) return current;
        if (Contains(visited, previous)) {
            platform::Debug::LogError("The merge chain of " + name + " runs in a cycle through " + previous +
                                      "; it starts at " + current + ".");
            return current;
        }
        visited.push_back(previous);
        current = std::move(previous);
    }
}

// An empty name means the chain ends, and that is what stops the loop in AddCollection.
std::string CollectionsManager::NextElement(const std::string& name) const {
    for (const MergeData& merge : _rule->Merges) {
        const auto pair = merge.Pair();
        if (pair.A == name && pair.B == name) return merge.Result ? merge.Result->name() : std::string();
    }
    return {};
}

void CollectionsManager::AddCollection(const std::string& name) {
    auto collection = platform::MakeRef<MergeCollectionData>();
    std::string current = GetFirstElementRecursive(name);
    while (!current.empty()) {
        if (Contains(collection->Chain, current)) {
            platform::Debug::LogError("The merge chain of " + collection->Chain.front() + " runs in a cycle back to " +
                                      current + "; it ends before it.");
            break;
        }
        if (_collectionsMap.ContainsKey(current)) {
            platform::Debug::LogError("The merge chain of " + collection->Chain.front() + " runs into " + current +
                                      ", which belongs to another chain; it ends before it.");
            break;
        }
        collection->Chain.push_back(current);
        AMergeContent* const* content = Contents.Find(current);
        const int32_t grades = content ? (*content)->GetLayerCount() : 0;
        // Ids run through the chain in order: an element with 3 grades adds its name followed by
        // 1, 2 and 3.
        for (int32_t grade = 1; grade <= grades; ++grade) collection->ContentIds.push_back(MakeId(current, grade));
        // The bare name is added only while the list is still empty, so the chain has at least one
        // id.
        if (collection->ContentIds.empty()) collection->ContentIds.push_back(current);
        if (ASpawner* const* spawner = Spawners.Find(current)) collection->Spawners.push_back(*spawner);
        // Each member maps to the same record, so any name in a chain finds the whole chain.
        _collectionsMap.Set(current, collection.get());
        current = NextElement(current);
    }
    // Moving the reference does not move the record it owns, so the pointers already in the map
    // stay valid.
    if (!collection->Chain.empty()) _collections.push_back(std::move(collection));
}

// False also for a name that is no spawner and for a spawner without a configuration.
bool CollectionsManager::IsPermanentSpawner(const std::string& name) {
    ASpawner* const* spawner = Spawners.Find(name);
    if (!spawner) return false;
    SpawnerConfiguration* configuration = (*spawner)->Configuration();
    return configuration && configuration->IsPermanent(0);
}

void CollectionsManager::AddOnce(CollectionList& list, MergeCollectionData* collection) {
    // Comparing pointers is enough, since a chain has a single record.
    if (std::find(list.begin(), list.end(), collection) == list.end()) list.push_back(collection);
}

void CollectionsManager::FillSourcesMapRecursive(ASpawner* spawner) {
    const std::string spawnerName = spawner->name();
    // _fillingSpawners holds the spawners on the current path of the recursion, so meeting one
    // again means a cycle; _filledSpawners holds the finished ones.
    if (Contains(_fillingSpawners, spawnerName)) {
        platform::Debug::LogError("The products of spawner " + spawnerName + " lead back to it; its sources stop there.");
        return;
    }
    // Filling a spawner again adds nothing its first filling did not.
    if (Contains(_filledSpawners, spawnerName)) return;
    SpawnerConfiguration* configuration = spawner->Configuration();
    if (!configuration) return;
    // Paired with the pop_back at the end. A new early return in between would have to pop as
    // well, or later visits would be reported as a cycle.
    _fillingSpawners.push_back(spawnerName);
    const bool permanent = configuration->IsPermanent(0);
    for (const auto& product : configuration->GetProducts(-1)) {
        MergeCollectionData* const* found = _collectionsMap.Find(product.Key);
        if (!found) {
            platform::Debug::LogError("Collection " + product.Key + " not found!");
            continue;
        }
        MergeCollectionData* collection = *found;
        if (permanent) {
            AddOnce(_permanentSourcesMap[spawnerName], collection);
        } else {
            // A spawner that is not permanent passes the credit upwards. If simple spawner S makes
            // X and permanent simple spawner P makes S's chain, X is entered under P, provided
            // those links are already in _fullSourcesMap.
            std::vector<std::string> visited;
            std::string source = GetSimpleSourceName(collection);
            while (!source.empty()) {
                if (Contains(visited, source)) {
                    platform::Debug::LogError("The simple spawners that produce " + collection->Chain.front() +
                                              " lead in a cycle through " + source + "; no permanent source is found.");
                    break;
                }
                visited.push_back(source);
                if (IsPermanentSpawner(source)) {
                    AddOnce(_permanentSourcesMap[source], collection);
                    break;
                }
                MergeCollectionData* const* own = _collectionsMap.Find(source);
                source = own ? GetSimpleSourceName(*own) : std::string();
            }
        }
        AddOnce(_fullSourcesMap[spawnerName], collection);
        // Spawners within the product's chain are walked too, but their products are entered under
        // their own names, not under this spawner.
        for (ASpawner* chained : collection->Spawners) FillSourcesMapRecursive(chained);
    }
    _fillingSpawners.pop_back();
    _filledSpawners.push_back(spawnerName);
}

MergeCollectionData* CollectionsManager::GetCollection(std::string_view name) {
    MergeCollectionData* const* found = _collectionsMap.Find(std::string(name));
    if (!found) {
        platform::Debug::LogError("Collection " + std::string(name) + " not found!");
        return nullptr;
    }
    return *found;
}

// The position counts from 1 across the whole chain: if A has 2 grades and B has 3, B at grade 1
// is number 3, and isLast is true only for B at grade 3. An unknown element or grade gives 0.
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

// Ids are compared as whole strings, so the ones stored in ContentIds and the ones searched for
// must both be built here.
std::string CollectionsManager::MakeId(std::string_view name, int32_t grade) {
    return std::string(name) + std::to_string(grade);
}

std::string CollectionsManager::ParseId(std::string_view id, int32_t& grade) { return MergeElementData::ParseId(id, grade); }

bool CollectionsManager::CanMergeIntoSpawner(AMergeContent* element) {
    if (!element) return false;
    if (dynamic_cast<ASpawner*>(element)) return true;
    MergeCollectionData* collection = GetCollection(element->name());
    if (!collection) return false;
    auto own = std::find(collection->Chain.begin(), collection->Chain.end(), element->name());
    if (own == collection->Chain.end()) return false;
    // Only later chain members count; a spawner earlier in the chain does not make this true.
    return std::any_of(own + 1, collection->Chain.end(), [&](const std::string& name) { return Spawners.ContainsKey(name); });
}

bool CollectionsManager::CanMergeIntoElement(ASpawner* spawner) {
    if (!spawner) return false;
    const std::string name = spawner->name();
    MergeCollectionData* collection = GetCollection(name);
    if (!collection) return false;
    std::string twin = name;
    // The search moves on by 7, the length of both words, so a name like WoodSpawner becomes
    // WoodElement. A name without the word stays the same and is not found after itself, which
    // gives false.
    for (size_t at = twin.find("Spawner"); at != std::string::npos; at = twin.find("Spawner", at + 7))
        twin.replace(at, 7, "Element");
    auto own = std::find(collection->Chain.begin(), collection->Chain.end(), name);
    return own != collection->Chain.end() && std::find(own + 1, collection->Chain.end(), twin) != collection->Chain.end();
}

std::vector<ASpawner*> CollectionsManager::GetSpawners(MergeCollectionData* collection) {
    return collection ? collection->Spawners : std::vector<ASpawner*>();
}

// Returns the first permanent spawner in map order that lists the chain, or an empty name.
std::string CollectionsManager::GetPermanentSourceName(MergeCollectionData* collection) {
    if (!collection) return {};
    for (const auto& entry : _permanentSourcesMap)
        if (std::find(entry.Value.begin(), entry.Value.end(), collection) != entry.Value.end()) return entry.Key;
    return {};
}

std::string CollectionsManager::GetPermanentSourceName(std::string_view id, MergeCollectionData*& collection) {
    int32_t grade = 0;
    // An unknown id leaves collection null, which the overload called next turns into an empty
    // name.
    collection = GetCollection(ParseId(id, grade));
    return GetPermanentSourceName(collection);
}

std::vector<ASpawner*> CollectionsManager::GetAllSources(MergeCollectionData* collection) {
    std::vector<ASpawner*> sources;
    if (!collection) return sources;
    for (const auto& entry : _fullSourcesMap) {
        if (std::find(entry.Value.begin(), entry.Value.end(), collection) == entry.Value.end()) continue;
        if (ASpawner* const* spawner = Spawners.Find(entry.Key)) sources.push_back(*spawner);
    }
    return sources;
}

std::string CollectionsManager::GetSimpleSourceName(MergeCollectionData* collection) {
    if (!collection) return {};
    for (const auto& entry : _fullSourcesMap) {
        ASpawner* const* spawner = Spawners.Find(entry.Key);
        // Only spawners of the SimpleSpawner type qualify; the first one in map order that lists
        // the chain is returned.
        if (!spawner || !dynamic_cast<SimpleSpawner*>(*spawner)) continue;
        if (std::find(entry.Value.begin(), entry.Value.end(), collection) != entry.Value.end()) return entry.Key;
    }
    return {};
}

}  // namespace game
