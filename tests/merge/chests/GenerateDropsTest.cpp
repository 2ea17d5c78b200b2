// Generating a chest's set from its grade's table: guaranteed items first, then minimums, then
// weighted draws from the logic stream, with the errors of tables that do not add up; and the
// chest configuration's grade queries and balance update.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "tests/merge/chests/ChestFixture.h"

namespace merge_test {
namespace {

using game::ContainerData;
using game::RestrictedProbabilityData;
namespace samples = game::samples;

// A weight of 0 makes the line guaranteed, and a weight above 0 puts it among the minimums and
// draws. On a weighted line a max of 0 means no upper limit, while a guaranteed line with 0 and 0
// is refused.
RestrictedProbabilityData Line(std::string_view name, int grade, float weight, int min, int max) {
    RestrictedProbabilityData line;
    line.Item = game::ItemData(std::string(name), grade);
    line.Probability = weight;
    line.Min = min;
    line.Max = max;
    return line;
}

// The lines come in by value and are moved into the container. The 30 seconds and the price of 10
// are there for the table test, which checks that the generated set carries them over.
ContainerData Container(int dropsCount, std::vector<RestrictedProbabilityData> lines) {
    ContainerData data;
    data.Id = "Test";
    data.DropsCount = dropsCount;
    data.SecondsToOpen = 30;
    data.PriceForTime = 10;
    data.DropsProbabilities = std::move(lines);
    return data;
}

class GenerateDrops : public ChestBoard {};

TEST_F(GenerateDrops, TablesGiveTheirSetsInOrderAndReportWhatDoesNotAddUp) {
    struct Case {
        const char* what;
        ContainerData container;
        std::string expected;
        std::vector<std::string> errors;
    };
    // The sums behind the harder rows: with size 1, two guaranteed shells plus a berry minimum of
    // 1 would make 3, so the log says (3)/1, the minimum is dropped and 2 != 1 follows. With size
    // 5, the guaranteed berry uses one of the weighted line's maximum of 2, so one more is drawn
    // and the set ends at 2. With size 2, the refused shell and jam lines add nothing, and the
    // berry line gives its minimum and then one draw.
    const std::vector<Case> cases = {
        {"minimums fill the set before any draw",
         Container(3, {Line(samples::BerryName, 1, 1, 2, 0), Line(samples::JamName, 1, 1, 1, 1)}),
         "BerryElement1 BerryElement1 JamElement1",
         {}},
        {"a weighted line without a maximum fills the rest",
         Container(4, {Line(samples::BerryName, 1, 1, 0, 0)}),
         "BerryElement1 BerryElement1 BerryElement1 BerryElement1",
         {}},
        {"guaranteed items above the size: the minimum is refused and the size is wrong",
         Container(1, {Line(samples::ShellName, 1, 0, 2, 2), Line(samples::BerryName, 1, 1, 1, 0)}),
         "ShellElement1 ShellElement1",
         {"SilverChestSpawner1 drops count exceeded! (3)/1", "Generated incorrect drops count (2 != 1)"}},
        {"a maximum counts the guaranteed copies and the fill stops when nothing is left",
         Container(5, {Line(samples::BerryName, 1, 0, 1, 1), Line(samples::BerryName, 1, 1, 0, 2)}),
         "BerryElement1 BerryElement1",
         {"Generated incorrect drops count (2 != 5), check probabilities of SilverChestSpawner1"}},
        {"wrong guaranteed lines are skipped",
         Container(2, {Line(samples::ShellName, 1, 0, 2, 1), Line(samples::JamName, 1, 0, 0, 0),
                       Line(samples::BerryName, 1, 1, 1, 0)}),
         "BerryElement1 BerryElement1",
         {"SilverChestSpawner1 Wrong probability, min > max"}},
        {"no table gives an empty set", ContainerData{}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Where a row draws at all it has a single candidate, so the expected sets hold for any
        // seed; fixing it only makes each row start alike.
        game::ConsequentRandom::Init(11);
        platform::LogCapture log;
        const game::DropData drops = ChestConfig().GenerateDrops(c.container, 1);
        EXPECT_EQ(Names(drops.Drops), c.expected);
        EXPECT_EQ(drops.SecondsBeforeDrop, c.container.SecondsToOpen);
        EXPECT_EQ(drops.PriceForTime, c.container.PriceForTime);
        for (const std::string& error : c.errors) EXPECT_TRUE(log.Contains(platform::LogType::Error, error)) << log.Dump();
        // Rows with expected errors are checked for those texts only, so a further error in them
        // goes unnoticed; rows without any must log none.
        if (c.errors.empty()) {
            EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
        }
    }
    // Both wrong guaranteed lines are reported.
    platform::LogCapture log;
    // Index 4 is the row of wrong guaranteed lines, so a row inserted above it would shift this
    // check. The loop only looks for the text; the count shows that the shell line (2 over 1) and
    // the jam line (0 and 0) are each reported.
    ChestConfig().GenerateDrops(cases[4].container, 1);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Wrong probability"), 2);
}

TEST_F(GenerateDrops, AWeightedDrawTakesTheFirstCandidateWhoseBoundExceedsIt) {
    // Weights 1 and 3: bounds 1 and 4 over a draw in [0, 4).
    const ContainerData container =
        Container(1, {Line(samples::BerryName, 1, 1, 0, 0), Line(samples::JamName, 1, 3, 0, 0)});
    struct Case {
        bool low;
        const char* expected;
    };
    for (const Case& c : {Case{true, "BerryElement1"}, Case{false, "JamElement1"}}) {
        SCOPED_TRACE(c.expected);
        // The draw is the stream's value times the total weight of 4: below 0.25 it stays under
        // the berry's bound of 1, above it falls between 1 and the jam's bound of 4. Both
        // predicates leave out exactly 0.25.
        SeedWhere([&](float v) { return c.low ? v < 0.25f : v > 0.25f; });
        platform::LogCapture log;
        EXPECT_EQ(Names(ChestConfig().GenerateDrops(container, 1).Drops), c.expected);
        EXPECT_TRUE(log.Contains(platform::LogType::Log, "SilverChestSpawner drop chance:")) << log.Dump();
        // The log prints the running bounds and not the weights, so the jam shows 1 + 3 = 4.
        EXPECT_TRUE(log.Contains(platform::LogType::Log, "BerryElement1:1JamElement1:4")) << log.Dump();
    }
}

TEST_F(GenerateDrops, TheSampleGradeHoldsItsRulesForEverySeedAndRepeatsFromItsSeed) {
    const ContainerData& container = ChestConfig()._containerData[0];
    std::set<int> jams;
    for (int seed = 1; seed <= 200; ++seed) {
        game::ConsequentRandom::Init(seed);
        const std::vector<game::ItemData> drops = ChestConfig().GenerateDrops(container, 1).Drops;
        // Seeding again with the same number must give the same set, which holds only while
        // generation takes its random numbers from this one stream.
        game::ConsequentRandom::Init(seed);
        ASSERT_EQ(Names(ChestConfig().GenerateDrops(container, 1).Drops), Names(drops));
        ASSERT_EQ(static_cast<int>(drops.size()), samples::SilverChestDrops);
        // Guaranteed first, then the minimum, then draws.
        EXPECT_EQ(drops[0].Name, samples::ShellName);
        EXPECT_EQ(drops[1].Name, samples::BerryName);
        int jam = 0;
        for (const game::ItemData& item : drops) jam += item.Name == samples::JamName;
        jams.insert(jam);
    }
    // The comparison is exact: some seed must give no jam, some seed one, and a second jam in a
    // single set would add a 2 and fail.
    EXPECT_EQ(jams, (std::set<int>{0, 1}));
}

TEST_F(GenerateDrops, AGuaranteedLineGivesFromItsMinimumToItsMaximum) {
    // With a size of 0 no draw adds anything, so the size of the set is the number of guaranteed
    // copies, and the requested size does not cap it.
    const ContainerData container = Container(0, {Line(samples::ShellName, 1, 0, 1, 3)});
    std::set<size_t> sizes;
    platform::LogCapture log;
    for (int seed = 1; seed <= 100; ++seed) {
        game::ConsequentRandom::Init(seed);
        sizes.insert(ChestConfig().GenerateDrops(container, 1).Drops.size());
    }
    EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
}

TEST_F(GenerateDrops, GradeQueriesClampAndTheBalanceUpdateReplacesOnlyChangedContainers) {
    game::ChestConfiguration& config = ChestConfig();
    EXPECT_EQ(config.GradesCount(), samples::SilverChestGrades);
    // The count and the probabilities clamp the grade, so 0 reads the first and 9 the last.
    // GetContainerData does not clamp: it answers null past the end, and its caller has to check.
    EXPECT_EQ(config.GetDropsCount(0), samples::SilverChestDrops);
    EXPECT_EQ(config.GetDropsCount(9), samples::SilverChestOpenDrops);
    EXPECT_EQ(config.GetProbabilities(9).size(), 2u);
    EXPECT_EQ(config.GetContainerData(3), nullptr);
    EXPECT_TRUE(config.HasRefreshTime(1));
    EXPECT_FALSE(config.HasRefreshTime(2));
    EXPECT_FALSE(config.HasRefreshTime(3));
    EXPECT_FALSE(config.IsPermanent(0));
    EXPECT_EQ(config.GetData(1), nullptr);

    // Products map an item's name to the item grades the table can give, here berries of grades 1
    // and 2 but jam of grade 1 only.
    auto products = config.GetProducts(0);
    EXPECT_EQ(products.At(std::string(samples::BerryName)), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(products.At(std::string(samples::JamName)), (std::vector<int32_t>{1}));
    EXPECT_FALSE(config.GetProducts(2).ContainsKey(std::string(samples::ShellName)));

    game::ConsequentRandom::Init(3);
    auto simulated = config.SimulateDrop(100, 7);
    int total = 0;
    for (const auto& pair : simulated) total += pair.Value;
    // The counts add up to one set of the last grade, the size GetDropsCount(9) gave above.
    EXPECT_EQ(total, samples::SilverChestOpenDrops);
    EXPECT_FALSE(simulated.ContainsKey("ShellElement1"));

    ContainerData same = config._containerData[1];
    same.DropsCount = 99;  // not compared
    // DropsCount alone does not make a container changed, so the update answers false and the
    // stored size stays as it was.
    EXPECT_FALSE(config.UpdateContainerData(same, 2));
    EXPECT_EQ(config._containerData[1].DropsCount, samples::SilverChestOpenDrops);
    ContainerData changed = config._containerData[1];
    changed.SecondsToOpen = 5;
    // Grade 4 lies past the end, so the list grows to four and the container lands at index 3;
    // index 2 is left with an empty Id.
    EXPECT_TRUE(config.UpdateContainerData(changed, 4));
    ASSERT_EQ(config.GradesCount(), 4);
    EXPECT_EQ(config._containerData[3].SecondsToOpen, 5);
    EXPECT_TRUE(config._containerData[2].Id.empty());
}

TEST_F(GenerateDrops, TheOpeningStateComparesItsSetAndClonesWithoutTheFreeze) {
    game::DropData a;
    a.StartTime = 5;
    a.FreezeTime = 7;
    a.SecondsBeforeDrop = 30;
    a.PriceForTime = 10;
    a.Drops = {game::ItemData(std::string(samples::BerryName), 1), game::ItemData(std::string(samples::JamName), 1)};
    const game::DropData copy = a.Clone();
    EXPECT_EQ(copy.StartTime, 5);
    // The clone drops the freeze time of 7 and still equals its source, so Equals does not look at
    // FreezeTime.
    EXPECT_EQ(copy.FreezeTime, 0);
    EXPECT_TRUE(copy.Equals(a));
    game::DropData reordered = a;
    std::swap(reordered.Drops[0], reordered.Drops[1]);
    EXPECT_FALSE(reordered.Equals(a));
    const std::string json = platform::JsonUtility::ToJson(a);
    // The search for "Drops" cannot stop early inside "SecondsBeforeDrop", which lacks the final
    // s.
    EXPECT_LT(json.find("StartTime"), json.find("FreezeTime"));
    EXPECT_LT(json.find("PriceForTime"), json.find("Drops"));
    auto back = platform::JsonUtility::FromJson<game::DropData>(json);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Equals(a));
    // Equals would pass without the freeze time, so its way through the JSON is checked by itself.
    EXPECT_EQ(back->FreezeTime, 7);
}

}  // namespace
}  // namespace merge_test
