/*
 * Turns a merge save into JSON text and back, and packs the spawners' queued drops into a design
 * parameter. FromJson parses first and then repairs what it got, so damaged inventory or discovery
 * entries cost only themselves. The drops take a separate path: CompressPredefinedDrops makes runs
 * that WritePredefinedDrops stores as JSON inside the design, and ReadPredefinedDrops reverses
 * both steps.
 */
#include "merge/save/MergeGameData.h"

#include <algorithm>
#include <utility>

#include "merge/config/MergeItemRecords.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

MergeGameData::MergeGameData(platform::Ref<LevelDesign> design, StorageData inventory,
                             std::vector<DiscoveredItemData> discovered, orders::OrdersSavedData ordersData,
                             ToolCounts toolsData)
    : Design(std::move(design)),
      Inventory(std::move(inventory)),
      Discovered(std::move(discovered)),
      OrdersData(std::move(ordersData)),
      ToolsData(std::move(toolsData)) {}

MergeGameData MergeGameData::NewGame(platform::Ref<LevelDesign> design) {
    if (!design) design = std::make_shared<LevelDesign>();
    // The tweaker migrates only designs below the version it is given, so this stamp keeps a new
    // board out of the migration up to CurrentVersion.
    design->Item("version")->set_Int(CurrentVersion);
    return MergeGameData(std::move(design), StorageData{}, {}, orders::OrdersSavedData(-1, {}), {});
}

std::optional<MergeGameData> MergeGameData::FromJson(std::string_view json) {
    std::optional<MergeGameData> save;
    try {
        save = platform::JsonUtility::FromJson<MergeGameData>(json);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("The merge save cannot be read: ") + e.what());
        return std::nullopt;
    }
    if (!save) return std::nullopt;
    save->Inventory.DropUnusableContents();
    const auto dropped =
        std::erase_if(save->Discovered, [](const DiscoveredItemData& record) { return record.Name.empty(); });
    if (dropped > 0)
        platform::Debug::LogError("The merge save holds " + std::to_string(dropped) +
                                  " discovery records without a name; they are left out.");
    return save;
}

void ToolCounts::OnAfterDeserialize() {
    // Entries left from before would make TryAdd refuse the counts just read.
    Clear();
    if (values.size() < keys.size())
        platform::Debug::LogError("The saved tools name " + std::to_string(keys.size()) + " tools but count " +
                                  std::to_string(values.size()) + "; the tools without a count are left out.");
    // Keys {a, b, a} with values {1, 2, 3} give a = 1 and b = 2, and the third pair is logged.
    // Counts beyond the last key are ignored without a log.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (!TryAdd(keys[i], values[i]))
            platform::Debug::LogError("The saved tools name \"" + keys[i] + "\" twice; the first count is kept.");
}

std::string MergeGameData::ToJson() { return platform::JsonUtility::ToJson(*this); }

MergePredefinedDropDataContainer CompressPredefinedDrops(const PredefinedDropsQueue& drops) {
    MergePredefinedDropDataContainer container;
    for (const auto& entry : drops) {
        MergePredefinedDropData spawner;
        spawner.SpawnerName = entry.Key;
        const std::vector<ItemData>& queue = entry.Value;
        // Only neighbours are joined, because the order of drops matters: Cup 1, Cup 1, Jug 2, Cup
        // 1 becomes Cup1 x2, Jug2 x1, Cup1 x1. Since end starts past i, each pass takes at least
        // one drop.
        for (size_t i = 0; i < queue.size();) {
            size_t end = i + 1;
            while (end < queue.size() && queue[end].Name == queue[i].Name && queue[end].Layer == queue[i].Layer) ++end;
            MergeResourceData run;
            run.N = queue[i].Name + std::to_string(queue[i].Layer);
            run.A = static_cast<int32_t>(end - i);
            spawner.Drops.push_back(std::move(run));
            i = end;
        }
        container.Drops.push_back(std::move(spawner));
    }
    return container;
}

PredefinedDropsQueue ExpandPredefinedDrops(const MergePredefinedDropDataContainer& container) {
    // A saved run can claim any count; more drops than this are not a queue anyone set.
    constexpr int32_t MaxRun = 10000;
    PredefinedDropsQueue drops;
    for (const auto& spawner : container.Drops) {
        // The entry is made before its runs are checked, so a spawner whose runs are all refused
        // still gets an empty queue. A spawner listed twice has its runs appended to the same
        // queue.
        std::vector<ItemData>& queue = drops[spawner.SpawnerName];
        for (const auto& run : spawner.Drops) {
            int32_t grade = 0;
            std::string name = MergeElementData::ParseId(run.N, grade);
            // The count has to be checked before the cast below, where a negative one would turn
            // into a huge size. MaxRun limits a single run, not the whole queue.
            if (name.empty() || grade <= 0 || run.A <= 0 || run.A > MaxRun) {
                platform::Debug::LogError("The predefined drops of \"" + spawner.SpawnerName + "\" hold an unusable run \"" +
                                          run.N + "\" x" + std::to_string(run.A) + "; it is left out.");
                continue;
            }
            queue.insert(queue.end(), static_cast<size_t>(run.A), ItemData(name, grade));
        }
    }
    return drops;
}

namespace {
constexpr std::string_view PredefinedDropsKey = "pd";
}  // namespace

void WritePredefinedDrops(LevelDesign& design, const PredefinedDropsQueue& drops) {
    MergePredefinedDropDataContainer container = CompressPredefinedDrops(drops);
    // An empty set of queues is written too, so reading it back gives empty queues and not
    // nullopt.
    design.Item(PredefinedDropsKey)->Text = platform::JsonUtility::ToJson(container);
}

std::optional<PredefinedDropsQueue> ReadPredefinedDrops(LevelDesign& design) {
    // Tested first because Item adds a missing parameter, and a mere read would then leave a "pd"
    // in the design.
    if (!design.HasParameter(PredefinedDropsKey)) return std::nullopt;
    const std::string text = design.Item(PredefinedDropsKey)->Text;
    try {
        std::optional<MergePredefinedDropDataContainer> container =
            platform::JsonUtility::FromJson<MergePredefinedDropDataContainer>(text);
        // A blank text counts as empty queues; nullopt is kept for a design that has no "pd" at
        // all.
        if (!container) return PredefinedDropsQueue{};
        return ExpandPredefinedDrops(*container);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("The saved predefined drops cannot be read: ") + e.what());
        return PredefinedDropsQueue{};
    }
}

}  // namespace game
