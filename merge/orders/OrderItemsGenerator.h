#pragma once
// Picks the board item a generated order asks for, given a target labour: an item close to the
// target, from a spawner chosen at random, repeating neither a recent item, nor its chain, nor its
// spawner, each avoided with a configured chance.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "merge/config/MergeOrderRecords.h"
#include "merge/orders/IOrdersDataProvider.h"
#include "merge/orders/OrderData.h"
#include "platform/base/Dictionary.h"

namespace game {
struct MergeCollectionData;
}

namespace game::orders {

// Flags: what the current order must not repeat.
enum class GenerationRestrictions : int32_t { None = 0, IgnoreItems = 1, IgnoreCollections = 2, IgnoreSpawners = 4 };
constexpr GenerationRestrictions operator|(GenerationRestrictions a, GenerationRestrictions b) {
    return static_cast<GenerationRestrictions>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(GenerationRestrictions set, GenerationRestrictions flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}
// The flag names joined with ", "; "None" for none.
std::string ToString(GenerationRestrictions restrictions);

// Orders candidates (id, labour) by their distance to a target labour, nearest first.
class LabournessSorter {
public:
    float Labor = 0.f;
    bool operator()(const std::pair<std::string, float>& a, const std::pair<std::string, float>& b) const;
};

class OrderItemsGenerator {
public:
    static std::unique_ptr<OrderItemsGenerator> Create(IOrdersDataProvider* provider);
    explicit OrderItemsGenerator(IOrdersDataProvider* provider);

    // Refreshes the available spawners and, when they changed, the labour of every orderable item.
    void UpdateData(const std::vector<std::string>& availableSpawnerNames);
    // Rebuilds what to avoid from the recent and current orders.
    void UpdateIgnorableData(const GenerationHistory& history);
    // Draws what the next order must not repeat: one to three draws of the seeded stream.
    void UpdateRestrictions(const MergeOrderGenerationData& config);
    // The picked item id; empty when nothing at all is orderable.
    std::string Generate(float currentLabor, bool& isCorrectLabor, GenerationRestrictions& restrictions);
    void TryAddRecentlyAddedItem(const std::string& item);
    // The item's labour at the current spawner grade; 1 (logged) for an item without one.
    float GetItemLabor(const std::string& id) const;

    const platform::Dictionary<std::string, float>& ItemsMap() const { return _itemsMap; }
    const platform::Dictionary<std::string, SpawnerInfo>& Spawners() const { return _spawners; }
    GenerationRestrictions Restrictions() const { return _restrictions; }
    void SetRestrictions(GenerationRestrictions restrictions) { _restrictions = restrictions; }

private:
    using Candidate = std::pair<std::string, float>;

    void TryAddIgnorableItem(const std::string& item, bool isUsedInCurrentOrder);
    std::vector<Candidate> GetPossibleBySpawnerItems(const std::vector<Candidate>& candidates);
    bool MeetsRestrictions(const std::string& id, GenerationRestrictions restrictions);
    Candidate GetItemMetRestrictionsRecursive(const std::vector<Candidate>& items,
                                              GenerationRestrictions& restrictions);
    void TestResultItem(const std::string& id, GenerationRestrictions restrictions);
    // The id's chain and that chain's permanent spawner; none and empty when unknown.
    MergeCollectionData* Chain(const std::string& id, std::string& permanentSource);

    IOrdersDataProvider* _ordersDataProvider = nullptr;
    CollectionsManager* _collectionsManager = nullptr;
    platform::Dictionary<std::string, MergeOrderItemData> _items;
    platform::Dictionary<std::string, float> _itemsMap;
    platform::Dictionary<std::string, SpawnerInfo> _spawners;
    bool _hasSpawners = false;
    float _labor = 0.f;
    LabournessSorter _sorter;
    GenerationHistory _history;
    std::set<std::string> _ignoredItems;
    std::set<std::string> _recentlyAddedItems;
    std::set<MergeCollectionData*> _ignoredCollections;
    std::set<std::string> _ignoredSpawners;
    std::set<std::string> _itemsUsedInCurrentOrders;
    std::set<MergeCollectionData*> _collectionsUsedInCurrentOrders;
    GenerationRestrictions _restrictions = GenerationRestrictions::None;
};

}  // namespace game::orders
