#pragma once
// Makes and starts the board's timed order: a waiting order shown once enough energy is spent,
// asking for one item for a few minutes and rewarding a box spawner, with a cooldown between
// two of them. Its state (cooldown end, energy spent, repeat flag) lives in a stored preference,
// apart from the merge save, and is written after every change.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "merge/config/MergeOrderRecords.h"
#include "merge/orders/OrderData.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {
class AMergeContent;
struct MergeCollectionData;
}  // namespace game

namespace game::orders {

class TerminableOrderGenerator {
public:
    static constexpr std::string_view GenerationDataKey = "tOrderGen";
    // Every started timed order pays one of these.
    static constexpr std::string_view RewardName = "SilverBoxSpawner";
    static constexpr int32_t RewardGrade = 1;
    // What an unforced timed order asks before the timed-order tutorial is done.
    static constexpr std::string_view TutorialItemName = "RepairToolsElement";
    static constexpr int32_t TutorialItemGrade = 7;
    static constexpr int32_t TutorialOrderMinutes = 10;
    // Sessions of a day that still get an item the player has.
    static constexpr int32_t AcceleratedSessionsPerDay = 3;

    // Reads the state from the stored preferences; an empty, missing or unreadable text
    // (logged) gives a fresh state.
    TerminableOrderGenerator();

    // Writes the state and flushes the stored preferences.
    void Save();
    // The timed-order part of the order-generation table; set before each use.
    void SetConfig(const MergeTerminableOrderData& config) { _config = config; }
    const MergeTerminableOrderData& Config() const { return _config; }
    const TerminableOrderGenerationData& GenerationData() const { return _generationData; }

    // Never in the level editor; otherwise until the stored cooldown end (local ticks).
    bool InCooldown() const;
    bool IsRepeat() const { return _generationData.IsRepeat; }
    // A new waiting timed order without items; resets the energy count. In the cooldown it is a
    // repeat needing the least energy.
    platform::Ref<OrderData> Generate();
    int32_t TrackAndGetSpendedEnergy(int32_t count);

    // The id ("{name}{grade}") of the item to ask for; false when none is found.
    bool TryGetItemForOrder(TerminableOrderType orderType, const TerminableVariant& variant, std::string& itemId);
    // Decelerating after the day's first sessions or when forced, else accelerating.
    bool TryGetItemForOrder(int32_t sessionToday, const TerminableVariant& variant, bool isForced, std::string& itemId);

    // A countdown of the variant's duration, drawn from the seeded stream (upper bound excluded).
    void SetTerminationTme(OrderData& order, const TerminableVariant& variant);
    // The countdown from now, and the cooldown until TimeDeltaBetweenOrders minutes after it.
    void SetTerminationTime(OrderData& order, int32_t minutes);
    static void SetReward(OrderData& order);
    // The cooldown now runs until TimeDeltaBetweenOrders minutes from now.
    void OnComplete();

private:
    // An item already on the board, of a labour near one drawn from the variant's range.
    std::string GetItemForAccelerate(const TerminableVariant& variant);
    // An item of the variant's labour from the chains of the player's spawners that the player
    // has neither at that grade nor at the two below.
    std::string GetItemForDecelerate(const TerminableVariant& variant);
    bool HasElementsTwoGradesLower(const std::string& id, const MergeCollectionData& collection) const;
    // `simpleOnly`: simple elements that are not hidden.
    void FillActualContents(bool simpleOnly);

    TerminableOrderGenerationData _generationData;
    std::vector<platform::Handle<AMergeContent>> _actualContents;
    MergeTerminableOrderData _config;
};

}  // namespace game::orders
