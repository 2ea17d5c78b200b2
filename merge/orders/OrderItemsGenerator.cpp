/*
 * Picks the item an order asks for, aiming at a wanted labour while avoiding recent repeats.
 * UpdateData builds the map of orderable items and their labour from the spawners in play,
 * UpdateIgnorableData collects what the history and current orders already use, and
 * UpdateRestrictions rolls how strictly repeats are avoided. Generate relies on the state those
 * three leave behind, so they come first. It filters by labour, draws one source, sorts by
 * closeness to the wanted labour and loosens the restrictions until an item fits.
 */
#include "merge/orders/OrderItemsGenerator.h"

#include <algorithm>
#include <cmath>

#include "board/engine/ConsequentRandom.h"
#include "merge/contents/ASpawner.h"
#include "merge/discovery/CollectionsManager.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/text/Strings.h"
#include "services/config/RemoteConfigs.h"

namespace game::orders {

std::string ToString(GenerationRestrictions restrictions) {
    if (restrictions == GenerationRestrictions::None) return "None";
    std::vector<std::string> names;
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreItems)) names.emplace_back("IgnoreItems");
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreCollections)) names.emplace_back("IgnoreCollections");
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreSpawners)) names.emplace_back("IgnoreSpawners");
    return platform::Strings::Join(", ", names);
}

// Orders candidates by distance from Labor, on either side: with Labor 10, an item of 9 comes
// before one of 12. Labor has to be set before the sort starts, because the sort takes its own
// copy of the sorter.
bool LabournessSorter::operator()(const std::pair<std::string, float>& a,
                                  const std::pair<std::string, float>& b) const {
    return std::fabs(a.second - Labor) < std::fabs(b.second - Labor);
}

std::unique_ptr<OrderItemsGenerator> OrderItemsGenerator::Create(IOrdersDataProvider* provider) {
    return std::make_unique<OrderItemsGenerator>(provider);
}

OrderItemsGenerator::OrderItemsGenerator(IOrdersDataProvider* provider) : _ordersDataProvider(provider) {
    // The chains are fetched once here, so a generator made before the provider has them works
    // without them for its whole life: its item map stays empty.
    _collectionsManager = provider ? provider->GetCollectionsManager() : nullptr;
    platform::Ref<MergeOrderGenerationData> config;
    // Without the table the picker starts with no items: nothing is orderable until a new one.
    if (RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, config)) _items = config->GetItems();
}

void OrderItemsGenerator::UpdateData(const std::vector<std::string>& availableSpawnerNames) {
    platform::Dictionary<std::string, SpawnerInfo> spawners;
    auto available = [&](const std::string& name) {
        return std::find(availableSpawnerNames.begin(), availableSpawnerNames.end(), name) !=
               availableSpawnerNames.end();
    };
    // Owned permanent spawners go in first and keep their real grade. The loop after this one
    // fills in the remaining level names at grade 1 and skips those already present, so swapping
    // the two would price owned spawners as grade 1.
    if (_ordersDataProvider)
        for (const auto& entry : _ordersDataProvider->GetPermanentSpawners())
            if (available(entry.Key)) spawners.TryAdd(entry.Key, entry.Value);
    for (const std::string& name : availableSpawnerNames) {
        // An empty piece of the level's list (two commas in a row) names nothing.
        if (name.empty() || spawners.ContainsKey(name)) continue;
        ASpawner* const* prefab = _collectionsManager ? _collectionsManager->Spawners.Find(name) : nullptr;
        // A name of no spawner would make no chain orderable; it is a designer's typo.
        if (!prefab) {
            platform::Debug::LogError("Wrong available spawner name! " + name);
            continue;
        }
        spawners.Add(name, SpawnerInfo(name, 1, platform::Handle<ASpawner>(*prefab)));
    }

    // The item map depends on the spawner names and grades, so it is rebuilt only when these
    // differ. The flag forces a build on the first call even if the spawner set is empty. Equal
    // counts plus a match for each new entry prove the sets equal, so removed names need no
    // separate check.
    bool changed = !_hasSpawners || spawners.Count() != _spawners.Count();
    for (const auto& entry : spawners) {
        if (changed) break;
        const SpawnerInfo* previous = _spawners.Find(entry.Key);
        changed = !previous || !(*previous == entry.Value);
    }
    if (!changed) return;
    _spawners = std::move(spawners);
    _hasSpawners = true;

    _itemsMap.Clear();
    if (!_collectionsManager) return;
    for (const auto& entry : _items) {
        std::string source;
        if (!Chain(entry.Key, source)) continue;
        // An item is orderable only if its chain has a permanent source and that source is among
        // the current spawners.
        const SpawnerInfo* spawner = source.empty() ? nullptr : _spawners.Find(source);
        if (!spawner) continue;
        const std::vector<float>& labors = entry.Value.Labors;
        // Grades start at 1 and the labour list at 0, so grade 3 reads the third value. With only
        // two values in the row, the item is logged and left out.
        const int32_t index = spawner->Layer - 1;
        // A table row without a value for this grade is left out rather than read past its end.
        if (index < 0 || index >= static_cast<int32_t>(labors.size())) {
            platform::Debug::LogErrorFormat("No labour of {0} for {1} grade {2}!", entry.Key, source, spawner->Layer);
            continue;
        }
        _itemsMap.Set(entry.Key, labors[static_cast<size_t>(index)]);
    }
}

void OrderItemsGenerator::UpdateIgnorableData(const GenerationHistory& history) {
    // The history is copied, so orders added to the caller's history later are not seen until the
    // next call.
    _history = history;
    _ignoredItems.clear();
    _recentlyAddedItems.clear();
    _ignoredCollections.clear();
    _ignoredSpawners.clear();
    _itemsUsedInCurrentOrders.clear();
    _collectionsUsedInCurrentOrders.clear();
    // Earlier orders only feed the ignored sets, which the restrictions may loosen. Current
    // orders, marked true below, also feed the used sets that steer the choice of source.
    for (const std::string& order : history.PreviousOrders)
        for (const std::string& id : platform::Strings::Split(order, ',')) TryAddIgnorableItem(id, false);
    for (const std::string& order : history.CurrentOrders)
        for (const std::string& id : platform::Strings::Split(order, ',')) TryAddIgnorableItem(id, true);
}

// Finds the chain of an item id and the name of its permanent source. Null means there are no
// chains, the name is unknown or the lookup gave no chain. The source is cleared first, so an
// early return never leaves a name from a previous call.
MergeCollectionData* OrderItemsGenerator::Chain(const std::string& id, std::string& permanentSource) {
    permanentSource.clear();
    if (!_collectionsManager) return nullptr;
    int32_t grade = 0;
    const std::string name = CollectionsManager::ParseId(id, grade);
    // Names outside the contents are turned away before the source lookup, so a stale id from a
    // saved history is simply skipped.
    if (!_collectionsManager->Contents.ContainsKey(name)) return nullptr;
    MergeCollectionData* collection = nullptr;
    permanentSource = _collectionsManager->GetPermanentSourceName(id, collection);
    return collection;
}

void OrderItemsGenerator::TryAddIgnorableItem(const std::string& item, bool isUsedInCurrentOrder) {
    std::string source;
    MergeCollectionData* collection = Chain(item, source);
    if (!collection) return;
    if (_ignoredItems.insert(item).second) {
        _ignoredCollections.insert(collection);
        _ignoredSpawners.insert(_collectionsManager->GetSimpleSourceName(collection));
    }
    // Tested apart from the insertion above: an item already ignored through an earlier order must
    // still be marked as used when a current order asks for it.
    if (isUsedInCurrentOrder && _itemsUsedInCurrentOrders.insert(item).second)
        _collectionsUsedInCurrentOrders.insert(collection);
}

// Bars the item from the regular candidates of further Generate calls until UpdateIgnorableData
// clears the set, and marks it as used as if a current order asked for it. Adding the same item
// again changes nothing.
void OrderItemsGenerator::TryAddRecentlyAddedItem(const std::string& item) {
    if (_recentlyAddedItems.insert(item).second) TryAddIgnorableItem(item, true);
}

// Each successful roll permits that kind of repeat and stops the tightening, so the result is one
// of four nested levels: none, items, items and collections, or all three. Spawners are never
// ignored without the other two, which the loosening in GetItemMetRestrictionsRecursive relies on.
void OrderItemsGenerator::UpdateRestrictions(const MergeOrderGenerationData& config) {
    _restrictions = GenerationRestrictions::None;
    if (ConsequentRandom::Roll(config.ChanceToRepeatItem(), 1.f)) return;
    _restrictions = GenerationRestrictions::IgnoreItems;
    if (ConsequentRandom::Roll(config.ChanceToRepeatCollecction(), 1.f)) return;
    _restrictions = _restrictions | GenerationRestrictions::IgnoreCollections;
    if (!ConsequentRandom::Roll(config.ChanceToRepeatSpawner(), 1.f))
        _restrictions = _restrictions | GenerationRestrictions::IgnoreSpawners;
}

std::string OrderItemsGenerator::Generate(float currentLabor, bool& isCorrectLabor,
                                          GenerationRestrictions& restrictions) {
    // The caller gets a working copy that may be loosened below, while the rolled value stays as
    // it was for the next pick.
    restrictions = _restrictions;
    _labor = currentLabor;
    isCorrectLabor = true;
    // The range includes both ends: a wanted labour of 10 accepts items from 6 to 15.
    const float low = 0.6f * currentLabor;
    const float high = 1.5f * currentLabor;
    std::vector<Candidate> candidates;
    for (const auto& entry : _itemsMap)
        if (entry.Value >= low && entry.Value <= high && !_recentlyAddedItems.contains(entry.Key))
            candidates.emplace_back(entry.Key, entry.Value);

    if (candidates.empty()) {
        isCorrectLabor = false;
        platform::Debug::LogErrorFormat("Not found item in labour interval {0}-{1}", low, high);
        if (_itemsMap.Empty()) {
            platform::Debug::LogError("No orderable item at all: the order gets no item!");
            return {};
        }
        // The fallback draws from the whole map, so neither the labour range nor the recently
        // added items nor the restrictions hold for it. The false flag tells the caller so.
        const int32_t index = platform::EngineRandom::Range(0, _itemsMap.Count());
        int32_t i = 0;
        for (const auto& entry : _itemsMap)
            if (i++ == index) return entry.Key;
        return {};
    }

    _sorter.Labor = _labor;
    std::vector<Candidate> bySpawner = GetPossibleBySpawnerItems(candidates);
    // The sort is stable, so items equally far from the wanted labour keep the order in which they
    // were collected.
    std::stable_sort(bySpawner.begin(), bySpawner.end(), _sorter);
    const Candidate picked = GetItemMetRestrictionsRecursive(bySpawner, restrictions);
    TestResultItem(picked.first, restrictions);
    return picked.first;
}

// Groups the candidates by permanent source and returns one group. The first pass leaves out
// collections used in current orders, the second only the items used there, and the last leaves
// out nothing. With at least one candidate given, the last pass always yields a group, so the
// result is not empty.
std::vector<OrderItemsGenerator::Candidate> OrderItemsGenerator::GetPossibleBySpawnerItems(
    const std::vector<Candidate>& candidates) {
    auto group = [&](auto leaveOut) {
        platform::Dictionary<std::string, std::vector<Candidate>> groups;
        for (const Candidate& candidate : candidates) {
            std::string source;
            MergeCollectionData* collection = Chain(candidate.first, source);
            if (leaveOut(candidate, collection)) continue;
            groups[source].push_back(candidate);
        }
        return groups;
    };
    auto groups = group([&](const Candidate&, MergeCollectionData* collection) {
        return _collectionsUsedInCurrentOrders.contains(collection);
    });
    if (groups.Empty())
        groups = group([&](const Candidate& c, MergeCollectionData*) { return _itemsUsedInCurrentOrders.contains(c.first); });
    if (groups.Empty()) {
        platform::Debug::LogError("All collections and items in labor interval already used in current orders!");
        groups = group([](const Candidate&, MergeCollectionData*) { return false; });
    }
    // The draw is among sources, not items: a spawner with ten candidates is listed once, just
    // like a spawner with one.
    const std::vector<std::string> sources = groups.Keys();
    return groups.At(ConsequentRandom::RandomElement(sources));
}

bool OrderItemsGenerator::MeetsRestrictions(const std::string& id, GenerationRestrictions restrictions) {
    std::string source;
    MergeCollectionData* collection = Chain(id, source);
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreSpawners) && _ignoredSpawners.contains(source))
        return false;
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreCollections) && _ignoredCollections.contains(collection))
        return false;
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreItems) && _ignoredItems.contains(id)) return false;
    return true;
}

// Returns the first item that meets the restrictions, which is the closest in labour because the
// list comes sorted. The list must not be empty, since the last resort takes its front. Each
// failed round drops one level, so the loop ends after at most four rounds, and the caller sees
// the level that finally held.
OrderItemsGenerator::Candidate OrderItemsGenerator::GetItemMetRestrictionsRecursive(
    const std::vector<Candidate>& items, GenerationRestrictions& restrictions) {
    while (true) {
        if (restrictions == GenerationRestrictions::None) return items.front();
        for (const Candidate& item : items)
            if (MeetsRestrictions(item.first, restrictions)) return item;
        // Drop the last restriction: 7 -> 3 -> 1 -> 0.
        if (HasFlag(restrictions, GenerationRestrictions::IgnoreSpawners))
            restrictions = GenerationRestrictions::IgnoreItems | GenerationRestrictions::IgnoreCollections;
        else if (HasFlag(restrictions, GenerationRestrictions::IgnoreCollections))
            restrictions = GenerationRestrictions::IgnoreItems;
        else
            restrictions = GenerationRestrictions::None;
    }
}

// Only logs and never changes the pick. It gets the restrictions after loosening, so an error here
// means its tests no longer agree with MeetsRestrictions.
void OrderItemsGenerator::TestResultItem(const std::string& id, GenerationRestrictions restrictions) {
    std::string source;
    MergeCollectionData* collection = Chain(id, source);
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreSpawners) && _ignoredSpawners.contains(source))
        platform::Debug::LogError("Failed to ignore spawner!");
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreCollections) && _ignoredCollections.contains(collection))
        platform::Debug::LogError("Failed to ignore collection!");
    if (HasFlag(restrictions, GenerationRestrictions::IgnoreItems) && _ignoredItems.contains(id))
        platform::Debug::LogError("Failed to ignore item!");
}

// Looks up the labour at the current spawner grade. An id outside the map is logged and counts as
// 1, so callers still get a usable number.
float OrderItemsGenerator::GetItemLabor(const std::string& id) const {
    if (const float* labor = _itemsMap.Find(id)) return *labor;
    platform::Debug::LogError("Not found labor for " + id + "!");
    return 1.f;
}

}  // namespace game::orders
