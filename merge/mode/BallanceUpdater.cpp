/*
 * Copies the balance tables into the templates that board contents are made from, and into the
 * scripted orders and inventory prices. ApplyActualBallance drives it: it fetches each table,
 * decides whether that table counts, and hands the rows to the matching Apply or Update method.
 * The methods for spawners, chests, elements and resources look templates up by name in _contents,
 * so RebuildContents has to run before them. Rows that match no template are logged and skipped
 * while the rest still apply. Templates whose update reports a change are collected through
 * Record, and a static handle keeps track of the one live updater.
 */
#include "merge/mode/BallanceUpdater.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/data/MergeRecords.h"
#include "board/engine/Utils.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/ChestConfiguration.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/Storage.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "services/config/RemoteConfigs.h"

namespace game {
namespace {

// One handle for the whole class: Awake claims it, OnDestroy releases it and SharedInstance reads
// it.
struct Shared {
    platform::Handle<BallanceUpdater> instance;
};
Shared& State() { return platform::StaticState<Shared>::Get(); }

// A table counts as changed from the built-in one when it came from the server or its cache.
bool IsModified(const RemoteConfigData& table) { return table.IsModified(); }

// The lookup's own result is dropped; the ref starts out empty and callers test it before use.
template <class T>
platform::Ref<T> Table(ConfigType type) {
    platform::Ref<T> table;
    RemoteConfigs::TryGetConfigByType<T>(type, table);
    return table;
}

// Strips only spaces and tabs. The result is a view into the caller's text, so it must not outlive
// that text; blank input gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The pieces of a list separated by ",", blanks around them dropped and empty pieces left out.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // The last piece has no comma after it, so its end is clamped to the text size and start then
    // moves one past that, which ends the loop. For "a, b" (size 4) the first pass takes 0 to 1
    // and the second 2 to 4, giving "a" and "b"; start becomes 5 and the loop stops.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view piece = Trimmed(text.substr(start, end - start));
        if (!piece.empty()) pieces.emplace_back(piece);
        start = end + 1;
    }
    return pieces;
}

// The template lacks the grade, or the id had no grade at all.
bool LacksGrade(const AMergeContent& prefab, int32_t grade) {
    // Grades count from 1 up to and including the layer count: with 5 layers, 5 passes while 0 and
    // 6 are logged and refused. Callers rely on this before they use grade - 1 as an index.
    if (grade >= 1 && grade <= prefab.GetLayerCount()) return false;
    platform::Debug::LogErrorFormat("{0} has no {1} layer!", prefab.name(), grade);
    return true;
}

}  // namespace

BallanceUpdater* BallanceUpdater::SharedInstance() { return State().instance.Get(); }

void BallanceUpdater::Awake() {
    // A second updater destroys its object and returns before it claims the handle or runs the
    // base Awake, so the first one stays the shared instance.
    if (State().instance && State().instance.Get() != this) {
        platform::Debug::LogWarning("Ballance Updater duplicate destroying!");
        _isDuplicate = true;
        platform::GameObject::Destroy(gameObject());
        return;
    }
    State().instance = this;
    AObject::Awake();
}

void BallanceUpdater::OnDestroy() {
    // The check matters when a duplicate is destroyed: it never held the handle, and clearing it
    // would drop the updater that is still live.
    if (State().instance.Get() == this) State().instance = nullptr;
}

// An assigned pool wins; otherwise the object's own Content() is looked up and kept. The result
// can still be null, so callers check it.
game::ContentPool* BallanceUpdater::Pool() {
    if (!_content) _content = Content();
    return _content.Get();
}

// Found through the pool on first use and then kept. While there is no pool or no such prefab, the
// handle stays empty and the next call looks again.
MergeDragRule* BallanceUpdater::RulePrefab() {
    if (!_rulePrefab)
        if (game::ContentPool* pool = Pool())
            _rulePrefab = platform::Handle<MergeDragRule>(
                pool->GetPrefab<MergeDragRule>(std::function<bool(MergeDragRule*)>()));
    return _rulePrefab.Get();
}

// Keeps each template once however many of its grades changed, since several rows can name the
// same template. Null is ignored.
void BallanceUpdater::Record(platform::GameObject* prefab) {
    if (!prefab) return;
    const bool known = std::any_of(_modifiedPrefabs.begin(), _modifiedPrefabs.end(),
                                   [prefab](const auto& entry) { return entry.Get() == prefab; });
    if (!known) _modifiedPrefabs.emplace_back(prefab);
}

void BallanceUpdater::ApplyActualBallance(bool saveModifiedAssets, bool forceUpdate) {
    (void)saveModifiedAssets;
    // Cleared before the first early return, so ModifiedPrefabs never shows results of an earlier
    // run, even when the merge table is missing.
    _modifiedPrefabs.clear();
    // Without the general merge table nothing at all is applied, not even the other tables.
    const auto merge = Table<MergeConfigData>(ConfigType::Merge);
    if (!merge) return;
    if (forceUpdate || IsModified(*merge)) ApplyBubbles(merge->BubbleData);

    // The scripted orders belong to the build: a server table must not reorder a running script.
    if (const auto orders = Table<MergeOrderConfigData>(ConfigType::MergeOrder);
        orders && (forceUpdate || !IsModified(*orders)) && UpdatePredefinedOrders(orders->OrdersData))
        platform::Debug::Log("Predefined orders updated. OrdersAssistant Prefab affected!");

    // The conditions run left to right, so UpdateInventory is called only when the table exists
    // and counts, and the log line appears only when a price really changed.
    if (const auto inventory = Table<MergeInventoryConfigData>(ConfigType::MergeInventory);
        inventory && (forceUpdate || IsModified(*inventory)) && UpdateInventory(inventory->InventoryData))
        platform::Debug::Log("Inventory data updated. Inventory Prefab affected!");

    // Has to come before the four steps below, which find their templates in this index. The
    // orders above do not need it, because TryAddItemTo asks the pool directly.
    RebuildContents();
    if (const auto table = Table<MergeSpawnersConfigData>(ConfigType::MergeSpawners);
        table && (forceUpdate || IsModified(*table)))
        ApplySpawners(table->SpawnersData);
    if (const auto table = Table<MergeChestsConfigData>(ConfigType::MergeChests);
        table && (forceUpdate || IsModified(*table)))
        ApplyChests(table->ChestsData);
    if (const auto table = Table<MergeElementsConfigData>(ConfigType::MergeElements);
        table && (forceUpdate || IsModified(*table)))
        ApplyElements(table->ElementsData);
    if (const auto table = Table<MergeResourcesConfigData>(ConfigType::MergeResources);
        table && (forceUpdate || IsModified(*table)))
        ApplyResources(table->ResourcesData);
}

void BallanceUpdater::ApplyBubbles(const std::vector<MergeBubbleData>& rows) {
    MergeDragRule* rule = RulePrefab();
    if (!rule) return;
    std::vector<ContentData> bubbles;
    for (const MergeBubbleData& row : rows) bubbles.emplace_back(row.L, row.T, row.P);
    // All rows go to the rule in one call, and the rule is recorded only if it reports a
    // difference.
    if (rule->UpdateResourceBubblesMap(bubbles)) Record(rule->gameObject());
}

void BallanceUpdater::RebuildContents() {
    // Cleared even when there is no pool, so that names from an earlier run cannot pass
    // IsValidName.
    _contents.Clear();
    game::ContentPool* pool = Pool();
    if (!pool) return;
    // When two prefabs share a name, TryAdd keeps the first one listed.
    for (AMergeContent* prefab : pool->GetPrefabList<AMergeContent>())
        _contents.TryAdd(prefab->name(), platform::Handle<AMergeContent>(prefab));
}

bool BallanceUpdater::IsValidName(const std::string& name) const { return _contents.ContainsKey(name); }

// Each row describes one grade of one spawner. The row id is split into a base name and a grade,
// and the template is looked up under the base name with "Spawner" appended.
void BallanceUpdater::ApplySpawners(const std::vector<MergeElementData>& rows) {
    for (const MergeElementData& row : rows) {
        int32_t grade = 0;
        const std::string baseName = MergeElementData::ParseId(row.N, grade);
        const std::string name = baseName + "Spawner";
        const platform::Handle<AMergeContent>* found = _contents.Find(name);
        if (!found || !*found) {
            platform::Debug::LogError("Not found prefab with name " + name + " !");
            continue;
        }
        auto* spawner = dynamic_cast<ASpawner*>(found->Get());
        SpawnerConfiguration* configuration = spawner ? spawner->Configuration() : nullptr;
        if (!configuration) {
            // A row naming some other kind of template has no spawn records to write.
            platform::Debug::LogError(name + " is not a spawner with a spawner configuration! Its row is skipped.");
            continue;
        }
        if (LacksGrade(*spawner, grade)) continue;
        // Ids count grades from 1 and the configuration counts from 0, so grade 3 writes index 2.
        // LacksGrade has already ruled out a negative or too large index.
        const int32_t index = grade - 1;
        // Built afresh for each row, which is why one of its lists can be moved out further down.
        // It also means a faulty weight row is logged again for every grade row of the same
        // spawner.
        std::vector<std::vector<ElementProbabilityData>> probabilities = GetActualProbabilities(spawner);

        // Stays unset when the row names no mutation.
        std::optional<ItemData> mutation;
        if (!row.M.empty()) {
            int32_t mutationGrade = 0;
            std::string mutationName = MergeElementData::ParseId(row.M, mutationGrade);
            mutation = ItemData(std::move(mutationName), mutationGrade);
        }
        std::vector<ItemData> chargers;
        // Chargers are checked one by one: an unknown name is logged and left out, while the
        // remaining chargers and the row itself still apply.
        for (const std::string& piece : SplitList(row.CR)) {
            int32_t chargerGrade = 0;
            std::string chargerName = MergeElementData::ParseId(piece, chargerGrade);
            if (IsValidName(chargerName))
                chargers.emplace_back(std::move(chargerName), chargerGrade);
            else
                platform::Debug::LogError("Not found charger with name " + chargerName + " for spawner " + row.N);
        }

        SpawnData data;
        data.SpawnCost = row.SC;
        data.StartDropsCount = row.S;
        data.MaxDropsCount = row.D;
        data.RestoreDropsCount = row.R;
        data.RestoreDropsCountForSpeedup = row.SD;
        data.RestoreDropsCountForAds = row.RA;
        data.PriceForTime = row.PT;
        data.ChargesCount = row.C;
        data.AutoDrop = row.A;
        data.RefreshSeconds = row.T;
        data.IsDowngradable = row.G;
        data.Mutation = std::move(mutation);
        data.Chargers = std::move(chargers);
        data.AdsPerDayCount = row.AD;
        // The lists come back empty when the probabilities table is missing; this grade then gets
        // an empty drop list instead of a read past the end.
        if (static_cast<size_t>(index) < probabilities.size())
            data.Probability = std::move(probabilities[static_cast<size_t>(index)]);
        else
            data.Probability = std::vector<ElementProbabilityData>();

        bool changed = configuration->UpdateSpawnData(index, data, row.L);
        // The update call stands left of the || on purpose. Written the other way round, an
        // earlier change would short-circuit it and the new price would never be stored.
        changed = configuration->UpdatePrice(index, row.P) || changed;
        changed = configuration->UpdateDifficulty(index, row.F) || changed;
        if (changed) Record(spawner->gameObject());
    }
}

std::vector<std::vector<ElementProbabilityData>> BallanceUpdater::GetActualProbabilities(ASpawner* spawner) {
    std::vector<std::vector<ElementProbabilityData>> lists;
    const auto table = Table<MergeProbabilitiesConfigData>(ConfigType::MergeProbabilities);
    if (!table || !spawner) return lists;
    // A negative layer count would turn into a huge size when cast, so it is raised to 0 first.
    const int32_t grades = std::max(spawner->GetLayerCount(), 0);
    lists.resize(static_cast<size_t>(grades));
    for (const MergeProbabilitiesData& row : table->ProbabilitiesData) {
        // The table stores the base name, so the same "Spawner" suffix is added before comparing
        // with the template's name.
        if (row.S + "Spawner" != spawner->name()) continue;
        // Every grade needs its weight: a row that stops short would leave the upper grades
        // dropping from a table the designer never wrote.
        if (row.P.size() < static_cast<size_t>(grades)) {
            platform::Debug::LogErrorFormat("The drop weights of {0} for {1} cover {2} of its {3} grades; the row is skipped.",
                                            row.E, spawner->name(), static_cast<int32_t>(row.P.size()), grades);
            continue;
        }
        int32_t grade = 0;
        const std::string name = MergeElementData::ParseId(row.E, grade);
        // A row holds one dropped item with a weight per spawner grade. With three grades and
        // weights 10, 0, 5 the item enters lists[0] and lists[2] but not lists[1]. Weights beyond
        // the last grade are ignored.
        for (size_t i = 0; i < lists.size(); ++i) {
            // Tested before the name, so an unknown item is reported only for grades that would
            // really drop it.
            if (row.P[i] == 0) continue;
            if (!IsValidName(name)) {
                platform::Debug::LogError("Failed to add " + spawner->name() + " probability.\nPrefab with name " + name +
                                          " not found!");
                continue;
            }
            ElementProbabilityData entry;
            entry.Name = name;
            // Count carries the dropped item's grade as a zero-based index, not a quantity: an
            // item of grade 2 is stored as 1.
            entry.Count = grade - 1;
            entry.Probability = static_cast<float>(row.P[i]);
            lists[i].push_back(std::move(entry));
        }
    }
    return lists;
}

// Chest ids are looked up by their base name with no suffix, unlike those of spawners and
// elements.
void BallanceUpdater::ApplyChests(const std::vector<MergeChestData>& rows) {
    for (const MergeChestData& row : rows) {
        int32_t grade = 0;
        const std::string name = MergeElementData::ParseId(row.N, grade);
        const platform::Handle<AMergeContent>* found = _contents.Find(name);
        if (!found || !*found) {
            platform::Debug::LogError("Failed to add Chest. " + name + " prefab not found!");
            continue;
        }
        ContainerData container;
        container.SecondsToOpen = row.T;
        container.PriceForTime = row.P;
        container.DropsCount = row.C;
        container.CanMerge = row.M;
        std::vector<RestrictedProbabilityData> drops;
        for (const MergeProbabilityData& entry : row.PP) {
            int32_t itemGrade = 0;
            std::string itemName = MergeElementData::ParseId(entry.N, itemGrade);
            // An unknown item only loses its own entry; the chest is still updated with the
            // remaining drops.
            if (!IsValidName(itemName)) {
                platform::Debug::LogError("Wrong item in " + row.N + " Probabilities! " + itemName + " prefab not found!");
                continue;
            }
            RestrictedProbabilityData drop;
            drop.Item = ItemData(std::move(itemName), itemGrade);
            drop.Probability = entry.P;
            drop.Min = entry.Min;
            drop.Max = entry.Max;
            drops.push_back(std::move(drop));
        }
        container.DropsProbabilities = std::move(drops);
        // The template may be of another kind or have no chest configuration; either way the
        // pointer ends up null and the row is skipped. This comes after the drops are read, so bad
        // item names are logged for such rows too.
        auto* chest = dynamic_cast<AChestSpawner*>(found->Get());
        ChestConfiguration* configuration = chest ? chest->ChestConfig() : nullptr;
        if (!configuration) {
            platform::Debug::LogError("Config for " + row.N + " not found!");
            continue;
        }
        if (configuration->UpdateContainerData(container, grade)) Record(chest->gameObject());
    }
}

// Works like ApplySpawners, with "Element" as the suffix, but writes only prices, difficulty and
// burst values.
void BallanceUpdater::ApplyElements(const std::vector<MergeElementData>& rows) {
    for (const MergeElementData& row : rows) {
        int32_t grade = 0;
        const std::string name = MergeElementData::ParseId(row.N, grade) + "Element";
        const platform::Handle<AMergeContent>* found = _contents.Find(name);
        if (!found || !*found) {
            platform::Debug::LogError("Not found prefab with name " + name + " !");
            continue;
        }
        AMergeContent* element = found->Get();
        if (LacksGrade(*element, grade)) continue;
        MergeContentConfiguration* configuration = element->Configuration();
        if (!configuration) {
            platform::Debug::LogError("Config for " + row.N + " not found!");
            continue;
        }
        const int32_t index = grade - 1;
        bool changed = configuration->UpdatePrice(index, row.P);
        // As with spawners, each update stays left of the || so that all four run whatever the
        // earlier ones returned.
        changed = configuration->UpdateDifficulty(index, row.F) || changed;
        changed = configuration->UpdateBurstPrice(index, row.B) || changed;
        changed = configuration->UpdateBurstProbability(index, row.BP) || changed;
        if (changed) Record(element->gameObject());
    }
}

// The amounts are kept in the drag rule, not in the resource templates, which serve only as keys;
// the rule is therefore the one object recorded.
void BallanceUpdater::ApplyResources(const std::vector<MergeResourceData>& rows) {
    MergeDragRule* rule = RulePrefab();
    bool changed = false;
    for (const MergeResourceData& row : rows) {
        int32_t grade = 0;
        const std::string name = MergeElementData::ParseId(row.N, grade);
        const platform::Handle<AMergeContent>* found = _contents.Find(name);
        if (!found || !*found) {
            platform::Debug::LogError("Not found prefab with name " + name + " !");
            continue;
        }
        auto* resource = dynamic_cast<AResource*>(found->Get());
        if (!resource) {
            platform::Debug::LogError(name + " is not ADrop!");
            continue;
        }
        if (LacksGrade(*resource, grade)) continue;
        // Without a rule the loop still checks and logs the rows but stores nothing. The resource
        // grade is passed as parsed, counting from 1.
        if (rule && rule->UpdateResourceCount(resource, grade, row.A)) changed = true;
    }
    // changed can only be true if the rule was there, so no further null check is needed.
    if (changed) Record(rule->gameObject());
}

bool BallanceUpdater::UpdatePredefinedOrders(const std::vector<MergeOrderData>& predefineData) {
    // An assigned assistant takes precedence over the live one; with neither, nothing changes and
    // false is returned.
    orders::OrdersAssistant* assistant = _ordersAssistant ? _ordersAssistant.Get() : orders::OrdersAssistant::SharedInstance();
    if (!assistant) return false;
    std::vector<orders::OrderData> list;
    list.reserve(predefineData.size());
    for (const MergeOrderData& row : predefineData) {
        orders::OrderData order;
        // The results are ignored: an empty or unknown item is left out, but the order stays in
        // the list, so orders keep the count and sequence of the table rows.
        TryAddItemTo(order.Items, row.E1);
        TryAddItemTo(order.Items, row.E2);
        // Coins come first among the rewards, before the item reward, and a price of 0 or less
        // adds no coin entry.
        if (row.P > 0) order.Rewards.push_back(orders::OrdersHelper::CoinsToItemData(row.P));
        TryAddItemTo(order.Rewards, row.R);
        order.Customer = row.N;
        order.Labor = static_cast<float>(row.L);
        order.BlockersData = row.B;
        list.push_back(std::move(order));
    }
    return assistant->UpdatePredefinedOrders(list);
}

bool BallanceUpdater::TryAddItemTo(std::vector<orders::ItemData>& items, const std::string& name) {
    // An empty id is a normal unused column, so it returns without logging, unlike an unknown
    // prefab.
    if (name.empty()) return false;
    int32_t grade = 0;
    std::string itemName = MergeElementData::ParseId(name, grade);
    game::ContentPool* pool = Pool();
    if (!pool || !pool->HasPrefab(itemName)) {
        platform::Debug::LogError("Failed to add OrderItem! " + name + " prefab not found!");
        return false;
    }
    items.emplace_back(std::move(itemName), grade, 1);
    return true;
}

bool BallanceUpdater::UpdateInventory(const std::vector<MergeInventoryCellData>& data) {
    Storage* inventory = _inventory ? _inventory.Get() : Storage::SharedInstance();
    if (!inventory) return false;
    // Only the prices are passed on, so a cell is identified by its row's position in the table.
    std::vector<int32_t> prices;
    prices.reserve(data.size());
    for (const MergeInventoryCellData& row : data) prices.push_back(row.P);
    return inventory->UpdatePrices(prices);
}

}  // namespace game
