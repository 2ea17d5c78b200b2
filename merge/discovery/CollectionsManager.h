#pragma once
// The merge chains: for every element name, the ordered item ids ("{name}{grade}") of the chain
// it belongs to. Until the chains are built from the rule's templates and merge list, whoever
// owns the manager fills it with AddCollection.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"

namespace game {

class AMergeContent;
class ASpawner;

struct MergeCollectionData {
    std::vector<std::string> Chain;
    std::vector<std::string> ContentIds;
};

class CollectionsManager {
public:
    static constexpr std::string_view CoinResource = "CoinsElement";
    static constexpr std::string_view ExpResource = "ExpElement";
    static constexpr std::string_view EnergyResource = "EnergyElement";
    static constexpr std::string_view CrystalsResource = "CrystalsElement";

    // Every name of the chain maps to the one shared collection.
    void AddCollection(MergeCollectionData data);
    // Logs and gives none for a name of no chain.
    MergeCollectionData* GetCollection(std::string_view name);
    // The 1-based position of that item id in its chain, 0 when absent; isLast: it is the top.
    int32_t GetNumberInCollection(std::string_view name, int32_t grade, bool& isLast);
    // The element is a spawner, or a later name of its chain is one.
    bool CanMergeIntoSpawner(AMergeContent* element);
    // The spawner's "Element" twin stands after it in its chain.
    bool CanMergeIntoElement(ASpawner* spawner);
    // The chain's names that are spawners, in chain order.
    std::vector<ASpawner*> GetSpawners(MergeCollectionData* collection);
    // The first permanent spawner that yields the collection; empty when none.
    std::string GetPermanentSourceName(MergeCollectionData* collection);
    bool HasPermanentSource(MergeCollectionData* collection) { return !GetPermanentSourceName(collection).empty(); }
    std::vector<ASpawner*> GetAllSources(MergeCollectionData* collection);
    std::string GetSimpleSourceName(MergeCollectionData* collection);
    // The item id of that grade; MergeElementData::ParseId splits it again.
    static std::string MakeId(std::string_view name, int32_t grade);

private:
    MergeCollectionData* Find(std::string_view name);

    std::vector<platform::Ref<MergeCollectionData>> _collections;
};

}  // namespace game
