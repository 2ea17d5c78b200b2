// Opening a loot box: guaranteed items, minimums, weighted draws with their caps, the logged
// miscounts, the merge of equal drops, and designer data that must not hang the opening.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/StaticState.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "ui/config/LootBoxConfig.h"

namespace {

using game::LootBox;
using game::LootBoxItem;
using game::Resource;
using game::ResourceType;
using platform::LogType;
namespace EngineRandom = platform::EngineRandom;

// Both texts are matched as substrings of logged errors, so rewording either message where it is
// logged turns the counts below to 0.
constexpr const char* WrongProbability = "Wrong probability, min > max";
constexpr const char* IncorrectCount = "Generated incorrect drops count (check probabilities)";

// A Probability of 0 makes the item guaranteed, with Min to Max copies; a positive one is its
// weight in the draws, where Min is a minimum and a Max of 0 means no cap.
LootBoxItem Item(Resource resource, float probability, int32_t min, int32_t max) {
    LootBoxItem item;
    item.Resource = std::move(resource);
    item.Probability = probability;
    item.Min = min;
    item.Max = max;
    return item;
}

Resource Coins(double n) { return Resource(ResourceType::Coin, n); }
Resource Element(const std::string& id, double n = 1) { return Resource(ResourceType::MergeElement, id, n); }

// Keeps the order of the drops, so comparing this text checks order as well as amounts. An element
// reads type, id, amount: two drops of apple_1 give "MergeElement_apple_1_2".
std::string Text(const std::vector<Resource>& drops) {
    std::string text;
    for (const Resource& r : drops) text += (text.empty() ? "" : " ") + r.ToString();
    return text;
}

class LootBoxTest : public ::testing::Test {
protected:
    // A fixed seed makes the unforced draws repeat from run to run.
    void SetUp() override { EngineRandom::InitState(7); }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }

    // As a fixture member it exists before SetUp and outlives TearDown.
    platform::LogCapture log;
};

TEST_F(LootBoxTest, GuaranteedItemsThenWeightedDrawsMergedByTypeAndId) {
    LootBox box;
    box.ID = "chest";
    box.Count = 3;
    box.Items = {Item(Coins(5), 0, 1, 1), Item(Element("apple_1"), 1, 0, 0)};
    // Copied before the opening, so the JSON comparison at the end shows that Open leaves the
    // box's own data unchanged.
    const LootBox before = box;
    // One guaranteed coin drop leaves 3 - 1 = 2 draws. Both can only hit apple_1, and the two
    // equal drops merge into one entry with amount 2.
    EXPECT_EQ(Text(box.Open()), "Coin_5 MergeElement_apple_1_2");
    EXPECT_EQ(log.CountContaining(LogType::Log, "drop chance:"), 2);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(platform::JsonUtility::ToJson(box), platform::JsonUtility::ToJson(before));
}

TEST_F(LootBoxTest, MiscountsAreLoggedAndTheBoxStillOpens) {
    struct Case {
        const char* name;
        int32_t count;
        std::vector<LootBoxItem> items;
        std::string drops;
        // How many errors of each kind a single opening logs.
        int wrongProbability, exceeded, incorrectCount;
    };
    // Count is compared with the drops before merging, not with the summed amounts: two copies of
    // Coins(2) are 2 drops against a Count of 5, though they read "Coin_4". In the case with two
    // weighted items, "a" reaches its Max of 2 through its minimum, so the one remaining draw can
    // only give "b".
    const Case cases[] = {
        {"guaranteed Max 0 is skipped", 2, {Item(Coins(5), 0, 0, 0), Item(Element("a"), 0, 2, 2)},
         "MergeElement_a_2", 1, 0, 0},
        {"guaranteed Max below Min is skipped", 1, {Item(Coins(5), 0, 3, 2), Item(Element("a"), 1, 0, 0)},
         "MergeElement_a_1", 1, 0, 0},
        {"guaranteed beyond Count: no draws", 2, {Item(Coins(1), 0, 3, 3), Item(Element("a"), 1, 0, 0)},
         "Coin_3", 0, 0, 1},
        {"too few guaranteed and nothing weighted", 5, {Item(Coins(2), 0, 2, 2)}, "Coin_4", 0, 0, 1},
        {"a minimum topped up within Count", 1, {Item(Element("a"), 1, 3, 0)}, "MergeElement_a_1", 0, 1, 0},
        {"a minimum of a weighted item, then draws", 3, {Item(Element("a"), 1, 2, 2), Item(Element("b"), 1, 0, 0)},
         "MergeElement_a_2 MergeElement_b_1", 0, 0, 0},
        {"a negative Count", -1, {Item(Coins(1), 0, 1, 1)}, "Coin_1", 0, 0, 1},
        {"an empty box", 2, {}, "", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is shared by all cases, so without clearing it the counts would add up.
        log.Clear();
        LootBox box;
        box.Count = c.count;
        box.Items = c.items;
        EXPECT_EQ(Text(box.Open()), c.drops);
        EXPECT_EQ(log.CountContaining(LogType::Error, WrongProbability), c.wrongProbability);
        EXPECT_EQ(log.CountContaining(LogType::Error, "Drops count exceeded!"), c.exceeded);
        EXPECT_EQ(log.CountContaining(LogType::Error, IncorrectCount), c.incorrectCount);
    }
    log.Clear();
    LootBox box;
    box.Count = 1;
    box.Items = {Item(Element("a"), 1, 3, 0)};
    box.Open();
    // Only one copy fits, and the message sets the second against Count 1. The table above expects
    // this error once, although Min asks for two copies more than fit.
    EXPECT_TRUE(log.Contains(LogType::Error, "Drops count exceeded! (2)/1"));
}

TEST_F(LootBoxTest, WeightedDrawsPickTheFirstRunningSumAboveTheDraw) {
    LootBox box;
    box.Count = 2;
    box.Items = {Item(Coins(1), 1, 0, 0), Item(Element("x"), 3, 0, 0)};
    // The total itself hits no candidate and that draw adds nothing; 1 equals the first sum, so
    // the second item takes it.
    EngineRandom::ForceFloat(4.0f);
    // Three values are queued for a Count of 2 because the miss at 4 does not use up a drop.
    EngineRandom::ForceFloat(0.5f);
    EngineRandom::ForceFloat(1.0f);
    EXPECT_EQ(Text(box.Open()), "Coin_1 MergeElement_x_1");
    // Zero left over proves that the missed draw was repeated.
    EXPECT_EQ(EngineRandom::PendingForced(), 0);
    // The listed numbers are running sums, not weights: 1 for the coin, then 1 + 3 = 4 for x.
    EXPECT_TRUE(log.Contains(LogType::Log, "drop chance:4 [0, 4)\nCoin:1MergeElementx:4"));
    EXPECT_TRUE(log.Contains(LogType::Log, "drop chance:0.5 [0, 4)\nCoin:1MergeElementx:4"));
}

TEST_F(LootBoxTest, MaxCapsAnItemCountedByTypeAndId) {
    // The heavy item is capped at one drop, the guaranteed copy of the same resource counted in;
    // another element of the same type but another id is counted apart.
    LootBox box;
    // The guaranteed gem leaves room for one more under its Max of 2, and rock adds one, so leaf
    // fills the remaining 6 - 2 - 1 = 3.
    box.Count = 6;
    box.Items = {Item(Element("gem"), 0, 1, 1), Item(Element("gem"), 1000, 0, 2), Item(Element("leaf"), 1, 0, 0),
                 Item(Element("rock"), 1000, 0, 1)};
    const std::vector<Resource> drops = box.Open();
    // Merged entries stand in order of first appearance. Rock precedes leaf because its weight of
    // 1000 against 1 gets it drawn first under the fixed seed.
    EXPECT_EQ(Text(drops), "MergeElement_gem_2 MergeElement_rock_1 MergeElement_leaf_3");
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // Capped items that are all used up leave the box short.
    log.Clear();
    box.Count = 3;
    box.Items = {Item(Coins(1), 1, 0, 1), Item(Element("a"), 1, 0, 1)};
    EXPECT_EQ(box.Open().size(), 2u);
    EXPECT_EQ(log.CountContaining(LogType::Error, IncorrectCount), 1);
}

TEST_F(LootBoxTest, WeightsThatCannotBeDrawnStopTheDrawsInsteadOfLooping) {
    // The value is the total weight to build, and it decides below whether a second item joins the
    // first.
    for (float weights : {-1.0f, 0.0f}) {
        SCOPED_TRACE(weights);
        log.Clear();
        LootBox box;
        box.ID = "broken";
        box.Count = 3;
        // A zero total needs two items cancelling out; -1 alone is negative.
        box.Items = {Item(Coins(1), -1, 0, 0)};
        if (weights == 0) box.Items.push_back(Item(Element("a"), 1, 0, 0));
        EXPECT_TRUE(box.Open().empty());
        EXPECT_TRUE(log.Contains(LogType::Error, "Loot box broken: the weights add up to"));
        EXPECT_EQ(log.CountContaining(LogType::Error, IncorrectCount), 1);
    }
}

TEST_F(LootBoxTest, GuaranteedCountsSpanMinToMaxAndItemsCompareByResource) {
    LootBox box;
    // With a Count of 0 nothing is drawn, so the amount of the single merged coin entry equals the
    // number of guaranteed copies.
    box.Count = 0;
    box.Items = {Item(Coins(1), 0, 1, 3)};
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 300; ++i) {
        log.Clear();
        const std::vector<Resource> drops = box.Open();
        ASSERT_EQ(drops.size(), 1u);
        // Index 0 stays unused by valid results, and at() throws if an amount goes above 3.
        ++seen.at(static_cast<size_t>(drops[0].value));
    }
    EXPECT_EQ(seen[0], 0);
    // An even spread gives about 100 of 300 for each amount; 60 leaves room for chance.
    for (int n = 1; n <= 3; ++n) EXPECT_GT(seen[static_cast<size_t>(n)], 60) << n;

    // Probability, Min and Max play no part in equality, while the resource's amount and id do.
    EXPECT_EQ(Item(Coins(5), 0, 1, 1), Item(Coins(5), 2, 0, 9));
    EXPECT_FALSE(Item(Coins(5), 0, 1, 1) == Item(Coins(6), 0, 1, 1));
    EXPECT_FALSE(Item(Element("a"), 0, 1, 1) == Item(Element("b"), 0, 1, 1));
}

}  // namespace
