// A spawner template's per-grade records: normalising drop tables into ranges, the queries of
// the information windows and the collections, and the balance update.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/contents/SpawnerConfiguration.h"
#include "platform/log/Log.h"
#include "tests/merge/spawners/SpawnerFixture.h"

namespace merge_test {
namespace {

using game::ElementProbabilityData;
using game::ItemData;
using game::SpawnData;
using game::SpawnerConfiguration;

// The count is the grade less one: an entry with count 0 is listed as grade 1, as the product test
// below shows. The mutation's ItemData holds the grade itself.
ElementProbabilityData Entry(std::string name, int32_t count, float weight) {
    ElementProbabilityData entry;
    entry.Name = std::move(name);
    entry.Count = count;
    entry.Probability = weight;
    return entry;
}

TEST(SpawnerConfigurationTables, WeightsBecomeConsecutiveRangesOrStayRawBelowAHundredth) {
    struct Case {
        std::vector<float> weights;
        std::vector<std::pair<float, float>> ranges;
    };
    // Weights 1 and 3 add up to 4, so the first range ends at 1/4 and the second at 1/4 + 3/4 = 1.
    // A zero weight keeps its place in the table with a range of no width, here 0.5 to 0.5. The
    // last pair adds up to 0.006, below 0.01, so the raw weights are laid end to end.
    const std::vector<Case> cases = {
        {{1, 3}, {{0.0f, 0.25f}, {0.25f, 1.0f}}},
        {{2, 0, 2}, {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}}},
        // Below 0.01 in all the weights are not scaled up: the ranges cover a sliver above 0.
        {{0.002f, 0.004f}, {{0.0f, 0.002f}, {0.002f, 0.006f}}},
    };
    for (const Case& c : cases) {
        std::vector<ElementProbabilityData> table;
        for (float w : c.weights) table.push_back(Entry("BerryElement", 0, w));
        SpawnerConfiguration::NormalizeProbability(table);
        for (size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "weights[0] " << c.weights[0] << ", entry " << i);
            EXPECT_FLOAT_EQ(table[i].MinNormalizedValue, c.ranges[i].first);
            EXPECT_FLOAT_EQ(table[i].MaxNormalizedValue, c.ranges[i].second);
        }
    }
}

TEST(SpawnerConfigurationTables, ADrawTakesTheFirstRangeHoldingItAndMayMatchNone) {
    std::vector<ElementProbabilityData> table = {Entry("A", 0, 1), Entry("B", 0, 3)};
    SpawnerConfiguration::NormalizeProbability(table);
    for (int32_t seed = 1; seed < 40; ++seed) {
        game::ConsequentRandom::Init(seed);
        const float v = game::ConsequentRandom::Value();
        // Seeding again makes Choose draw the very value just read, so the expected entry can be
        // worked out from v.
        game::ConsequentRandom::Init(seed);
        const ElementProbabilityData* chosen = SpawnerConfiguration::Choose(table);
        // A range does not include its lower end, so a draw of exactly 0 lies in none of them.
        if (v == 0.0f) {
            EXPECT_EQ(chosen, nullptr);
            continue;
        }
        ASSERT_NE(chosen, nullptr) << v;
        // 0.25 is the end of A and the start of B; the first match wins, so it belongs to A.
        EXPECT_EQ(chosen->Name, v <= 0.25f ? "A" : "B") << v;
    }
    std::vector<ElementProbabilityData> sliver = {Entry("A", 0, 0.001f)};
    SpawnerConfiguration::NormalizeProbability(sliver);
    int32_t matched = 0;
    for (int32_t seed = 1; seed < 200; ++seed) {
        game::ConsequentRandom::Init(seed);
        if (SpawnerConfiguration::Choose(sliver)) ++matched;
    }
    // The single range runs from 0 to 0.001, so 199 even draws would match about 0.2 times; the
    // limit of 3 leaves room for chance.
    EXPECT_LT(matched, 3);
}

class SpawnerConfigurations : public SpawnerBoard {};

TEST_F(SpawnerConfigurations, ProductsListEachGradeOncePerNameInOrderOfFirstSight) {
    SpawnerConfiguration& config = Config();
    config._data[0].Probability = std::vector<ElementProbabilityData>{
        Entry("BerryElement", 0, 1), Entry("ShellElement", 1, 1), Entry("BerryElement", 0, 2)};
    config._data[0].Mutation = ItemData("BerryElement", 3);

    auto one = config.GetProducts(1);
    ASSERT_EQ(one.Count(), 2);
    // The table gives grade 1, its second berry entry repeats that and is skipped, and the
    // mutation adds grade 3.
    EXPECT_EQ(one["BerryElement"], (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(one["ShellElement"], (std::vector<int32_t>{2}));
    EXPECT_EQ(one.begin()->Key, "BerryElement");

    // Grade 0 asks for the products of all grades. The berries read 1, 3, 2 because the list keeps
    // the order of first sight and is not sorted.
    auto all = config.GetProducts(0);
    EXPECT_EQ(all["BerryElement"], (std::vector<int32_t>{1, 3, 2}));
    // Grade 3's mutation is a shell of grade 2, already listed from grade 1.
    EXPECT_EQ(all["ShellElement"], (std::vector<int32_t>{2}));
}

TEST_F(SpawnerConfigurations, QueriesAnswerFalseOrZeroOutsideTheList) {
    SpawnerConfiguration& config = Config();
    float probability = 0;
    EXPECT_FALSE(config.TryGetProbability(0, "BerryElement", 1, probability));
    // A failed query overwrites the result with -1, so a caller cannot mistake an earlier answer
    // for this one.
    EXPECT_EQ(probability, -1);
    EXPECT_FALSE(config.TryGetProbability(game::samples::BerrySpawnerGrades + 1, "BerryElement", 1, probability));
    EXPECT_TRUE(config.TryGetProbability(1, "BerryElement", 2, probability));
    // The stored weight is returned, not the share of the draws, which would be 3/4.
    EXPECT_EQ(probability, 3);
    EXPECT_FALSE(config.TryGetProbability(1, "BerryElement", 3, probability));
    EXPECT_EQ(probability, -1);

    // IsPermanent and GetChargesCount take an index from 0: index 1 is grade 2, the charged one.
    EXPECT_TRUE(config.IsPermanent(0));
    EXPECT_FALSE(config.IsPermanent(1));  // charged
    EXPECT_FALSE(config.IsPermanent(game::samples::BerrySpawnerGrades));
    EXPECT_EQ(config.GetChargesCount(1), game::samples::BerrySpawnerCharges);
    EXPECT_EQ(config.GetChargesCount(9), 0);
    EXPECT_FALSE(config.IsDowngradable(9));
    // HasRefreshTime takes the grade itself, counted from 1. Mixing up the two ways of counting
    // would silently ask about the neighbouring grade.
    EXPECT_TRUE(config.HasRefreshTime(1));
    EXPECT_FALSE(config.HasRefreshTime(2));
    EXPECT_FALSE(config.HasRefreshTime(9));
}

TEST_F(SpawnerConfigurations, GradeDataOutsideTheListIsLoggedAndAnsweredNone) {
    platform::LogCapture log;
    SpawnerConfiguration& config = Config();
    // GetData counts grades from 1, so with 3 grades this asks for grade 4. The two calls have to
    // follow each other directly, as another missing grade in between would end the row.
    EXPECT_EQ(config.GetData(game::samples::BerrySpawnerGrades + 1), nullptr);
    EXPECT_EQ(config.GetData(game::samples::BerrySpawnerGrades + 1), nullptr);
    EXPECT_EQ(config.GetData(-3), nullptr);
    EXPECT_EQ(config.GetSpawnCost(9), 0);
    EXPECT_NE(config.GetData(1), nullptr);
    // Said once per grade in a row, so a per-frame caller does not flood the log.
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "has no spawn data for grade 4"), 1);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "has no spawn data for grade -3"), 1);
}

TEST_F(SpawnerConfigurations, TheBalanceUpdateReportsOnlyRealChanges) {
    SpawnerConfiguration& config = Config();
    // A copy, so the updates below can be compared with the first state after the configuration
    // has changed.
    const SpawnData stored = config._data[0];

    EXPECT_FALSE(config.UpdateSpawnData(0, stored, 1));
    // The record is the same and the level alone differs, which is enough to count as a change.
    EXPECT_TRUE(config.UpdateSpawnData(0, stored, 4));
    EXPECT_EQ(config.Level, 4);
    EXPECT_TRUE(config._data[0].Equals(stored));

    SpawnData starsOnly = stored;
    starsOnly.RefreshTimeStars = 9;
    // A difference in RefreshTimeStars alone is not reported as a change.
    EXPECT_FALSE(config.UpdateSpawnData(0, starsOnly, 4));

    SpawnData faster = stored;
    faster.RefreshSeconds = 5;
    EXPECT_TRUE(config.UpdateSpawnData(0, faster, 4));
    EXPECT_EQ(config._data[0].RefreshSeconds, 5);

    // Index 5 lies beyond the 3 records, so the list grows to 6 and the gap is filled with default
    // records, whose cost is 1.
    EXPECT_TRUE(config.UpdateSpawnData(5, faster, 4));
    ASSERT_EQ(config._data.size(), 6u);
    EXPECT_EQ(config._data[4].SpawnCost, 1);
    EXPECT_EQ(config._data[5].RefreshSeconds, 5);
}

TEST_F(SpawnerConfigurations, SimulatedDropsCountEveryDrawAndSpendNothing) {
    SpawnerConfiguration& config = Config();
    EXPECT_EQ(config.SimulateDrop(10, 0).Count(), 0);
    EXPECT_EQ(config.SimulateDrop(0, 1).Count(), 0);
    auto drawn = config.SimulateDrop(400, 1);
    int32_t total = 0;
    for (const auto& pair : drawn) total += pair.Value;
    // A draw of exactly 0 matches no entry, so one of the 400 may be missing.
    EXPECT_GE(total, 399);
    // Keys are the item name followed by its grade. With weights 1 and 3, about 100 and 300 of the
    // 400 draws are expected, far enough apart for a plain comparison.
    EXPECT_GT(drawn["BerryElement2"], drawn["BerryElement1"]);
    EXPECT_TRUE(drawn.ContainsKey("BerryElement1"));
}

TEST_F(SpawnerConfigurations, CheckDataNamesTheFirstGradeWithoutDataOrTable) {
    SpawnerConfiguration& config = Config();
    {
        platform::LogCapture log;
        // Index 1 is grade 2, which is the number the message carries.
        config._data[1].Probability->clear();
        config.CheckData(SpawnerAt(0, 0, 1));
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "Empty Probability Data in BerrySpawner2!")) << log.Dump();
    }
    {
        platform::LogCapture log;
        // Leaves grade 1 alone in the list, so grade 2 now has no record at all rather than an
        // empty table.
        config._data.resize(1);
        config.CheckData(SpawnerAt(1, 0, 1));
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "Empty Spawn Data in BerrySpawner2!")) << log.Dump();
    }
}

}  // namespace
}  // namespace merge_test
