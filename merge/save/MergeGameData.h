#pragma once
// The whole merge-mode state of one player as one JSON text: the board, the inventory, the
// discovery records, the orders and the tool counts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/MergeRecords.h"
#include "merge/config/MergePredefinedDrops.h"
#include "merge/contents/StorageData.h"
#include "merge/discovery/DiscoveredItemData.h"
#include "merge/orders/OrderData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/json/SerializableDictionary.h"

namespace game {

// Merge tool name -> count. A stored text with a repeated name or fewer counts than names is
// read as far as it makes sense (logged) instead of failing: a bad tools part must not cost the
// player the whole board.
class ToolCounts : public platform::SerializableDictionary<std::string, int32_t> {
public:
    using Base = platform::SerializableDictionary<std::string, int32_t>;
    using Base::Base;

    void OnAfterDeserialize();

    using PlatRecordSelf = ToolCounts;
    template <class PlatV, class PlatS>
    static void PlatRecordVisit(PlatV& v, PlatS& s) {
        Base::PlatRecordVisit(v, s);
    }
};

class MergeGameData {
public:
    // The form the current game writes; older saves are migrated up to it.
    static constexpr int32_t CurrentVersion = 107;

    platform::Ref<LevelDesign> Design;
    StorageData Inventory;
    std::vector<DiscoveredItemData> Discovered;
    orders::OrdersSavedData OrdersData;
    ToolCounts ToolsData;

    MergeGameData() = default;
    MergeGameData(platform::Ref<LevelDesign> design, StorageData inventory, std::vector<DiscoveredItemData> discovered,
                  orders::OrdersSavedData ordersData, ToolCounts toolsData);

    // A new game's save on the given start design: "version" set to the current form, a new
    // inventory, no discovery, no orders (predefined index -1) and no tools.
    static MergeGameData NewGame(platform::Ref<LevelDesign> design);

    // The save in a text; none for a blank text (no save) and for text that is not a merge save
    // (logged, so the caller keeps what it has instead of losing the board). Parts that cannot
    // be used are repaired as their own readers do: unusable inventory entries and nameless
    // discovery records are dropped, each with a log.
    static std::optional<MergeGameData> FromJson(std::string_view json);
    // Writing refreshes the tool lists from the dictionary, hence not const.
    std::string ToJson();

    PLAT_RECORD(MergeGameData, F(Design), F(Inventory), F(Discovered), F(OrdersData), F(ToolsData))
};

// Spawner name -> queued drops in order, as the merge rule keeps them.
using PredefinedDropsQueue = platform::Dictionary<std::string, std::vector<ItemData>>;

// The queues as runs of equal drops (same name and grade), each run's item id the name followed
// by the grade, so "pd" stays short however long the queue.
MergePredefinedDropDataContainer CompressPredefinedDrops(const PredefinedDropsQueue& drops);
// The runs back as the queues they were made from. Runs whose id has no grade or whose count is
// not positive are left out with a log: nothing could be dropped from them.
PredefinedDropsQueue ExpandPredefinedDrops(const MergePredefinedDropDataContainer& container);

// The design parameter "pd" holding the queues' runs (added when missing).
void WritePredefinedDrops(LevelDesign& design, const PredefinedDropsQueue& drops);
// The queues a design's "pd" holds; none when it has no "pd". A text that cannot be read is
// logged and gives no queues: the spawners then drop at random, the board itself still loads.
std::optional<PredefinedDropsQueue> ReadPredefinedDrops(LevelDesign& design);

}  // namespace game
