// The merge save as one text: its parts under their keys, a new game's save, the predefined
// drops as runs, and texts that must neither crash nor cost the player the board.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "merge/save/MergeGameData.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {
namespace {

// Fixes the save's text form: part names, their order and the defaults of a new game. Writing what
// was read must give the same text, so that repeated saving changes nothing.
TEST(MergeGameData, NewGameWritesTheFivePartsInOrderAndReadsBack) {
    auto design = std::make_shared<LevelDesign>();
    design->Name = "Start";
    MergeGameData save = MergeGameData::NewGame(design);
    save.ToolsData.Add("Scissors", 2);
    // A tool with a count of 0 keeps its entry; the count of 2 tools after reading depends on it.
    save.ToolsData.Add("Wand", 0);
    const std::string json = save.ToJson();

    // Each part is searched from the start of the text and must not begin before the one found
    // last. The first begins at 0, which is why equal positions are allowed.
    size_t last = 0;
    for (const char* key : {"{\"Design\":{", "\"Inventory\":{\"IsTutorialCompleted\":false,\"CellsCount\":5,\"Contents\":[]}",
                            "\"Discovered\":[]",
                            "\"OrdersData\":{\"PredefinedOrderIndex\":-1,\"CompletedPredefinedIndexes\":[],\"Orders\":[],"
                            "\"History\":null,\"PlannerSaveData\":null}",
                            "\"ToolsData\":{\"keys\":[\"Scissors\",\"Wand\"],\"values\":[2,0]}}"}) {
        const size_t at = json.find(key);
        ASSERT_NE(at, std::string::npos) << key << "\n" << json;
        EXPECT_GE(at, last) << key;
        last = at;
    }

    const auto back = MergeGameData::FromJson(json);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->Design);
    EXPECT_EQ(back->Design->Name, "Start");
    // NewGame itself puts the version into the design as a parameter; the test only set the name.
    EXPECT_EQ(back->Design->Item("version")->Int(), MergeGameData::CurrentVersion);
    EXPECT_EQ(back->Inventory.CellsCount, 5);
    EXPECT_TRUE(back->Discovered.empty());
    EXPECT_EQ(back->OrdersData.PredefinedOrderIndex, -1);
    EXPECT_FALSE(back->OrdersData.History.has_value());
    EXPECT_EQ(back->ToolsData.At("Scissors"), 2);
    EXPECT_EQ(back->ToolsData.Count(), 2);
    MergeGameData again = *back;
    EXPECT_EQ(again.ToJson(), json);
}

// Covers the two lists that a new game leaves empty, so a loss in their entries would not show in
// the test above.
TEST(MergeGameData, OrdersAndDiscoveryComeBackWhole) {
    MergeGameData save = MergeGameData::NewGame(std::make_shared<LevelDesign>());
    orders::OrderData order;
    order.Items = {orders::ItemData("RepairToolsElement", 7, 1)};
    order.Rewards = {orders::OrdersHelper::CoinsToItemData(30)};
    save.OrdersData.Orders.push_back(order);
    DiscoveredItemData discovered;
    discovered.Name = "Berry";
    discovered.Layers = {1, 2};
    save.Discovered.push_back(discovered);

    const auto back = MergeGameData::FromJson(save.ToJson());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->OrdersData.Orders.size(), 1u);
    // Compares whole orders, so items and rewards are both checked without listing their fields.
    EXPECT_TRUE(back->OrdersData.Orders[0] == order);
    ASSERT_EQ(back->Discovered.size(), 1u);
    EXPECT_EQ(back->Discovered[0].Layers, (std::vector<int32_t>{1, 2}));
}

TEST(MergeGameData, BadTextIsLoggedAndGivesNoneOrKeepsTheBoard) {
    EXPECT_FALSE(MergeGameData::FromJson("").has_value());
    // Cut-off text, a list and a bare string in place of the object, and a fault deep inside the
    // design. Each must give no save at all, since there is no board to keep.
    for (const char* text : {"{\"Design\":", "[]", "\"Design\"", "{\"Design\":{\"slots\":[}"}) {
        platform::LogCapture log;
        EXPECT_FALSE(MergeGameData::FromJson(text).has_value()) << text;
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "cannot be read")) << text;
    }

    // A damaged tools or discovery part costs only what is damaged.
    platform::LogCapture log;
    // Inventory and orders are absent, which does not stop the reading. The keys and values pair
    // up by position: "Wand" gets 1, the second "Wand" with 5 is dropped as a duplicate, and
    // "Glue" has no value left. One tool remains, with its first count.
    const auto save = MergeGameData::FromJson(
        "{\"Design\":{\"Name\":\"Board\"},\"Discovered\":[{\"Name\":\"\"},{\"Name\":\"Berry\"}],"
        "\"ToolsData\":{\"keys\":[\"Wand\",\"Wand\",\"Glue\"],\"values\":[1,5]}}");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Design->Name, "Board");
    // The entry with the empty name is dropped and the one after it is still read.
    ASSERT_EQ(save->Discovered.size(), 1u);
    EXPECT_EQ(save->Discovered[0].Name, "Berry");
    EXPECT_EQ(save->ToolsData.Count(), 1);
    EXPECT_EQ(save->ToolsData.At("Wand"), 1);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "twice"));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "without a count"));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "without a name"));
}

TEST(PredefinedDrops, QueuesBecomeRunsAndComeBackUnchanged) {
    PredefinedDropsQueue queues;
    // Only equal neighbours join: two EnergyElement of grade 1 become one run with A = 2. A new
    // grade or a new name starts the next run, which keeps the drop order. N holds name and grade
    // joined.
    queues.Add("EnergySpawner", {ItemData("EnergyElement", 1), ItemData("EnergyElement", 1),
                                 ItemData("EnergyElement", 2), ItemData("CoinsElement", 1)});
    // A spawner with an empty queue keeps its entry in both directions, so two queues come back.
    queues.Add("Empty", {});

    const MergePredefinedDropDataContainer container = CompressPredefinedDrops(queues);
    EXPECT_EQ(platform::JsonUtility::ToJson(container),
              "{\"Drops\":[{\"SpawnerName\":\"EnergySpawner\",\"Drops\":[{\"N\":\"EnergyElement1\",\"A\":2},"
              "{\"N\":\"EnergyElement2\",\"A\":1},{\"N\":\"CoinsElement1\",\"A\":1}]},"
              "{\"SpawnerName\":\"Empty\",\"Drops\":[]}]}");

    const PredefinedDropsQueue back = ExpandPredefinedDrops(container);
    ASSERT_EQ(back.Count(), 2);
    const auto& energy = back.At("EnergySpawner");
    ASSERT_EQ(energy.size(), 4u);
    const std::pair<const char*, int32_t> expected[] = {
        {"EnergyElement", 1}, {"EnergyElement", 1}, {"EnergyElement", 2}, {"CoinsElement", 1}};
    // Compared one by one, since order matters: the run of 2 must unfold at its place, before
    // grade 2.
    for (size_t i = 0; i < energy.size(); ++i) {
        EXPECT_EQ(energy[i].Name, expected[i].first) << i;
        EXPECT_EQ(energy[i].Layer, expected[i].second) << i;
    }
}

TEST(PredefinedDrops, TravelInTheDesignAndBadTextLeavesNoQueues) {
    LevelDesign design;
    // A design without the "pd" parameter gives no value. Damaged text, tried at the end, gives a
    // value with no queues, so a caller can tell the two apart.
    EXPECT_FALSE(ReadPredefinedDrops(design).has_value());
    PredefinedDropsQueue queues;
    queues.Add("S", {ItemData("Berry", 3), ItemData("Berry", 3)});
    WritePredefinedDrops(design, queues);
    EXPECT_EQ(design.Item("pd")->Text, "{\"Drops\":[{\"SpawnerName\":\"S\",\"Drops\":[{\"N\":\"Berry3\",\"A\":2}]}]}");
    const auto back = ReadPredefinedDrops(design);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->At("S").size(), 2u);

    // Replaces the good text, so the queue written above must not come back from it.
    design.Item("pd")->Text = "{\"Drops\":[";
    platform::LogCapture log;
    const auto broken = ReadPredefinedDrops(design);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Count(), 0);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "predefined drops cannot be read"));
}

TEST(PredefinedDrops, UnusableRunsAreLeftOutWithALog) {
    // Four runs are unusable: a name without a grade, and counts of 0, -4 and 2000000000. The last
    // of these has a valid name but must be refused before it is unfolded into that many items.
    const auto container = platform::JsonUtility::FromJson<MergePredefinedDropDataContainer>(
        "{\"Drops\":[{\"SpawnerName\":\"S\",\"Drops\":[{\"N\":\"NoGrade\",\"A\":1},{\"N\":\"Berry2\",\"A\":0},"
        "{\"N\":\"Berry3\",\"A\":-4},{\"N\":\"Berry4\",\"A\":2000000000},{\"N\":\"Berry1\",\"A\":2}]}]}");
    ASSERT_TRUE(container);
    platform::LogCapture log;
    const PredefinedDropsQueue queues = ExpandPredefinedDrops(*container);
    const auto& drops = queues.At("S");
    // Only "Berry1" with A = 2 is left. It stands last, so the bad runs before it must be skipped
    // without ending the loop.
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].Name, "Berry");
    EXPECT_EQ(drops[0].Layer, 1);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "unusable run \"NoGrade\""));
}

}  // namespace
}  // namespace game
