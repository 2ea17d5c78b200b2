#pragma once
// The merge chains: every element name's chain (its names in merge order with every grade as an
// item id "{name}{grade}") and which spawners produce which chains, directly and through
// permanent spawners. Built once from a merge rule's templates and merge list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace game {

class AMergeContent;
class ASpawner;
class MergeDragRule;

struct MergeCollectionData {
    std::vector<std::string> Chain;
    std::vector<std::string> ContentIds;
    std::vector<ASpawner*> Spawners;

    // Collections are the same when their first item ids are.
    bool operator==(const MergeCollectionData& o) const { return FirstId() == o.FirstId(); }
    std::string_view FirstId() const { return ContentIds.empty() ? std::string_view() : ContentIds.front(); }
};

class CollectionsManager {
public:
    static constexpr std::string_view CoinResource = "CoinsElement";
    static constexpr std::string_view ExpResource = "ExpElement";
    static constexpr std::string_view EnergyResource = "EnergyElement";
    static constexpr std::string_view CrystalsResource = "CrystalsElement";

    // Every merge content template of the rule's content pool, and the spawners among them.
    platform::Dictionary<std::string, AMergeContent*> Contents;
    platform::Dictionary<std::string, ASpawner*> Spawners;

    // Builds every chain from the rule's pool and merge list. Cyclic content is logged and cut
    // where it turns back on itself.
    explicit CollectionsManager(MergeDragRule* rule);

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
    // The same for the collection of the id's name, which is handed back too.
    std::string GetPermanentSourceName(std::string_view id, MergeCollectionData*& collection);
    bool HasPermanentSource(MergeCollectionData* collection) { return !GetPermanentSourceName(collection).empty(); }
    // Every spawner that produces the collection directly, in template order.
    std::vector<ASpawner*> GetAllSources(MergeCollectionData* collection);
    // The first simple spawner that produces the collection directly; empty when none.
    std::string GetSimpleSourceName(MergeCollectionData* collection);
    const std::vector<platform::Ref<MergeCollectionData>>& Collections() const { return _collections; }

    static std::string MakeId(std::string_view name, int32_t grade);
    // "Berry12" gives "Berry" and 12; an id without trailing digits is all name with grade 0.
    static std::string ParseId(std::string_view id, int32_t& grade);

private:
    using CollectionList = std::vector<MergeCollectionData*>;

    void AddCollection(const std::string& name);
    std::string GetFirstElementRecursive(const std::string& name);
    // The result of the first merge of two items of that name; empty when none.
    std::string NextElement(const std::string& name) const;
    void FillSourcesMapRecursive(ASpawner* spawner);
    bool IsPermanentSpawner(const std::string& name);
    static void AddOnce(CollectionList& list, MergeCollectionData* collection);

    // The rule whose merge list is read; only while building, as copies of the rule share the
    // manager and may outlive it.
    MergeDragRule* _rule = nullptr;
    std::vector<platform::Ref<MergeCollectionData>> _collections;
    platform::Dictionary<std::string, MergeCollectionData*> _collectionsMap;
    platform::Dictionary<std::string, CollectionList> _permanentSourcesMap;
    platform::Dictionary<std::string, CollectionList> _fullSourcesMap;
    // The spawners whose sources are filled, and those being filled on the way down: meeting
    // one of those again means the products lead back to it.
    std::vector<std::string> _filledSpawners;
    std::vector<std::string> _fillingSpawners;
};

}  // namespace game
