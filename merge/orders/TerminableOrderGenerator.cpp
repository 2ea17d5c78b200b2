/*
 * Creates timed orders, picks the item each one asks for and keeps the cooldown between them. The
 * spent energy, the repeat flag and the end of the cooldown live in one record, read from the
 * preferences at construction and written back after each change. Generating an order only sets
 * its type and appearance energy; item, deadline and reward are filled in by separate calls, and
 * setting the deadline also starts the cooldown. Item choice takes a snapshot of the board's
 * contents, then either finds the one nearest to a drawn labour or searches the spawners' product
 * chains for something the player does not yet have.
 */
#include "merge/orders/TerminableOrderGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "board/contents/RuntimeContentManager.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/orders/IOrdersDataProvider.h"
#include "merge/rule/MergeDragRule.h"
#include "board/engine/LevelEditorLink.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "services/config/RemoteConfigs.h"

namespace game::orders {

namespace {

int64_t NowTicks() { return platform::DateTime::Now().Ticks(); }

// Widened before the multiplication so that the product is computed in 64 bits.
int64_t MinutesToTicks(int32_t minutes) { return static_cast<int64_t>(minutes) * platform::TimeSpan::TicksPerMinute; }

// The seeded stream refuses an upper bound below the lower one; designer data may hold one.
int32_t RangeOrMin(int32_t min, int32_t max, const char* what) {
    // In this case nothing is drawn, so the seeded stream does not advance.
    if (max < min) {
        platform::Debug::LogError(std::string("Timed orders: ") + what + " has its maximum " + std::to_string(max) +
                                  " below its minimum " + std::to_string(min) + "; the minimum is used.");
        return min;
    }
    return ConsequentRandom::Range(min, max);
}

// Labour truncated to a whole number, kept within 32 bits so no table value makes the cast undefined.
int64_t TruncatedLabor(float labor) {
    // NaN has to be caught first: std::clamp would pass it through, and casting it to an integer
    // is undefined.
    if (std::isnan(labor)) return 0;
    const double whole = std::trunc(static_cast<double>(labor));
    return static_cast<int64_t>(std::clamp(whole, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Both bounds are inclusive, and a NaN labour is out of range because its comparisons are false.
bool InLaborRange(float labor, const TerminableVariant& variant) {
    return labor >= static_cast<float>(variant.MinLabor) && labor <= static_cast<float>(variant.MaxLabor);
}

// The lookup's result is not passed on; callers test the returned reference for null instead.
platform::Ref<MergeOrderGenerationData> OrderGenerationTable() {
    platform::Ref<MergeOrderGenerationData> table;
    RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, table);
    return table;
}

SessionInfo* PlayingSession() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? runtime->Current() : nullptr;
}

// The pointer is borrowed from the player data, which keeps the ownership. It is null when there
// is no provider or when the provider does not implement the orders interface.
IOrdersDataProvider* OrdersDataProvider() {
    const auto& contexts = Contexts::sharedInstance();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data || !data->hasCoreDataProvider()) return nullptr;
    return dynamic_cast<IOrdersDataProvider*>(data->coreDataProvider()->value.get());
}

// The board session's chains; the provider's when no board session has a merge rule.
CollectionsManager* CurrentCollections(IOrdersDataProvider* provider) {
    if (SessionInfo* session = PlayingSession())
        if (MergeDragRule* rule = session->MergeRule.Get())
            if (CollectionsManager* collections = rule->GetCollectionsManager()) return collections;
    return provider ? provider->GetCollectionsManager() : nullptr;
}

}  // namespace

TerminableOrderGenerator::TerminableOrderGenerator() {
    const std::string key(GenerationDataKey);
    const std::string text = platform::PlayerPrefs::GetString(key);
    try {
        // A value of the wrong kind costs only that one field; the rest of the saved state is
        // still taken. Text that cannot be parsed at all ends in the catch block and resets the
        // whole record.
        std::vector<std::string> wrongKinds;
        if (auto read = platform::JsonUtility::FromJson<TerminableOrderGenerationData>(text, wrongKinds))
            _generationData = *read;
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError("The timed-order state \"" + key + "\" has a value of the wrong kind, kept at its default: " + wrong);
    } catch (const platform::Exception& e) {
        _generationData = TerminableOrderGenerationData();
        platform::Debug::LogError("The timed-order state \"" + key + "\" cannot be read, a fresh one is used: " + e.what());
    }
}

void TerminableOrderGenerator::Save() {
    platform::PlayerPrefs::SetString(std::string(GenerationDataKey), platform::JsonUtility::ToJson(_generationData));
    platform::PlayerPrefs::Save();
}

// Despite its name, the compared field holds the moment when the cooldown ends, not when an order
// was completed. Nothing waits while a level editor link exists.
bool TerminableOrderGenerator::InCooldown() const {
    if (LevelEditorLink::Instance()) return false;
    return NowTicks() < _generationData.LastTerminableOrderCompleted;
}

platform::Ref<OrderData> TerminableOrderGenerator::Generate() {
    // The energy count starts over with each generated order, so it measures what was spent since
    // the latest one.
    _generationData.EnergySpended = 0;
    auto order = platform::MakeRef<OrderData>();
    order->OrderType = OrderType::MergeTerminable;
    if (InCooldown()) {
        // During the cooldown the order is still created, marked as a repeat, and takes the
        // minimum energy without a random draw.
        _generationData.IsRepeat = true;
        order->AppearEnergy = _config.MinEnergySpended;
    } else {
        _generationData.IsRepeat = false;
        order->AppearEnergy = RangeOrMin(_config.MinEnergySpended, _config.MaxEnergySpended, "the energy to spend");
    }
    Save();
    return order;
}

// Adds to the count and writes the preferences on every call, so the total survives a restart.
int32_t TerminableOrderGenerator::TrackAndGetSpendedEnergy(int32_t count) {
    _generationData.EnergySpended += count;
    Save();
    return _generationData.EnergySpended;
}

// The output string is overwritten even on failure: an unknown type or a search without a result
// leaves it empty, and emptiness is what the return value reports.
bool TerminableOrderGenerator::TryGetItemForOrder(TerminableOrderType orderType, const TerminableVariant& variant,
                                                  std::string& itemId) {
    switch (orderType) {
        case TerminableOrderType::Decelerate: itemId = GetItemForDecelerate(variant); break;
        case TerminableOrderType::Accelerate: itemId = GetItemForAccelerate(variant); break;
        default: itemId.clear(); break;
    }
    return !itemId.empty();
}

bool TerminableOrderGenerator::TryGetItemForOrder(int32_t sessionToday, const TerminableVariant& variant, bool isForced,
                                                  std::string& itemId) {
    // The first sessions of a day, up to and including the limit, get the accelerating kind; later
    // ones get the decelerating kind, as does a forced order at any time.
    const bool decelerate = sessionToday > AcceleratedSessionsPerDay || isForced;
    return TryGetItemForOrder(decelerate ? TerminableOrderType::Decelerate : TerminableOrderType::Accelerate, variant,
                              itemId);
}

// Draws the minutes from the variant's range and leaves the rest to the method below.
void TerminableOrderGenerator::SetTerminationTme(OrderData& order, const TerminableVariant& variant) {
    SetTerminationTime(order, RangeOrMin(variant.DurationMin, variant.DurationMax, "a timed order's duration"));
}

void TerminableOrderGenerator::SetTerminationTime(OrderData& order, int32_t minutes) {
    // The order keeps its deadline as an absolute tick count and its whole duration in seconds.
    order.TerminationTime = NowTicks() + MinutesToTicks(minutes);
    // In 64 bits first: a designer's duration of years would overflow the seconds.
    const int64_t seconds = static_cast<int64_t>(minutes) * 60;
    // 30 minutes give 1800 seconds; above 35,791,394 minutes the result stays at the 32-bit
    // maximum.
    order.LiveTimeSeconds = static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                                     std::numeric_limits<int32_t>::max()));
    // The cooldown is counted from the deadline here. With a duration of 30 minutes and a gap of
    // 60, it would end 90 minutes from now.
    _generationData.LastTerminableOrderCompleted = order.TerminationTime + MinutesToTicks(_config.TimeDeltaBetweenOrders);
    Save();
}

// Appends to the list, so a second call for the same order gives a second reward.
void TerminableOrderGenerator::SetReward(OrderData& order) {
    order.Rewards.emplace_back(std::string(RewardName), RewardGrade, 1);
}

void TerminableOrderGenerator::OnComplete() {
    // Replaces the end that was counted from the deadline. In the example of 30 and 60 minutes,
    // finishing after 10 moves it from minute 90 to minute 70.
    _generationData.LastTerminableOrderCompleted = NowTicks() + MinutesToTicks(_config.TimeDeltaBetweenOrders);
    Save();
}

// Rebuilds the snapshot that both item searches read, so it must run before either of them.
// Without a running board the list is left empty.
void TerminableOrderGenerator::FillActualContents(bool simpleOnly) {
    _actualContents.clear();
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    if (!runtime || !runtime->RuntimeContentManager) return;
    for (AMergeContent* content : runtime->RuntimeContentManager->GetAll<AMergeContent>()) {
        // Pooled objects and those being destroyed may still be listed by the manager but are no
        // longer on the board.
        if (content->FreeInPool || content->IsDestroying()) continue;
        // The accelerating search wants only visible simple elements; the decelerating one needs
        // hidden contents and other types as well.
        if (simpleOnly && (!dynamic_cast<SimpleElement*>(content) || content->IsHidden())) continue;
        _actualContents.emplace_back(content);
    }
}

// Picks an item already on the board. The labour to aim at is drawn once, and both passes below
// measure against it.
std::string TerminableOrderGenerator::GetItemForAccelerate(const TerminableVariant& variant) {
    platform::Ref<MergeOrderGenerationData> table = OrderGenerationTable();
    if (!table) return {};
    FillActualContents(true);
    if (_actualContents.empty()) return {};
    const auto& items = table->GetItems();
    const int32_t target = RangeOrMin(variant.MinLabor, variant.MaxLabor, "a timed order's labour");

    // The first content of the smallest distance wins; only a strictly nearer one replaces it.
    auto nearest = [&](bool inRangeOnly) {
        std::string best;
        int64_t bestDistance = std::numeric_limits<int64_t>::max();
        for (const auto& handle : _actualContents) {
            AMergeContent* content = handle.Get();
            if (!content) continue;
            const std::string id = CollectionsManager::MakeId(content->name(), content->Layer());
            const MergeOrderItemData* item = items.Find(id);
            if (!item) continue;
            if (item->Labors.empty()) {
                // Nothing to measure the item by; it is passed over rather than counted as labour 0.
                if (inRangeOnly) platform::Debug::LogError("Timed orders: the item " + id + " has no labour values.");
                continue;
            }
            // Only the first labour value counts here, unlike in the decelerating search, where
            // the spawner's grade selects the value.
            const float labor = item->Labors.front();
            if (inRangeOnly && !InLaborRange(labor, variant)) continue;
            // Computed in 64 bits, as the difference of two 32-bit extremes would not fit in 32.
            // The fraction is dropped, so a labour of 12.9 has distance 0 from a target of 12.
            const int64_t distance = std::abs(static_cast<int64_t>(target) - TruncatedLabor(labor));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = id;
            }
        }
        return best;
    };
    // An item inside the range beats a nearer one outside it. With the range 10 to 20, target 12
    // and labours 11.5, 9 and 30, the first pass takes 11.5; with only 9 and 30 it finds nothing,
    // and the second pass takes 9.
    std::string id = nearest(true);
    return id.empty() ? nearest(false) : id;
}

// Looks for an item the player still has to produce. The first match wins, so the result depends
// on the order of the spawners, then of their products, then of the ids in the chain.
std::string TerminableOrderGenerator::GetItemForDecelerate(const TerminableVariant& variant) {
    // The ownership check further down reads this snapshot, so it is taken with all contents
    // before any candidate is tested.
    FillActualContents(false);
    IOrdersDataProvider* provider = OrdersDataProvider();
    std::vector<SpawnerInfo> spawners;
    if (provider) {
        for (const auto& entry : provider->GetSpawnersFromFieldAndStorage()) spawners.push_back(entry.Value);
    } else {
        platform::Debug::LogError("Timed orders: no merge data provider, so no spawners to choose an item from.");
    }
    platform::Ref<MergeOrderGenerationData> table = OrderGenerationTable();
    if (!table) return {};
    CollectionsManager* collections = CurrentCollections(provider);
    if (!collections) {
        if (!spawners.empty()) platform::Debug::LogError("Timed orders: no merge chains to choose an item from.");
        return {};
    }
    const auto& items = table->GetItems();
    // The highest grades are tried first; the stable sort keeps the provider's order among
    // spawners of equal grade.
    std::stable_sort(spawners.begin(), spawners.end(),
                     [](const SpawnerInfo& a, const SpawnerInfo& b) { return a.Layer > b.Layer; });

    for (const SpawnerInfo& spawner : spawners) {
        SpawnerConfiguration* config = spawner.Prefab ? spawner.Prefab->Configuration() : nullptr;
        if (!config) {
            platform::Debug::LogError("Timed orders: the spawner " + spawner.Name + " has no template or configuration.");
            continue;
        }
        // A grade below 1 has no labour value; it would index before the list.
        if (spawner.Layer < 1) {
            platform::Debug::LogError("Timed orders: the spawner " + spawner.Name + " has the grade " +
                                      std::to_string(spawner.Layer) + ".");
            continue;
        }
        const auto grade = static_cast<size_t>(spawner.Layer);
        for (const auto& product : config->GetProducts(-1)) {
            MergeCollectionData* collection = collections->GetCollection(product.Key);
            if (!collection) continue;
            const std::vector<std::string>& ids = collection->ContentIds;
            // The search starts at the product's own grade 1 entry and skips whatever stands
            // before it in the chain. If that entry is missing, the loop does not run.
            auto first = std::find(ids.begin(), ids.end(), product.Key + "1");
            for (auto it = first; it != ids.end(); ++it) {
                const MergeOrderItemData* item = items.Find(*it);
                // A spawner at the entry's top grade or above is not considered for it.
                if (!item || grade >= item->Labors.size()) continue;
                // Grades count from 1 and the list from 0: with five labour values, a grade 4
                // spawner reads entry 3, and one of grade 5 was already passed over above.
                if (InLaborRange(item->Labors[grade - 1], variant) && !HasElementsTwoGradesLower(*it, *collection))
                    return *it;
            }
        }
    }
    return {};
}

// Tells whether the player already holds the item itself or one of up to two entries before it in
// the chain. An id that is not in the chain counts as not held.
bool TerminableOrderGenerator::HasElementsTwoGradesLower(const std::string& id,
                                                         const MergeCollectionData& collection) const {
    const std::vector<std::string>& ids = collection.ContentIds;
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) return false;
    const auto position = static_cast<std::ptrdiff_t>(at - ids.begin());
    Storage* storage = Storage::SharedInstance();
    // The index is signed because it may run below zero near the start of the chain. Position 4
    // checks entries 4, 3 and 2, while position 1 checks only 1 and 0.
    for (std::ptrdiff_t i = position; i >= 0 && i >= position - 2; --i) {
        int32_t grade = 0;
        const std::string name = CollectionsManager::ParseId(ids[static_cast<size_t>(i)], grade);
        for (const auto& handle : _actualContents) {
            const AMergeContent* content = handle.Get();
            // Covered contents do not count as held, although the snapshot includes them. A handle
            // may also have become empty since the snapshot was taken.
            if (content && content->name() == name && content->Layer() == grade && !content->IsUnderCover()) return true;
        }
        // Items put away in the storage count as well; without a storage only the board decides.
        if (storage && storage->HasItem(name, grade)) return true;
    }
    return false;
}

}  // namespace game::orders
