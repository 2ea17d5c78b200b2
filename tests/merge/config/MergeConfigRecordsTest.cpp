/*
 * Checks how the merge tables are read from tab-separated lines and from JSON, and how they are
 * written back. A line parser returns an optional that is empty, with one logged error, when the
 * line is refused, while the JSON tests compare whole texts and then read them back. The order
 * generation data keeps state between calls: its values come from the entry passed to
 * CorrectGeneration, and its item map stays cached until IsCached is cleared. Each test builds its
 * own data, and a log capture has to exist before the call it watches. The last test compares the
 * game's enum with the protocol's descriptor.
 */
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "merge/config/MergeConfigTables.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "protocol/common.pb.h"

namespace merge_config_test {
namespace {

namespace JsonUtility = platform::JsonUtility;
using platform::LogCapture;
using platform::LogType;

TEST(MergeElementDataTest, ParseIdSplitsTrailingDigits) {
    struct Case {
        const char* id;
        const char* name;
        int32_t grade;
    };
    // The digits at the end give the grade and are cut from the name, but the name keeps at least
    // its first character: "12" gives "1" with grade 12, and "007" gives "0" with grade 7. Digits
    // before a letter do not count. 2147483647 is the largest int32; a longer number is still cut
    // from the name but gives grade 0.
    for (const Case& c : {Case{"BerryElement3", "BerryElement", 3}, Case{"Berry12", "Berry", 12},
                          Case{"Berry", "Berry", 0}, Case{"", "", 0}, Case{"B1x", "B1x", 0},
                          Case{"12", "1", 12}, Case{"7", "7", 7}, Case{"007", "0", 7},
                          Case{"Box2147483647", "Box", 2147483647}, Case{"B99999999999", "B", 0},
                          Case{"99999999999", "9", 0}}) {
        // Starting from -1 shows that a grade of 0 was written and not merely left alone. It is
        // reset before ParseName, which follows the same rules and would otherwise find the right
        // value already there.
        int32_t grade = -1;
        EXPECT_EQ(game::MergeElementData::ParseId(c.id, grade), c.name) << c.id;
        EXPECT_EQ(grade, c.grade) << c.id;
        grade = -1;
        EXPECT_EQ(game::MergeProbabilitiesData::ParseName(c.id, grade), c.name) << c.id;
        EXPECT_EQ(grade, c.grade) << c.id;
    }
}

TEST(MergeProbabilitiesDataTest, ParseFromCsvFillsWeightsInOrder) {
    LogCapture log;
    // The first column is skipped, the next two are S and E, and up to seven weights follow. An
    // empty weight becomes 0 and keeps its place, so 7 stays third.
    auto full = game::MergeProbabilitiesData::ParseFromCSV("row\tBox\tBerry3\t5\t\t7\t0\t1\t2\t-3");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->S, "Box");
    EXPECT_EQ(full->E, "Berry3");
    EXPECT_EQ(full->P, (std::array<int32_t, 7>{5, 0, 7, 0, 1, 2, -3}));

    // Three columns are the least accepted, and the skipped first one may be empty. All weights
    // are then 0.
    auto threeColumns = game::MergeProbabilitiesData::ParseFromCSV("\tBox\tBerry1");
    ASSERT_TRUE(threeColumns);
    EXPECT_EQ(threeColumns->E, "Berry1");
    EXPECT_EQ(threeColumns->P, (std::array<int32_t, 7>{}));

    // Spaces and a carriage return around a number are ignored, so lines from a file with Windows
    // line ends can be read. Weights missing at the end are 0.
    auto partial = game::MergeProbabilitiesData::ParseFromCSV("x\tBox\tBerry1\t4\t 6\r");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->P, (std::array<int32_t, 7>{4, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST(MergeOrderDataTest, ParseFromCsvReadsColumnsAndKeepsEmptyCustomer) {
    LogCapture log;
    // The columns are E1, E2, P, R, N and B in that order. L has no column and keeps its 0, and B
    // is kept as plain text even when it holds JSON.
    auto order = game::MergeOrderData::ParseFromCSV("Berry3\tNut2\t150\tBox1\t4\t{\"b\":1}");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->E1, "Berry3");
    EXPECT_EQ(order->E2, "Nut2");
    EXPECT_EQ(order->P, 150);
    EXPECT_EQ(order->R, "Box1");
    EXPECT_EQ(order->N, 4);
    EXPECT_EQ(order->L, 0);
    EXPECT_EQ(order->B, "{\"b\":1}");

    // An empty second column stays empty without shifting the others, an empty N reads as 0, and
    // columns after the sixth are ignored.
    auto noCustomer = game::MergeOrderData::ParseFromCSV("Berry3\t\t0\t\t\tblocked\textra");
    ASSERT_TRUE(noCustomer);
    EXPECT_EQ(noCustomer->E2, "");
    EXPECT_EQ(noCustomer->N, 0);
    EXPECT_EQ(noCustomer->B, "blocked");
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST(MergeConfigCsvTest, MalformedLinesAreRefusedWithAnError) {
    struct Case {
        const char* line;
        bool order;  // else a probability row
        const char* logged;
    };
    // Columns in the messages are counted from 0, so column 2 is the order's P. Unlike N it may
    // not be empty, and a fraction or a number too large for int32 is refused where ParseId would
    // fall back to 0. The long probability row has 3 + 8 = 11 columns, one over the limit.
    for (const Case& c : {Case{"Berry3\tNut2\t150\tBox1\t4", true, "at least 6"},
                          Case{"", true, "at least 6"},
                          Case{"Berry3\tNut2\t\tBox1\t4\t", true, "column 2"},
                          Case{"Berry3\tNut2\t1.5\tBox1\t4\t", true, "column 2"},
                          Case{"Berry3\tNut2\t99999999999\tBox1\t4\t", true, "column 2"},
                          Case{"Berry3\tNut2\t1\tBox1\tfour\t", true, "column 4"},
                          Case{"x\tBox", false, "3 to 10"},
                          Case{"x\tBox\tBerry1\t1\t2\t3\t4\t5\t6\t7\t8", false, "3 to 10"},
                          Case{"x\tBox\tBerry1\t1\ttwo", false, "column 4"}}) {
        LogCapture log;
        const bool parsed = c.order ? game::MergeOrderData::ParseFromCSV(c.line).has_value()
                                    : game::MergeProbabilitiesData::ParseFromCSV(c.line).has_value();
        EXPECT_FALSE(parsed) << c.line;
        // Exactly one error for each refused line: a parser that went on after the first would log
        // more for a line with several bad columns.
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.line << "\n" << log.Dump();
        EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << c.line << "\n" << log.Dump();
    }
}

TEST(MergeOrderGenerationDataTest, NewEntriesAndTimedOrdersHaveTheirDefaults) {
    // These defaults also answer for the whole generation data until an entry is chosen, so
    // changing one alters what is read before CorrectGeneration.
    const game::MergeOrderGenerationDataEntry entry;
    EXPECT_EQ(entry.OrderHistoryCapacity, 10);
    EXPECT_FLOAT_EQ(entry.ChanceToRepeatItem, 0.1f);
    EXPECT_FLOAT_EQ(entry.ChanceToRepeatCollecction, 0.3f);
    EXPECT_FLOAT_EQ(entry.ChanceToRepeatSpawner, 0.5f);
    EXPECT_FLOAT_EQ(entry.StartChanceFor2ItemsOrder, 0.35f);
    EXPECT_FLOAT_EQ(entry.IncrementChanceFor2ItemsOrder, 0.35f);
    EXPECT_TRUE(entry.OrderLaborParcellingForItemsProbabilities.empty());

    const game::MergeTerminableOrderData timed;
    EXPECT_EQ(timed.TimeDeltaBetweenOrders, 20);
    EXPECT_EQ(timed.MinEnergySpended, 20);
    EXPECT_EQ(timed.MaxEnergySpended, 50);
    EXPECT_TRUE(timed.Variants.empty());

    game::TerminableVariant variant;
    variant.Chance = 2.5f;
    // Read through the interface, because a weighted choice sees only GetWeight; for a variant
    // that is its Chance.
    const game::IWeight& weighted = variant;
    EXPECT_FLOAT_EQ(weighted.GetWeight(), 2.5f);
}

TEST(MergeOrderGenerationDataTest, ReadValuesFollowTheEntryInForce) {
    game::MergeOrderGenerationData data;
    // Before the generator chooses, the defaults answer rather than nothing.
    EXPECT_EQ(data.OrderHistoryCapacity(), 10);
    // Three fields differ from the defaults and the rest do not. The repeat chance of 0.1 read
    // further down shows that untouched fields come from the entry as they are.
    game::MergeOrderGenerationDataEntry paying;
    paying.OrderHistoryCapacity = 4;
    paying.ChanceToRepeatSpawner = 0.9f;
    paying.OrderLaborParcellingForItemsParts = {0.25f, 0.75f};
    data.Entries = {game::MergeOrderGenerationDataEntry{}, paying};
    // The second entry is chosen because its capacity of 4 differs from the 10 that both the first
    // entry and the fallback would give.
    data.CorrectGeneration(data.Entries[1]);
    data.Entries.clear();  // the entry in force does not hang on the list
    EXPECT_EQ(data.OrderHistoryCapacity(), 4);
    EXPECT_FLOAT_EQ(data.ChanceToRepeatSpawner(), 0.9f);
    EXPECT_FLOAT_EQ(data.ChanceToRepeatItem(), 0.1f);
    EXPECT_EQ(data.OrderLaborParcellingForItemsParts(), (std::vector<float>{0.25f, 0.75f}));
}

TEST(MergeOrderGenerationDataTest, GetItemsCachesUntilTheFlagIsCleared) {
    LogCapture log;
    game::MergeOrderGenerationData data;
    // Berry1 stands twice. The first row wins, so its labors stay 1 and 2, the row with 9 is
    // dropped with an error, and three rows give two items.
    data.Items = {{"Berry1", {1.0f, 2.0f}}, {"Nut2", {3.0f}}, {"Berry1", {9.0f}}};
    const auto& items = data.GetItems();
    EXPECT_TRUE(data.IsCached);
    ASSERT_EQ(items.Count(), 2);
    const game::MergeOrderItemData* berry = items.Find("Berry1");
    ASSERT_NE(berry, nullptr);
    EXPECT_EQ(berry->Labors, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Berry1"));

    data.Items.push_back({"Egg1", {}});
    EXPECT_EQ(data.GetItems().Count(), 2);  // kept while cached
    // Adding to Items does not reach the map by itself: whoever changes the list has to clear this
    // flag. The next GetItems rebuilds from all rows, giving Berry1, Nut2 and Egg1, and sets the
    // flag again.
    data.IsCached = false;
    EXPECT_EQ(data.GetItems().Count(), 3);
    EXPECT_TRUE(data.IsCached);
}

TEST(MergeConfigJsonTest, SpawnerTableWritesTheShortKeys) {
    game::MergeSpawnersConfigData table;
    // Set to true so that its absence shows: the JSON has no such key, and the table read back has
    // false.
    table.IsRemote = true;
    game::MergeElementData row;
    row.N = "Box2";
    row.SC = 3;
    row.CR = "Key1,Key2";
    row.A = true;
    // 1.5 has an exact binary form, so the text is short and the same on each write.
    row.F = 1.5f;
    table.SpawnersData.push_back(row);
    const std::string json = JsonUtility::ToJson(table);
    // Comparing the whole text fixes the keys, their order and that fields left at their defaults
    // are written too. Renaming or moving a field breaks this even if reading back still works.
    EXPECT_EQ(json,
              "{\"SpawnersData\":[{\"N\":\"Box2\",\"L\":0,\"SC\":3,\"S\":0,\"D\":0,\"R\":0,\"SD\":0,\"RA\":0,\"AD\":0,"
              "\"T\":0,\"PT\":0,\"C\":0,\"CR\":\"Key1,Key2\",\"A\":true,\"P\":0,\"F\":1.5,\"B\":0,\"BP\":0,"
              "\"G\":false,\"M\":\"\",\"ET\":\"\",\"Y\":0,\"Z\":0}]}");
    auto back = JsonUtility::FromJson<game::MergeSpawnersConfigData>(json);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsRemote);  // the flags are not part of the table
    ASSERT_EQ(back->SpawnersData.size(), 1u);
    EXPECT_EQ(back->SpawnersData[0].CR, "Key1,Key2");
    EXPECT_EQ(JsonUtility::ToJson(*back), json);
}

TEST(MergeConfigJsonTest, MergeSettingsWriteMapsAsKeysAndValues) {
    game::MergeConfigData config;
    // The values are given by position and come out as level L, T and P, so reordering the
    // struct's fields would silently change their meaning here.
    config.BubbleData = {{1, 30, 5}};
    config.AdditionalOrderRewardsData.RewardAppearPercentIncrement = 10;
    config.AdditionalOrderRewardsData.RewardProbabilities.Add("Berry1", 0.5f);
    config.AdditionalOrderRewardsData.RewardProbabilities.Add("Nut1", 2.0f);
    config.AdditionalOrderRewardsData.OldBoxesMap.Add("OldBox1", "BoxSpawner");
    config.ToolsData = {{"Scissors", 3, 50}};
    config.MaxBubblesOnTheField = 2;
    const std::string json = JsonUtility::ToJson(config);
    // Each map becomes two lists, keys and values, matched by position and in the order of adding.
    // The fields not set here show their defaults, among them 120 and 3.
    EXPECT_EQ(json,
              "{\"BubbleData\":[{\"L\":1,\"T\":30,\"P\":5}],\"AdditionalOrderRewardsData\":{"
              "\"RewardAppearPercentIncrement\":10,\"RewardProbabilities\":{\"keys\":[\"Berry1\",\"Nut1\"],"
              "\"values\":[0.5,2]},\"OldBoxesProbability\":0,\"OldBoxesMap\":{\"keys\":[\"OldBox1\"],"
              "\"values\":[\"BoxSpawner\"]}},\"ToolsData\":[{\"Id\":\"Scissors\",\"Amount\":3,\"Price\":50}],"
              "\"MaxBubblesOnTheField\":2,\"BubblesUnlockPlayerLevel\":0,\"StandartBubblesCumulationSeconds\":0,"
              "\"EnergyRestoreCooldownSeconds\":120,\"MaxPriceForStandartBubbleAds\":3}");
    auto back = JsonUtility::FromJson<game::MergeConfigData>(json);
    ASSERT_TRUE(back);
    auto& rewards = back->AdditionalOrderRewardsData;
    ASSERT_EQ(rewards.RewardProbabilities.Count(), 2);
    // Nut1 is the second key, so it must receive the second value, 2, and not the first.
    EXPECT_FLOAT_EQ(rewards.RewardProbabilities["Nut1"], 2.0f);
    EXPECT_EQ(rewards.OldBoxesMap["OldBox1"], "BoxSpawner");
    EXPECT_EQ(JsonUtility::ToJson(*back), json);
}

TEST(MergeConfigJsonTest, PredefinedDropsAndGenerationTableRoundTrip) {
    game::MergePredefinedDropDataContainer drops({{"BoxSpawner", {{"Berry1", 2}, {"Nut1", 1}}}});
    const std::string dropsJson = JsonUtility::ToJson(drops);
    EXPECT_EQ(dropsJson,
              "{\"Drops\":[{\"SpawnerName\":\"BoxSpawner\",\"Drops\":[{\"N\":\"Berry1\",\"A\":2},{\"N\":\"Nut1\","
              "\"A\":1}]}]}");
    EXPECT_TRUE(game::MergePredefinedDropData{}.Drops.empty());

    game::MergeOrderGenerationData generation;
    generation.Entries.resize(2);
    generation.Items = {{"Berry1", {1.0f}}};
    generation.TerminableData.Variants.push_back({});
    generation.TerminableData.Variants[0].Chance = 0.5f;
    (void)generation.GetItems();
    const std::string json = JsonUtility::ToJson(generation);
    // GetItems ran just before, so the map is filled and the flag is true. Only then does their
    // absence from the text show that the cache is not saved.
    EXPECT_EQ(json.find("ItemsMap"), std::string::npos);
    EXPECT_EQ(json.find("IsCached"), std::string::npos);
    auto back = JsonUtility::FromJson<game::MergeOrderGenerationData>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Entries.size(), 2u);
    // The flag starts false after reading, so the first GetItems builds the map from the Items
    // just read.
    EXPECT_FALSE(back->IsCached);
    EXPECT_EQ(back->GetItems().Count(), 1);
    EXPECT_EQ(JsonUtility::ToJson(*back), json);
}

TEST(MergeConfigJsonTest, SettingsWithFewerValuesThanKeysStopTheRead) {
    // Kept from the saved dictionary: the reader of the remote tables catches it.
    const char* json = "{\"AdditionalOrderRewardsData\":{\"RewardProbabilities\":{\"keys\":[\"a\",\"b\"],"
                       "\"values\":[1.0]}}}";
    // Key a takes 1.0, but key b asks for index 1 in a list of one. The read throws here instead
    // of returning an empty result, so checking the result alone is not enough.
    EXPECT_THROW(JsonUtility::FromJson<game::MergeConfigData>(json), platform::ArgumentOutOfRangeError);
}

// The game's kinds of table carry the numbers of the server protocol's, name for name.
TEST(ConfigTypeTest, NumbersMatchTheProtocol) {
    const auto& table = platform::EnumInfo<game::ConfigType>::Table();
    const auto* configs = morv::common::ConfigType_descriptor();
    // The loop only looks up the game's names in the protocol. Without equal counts, an entry
    // present only in the protocol would go unnoticed.
    ASSERT_EQ(table.Count(), configs->value_count());
    for (int i = 0; i < table.Count(); ++i) {
        std::string wire;
        for (char ch : table.NameAt(i)) {
            // Turns a name such as OrderData into ORDER_DATA: an underscore goes before each
            // capital except at the very start. The cast is needed because isupper and toupper are
            // undefined for negative char values.
            if (std::isupper(static_cast<unsigned char>(ch)) && !wire.empty()) wire += '_';
            wire += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        const auto* value = configs->FindValueByName(wire);
        ASSERT_NE(value, nullptr) << table.NameAt(i);
        // The protocol's number is an int, widened here to compare with the raw bits kept in the
        // enum table.
        EXPECT_EQ(static_cast<uint64_t>(value->number()), table.BitsAt(i)) << table.NameAt(i);
    }
}

}  // namespace
}  // namespace merge_config_test
