// The order item picker: which items lie in a labour interval, how restrictions are dropped
// one by one, that one generation never asks the same item twice, and how the available
// spawners set each item's labour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/merge/orders/GenerationFixture.h"

namespace merge_test {
namespace {

using game::orders::GenerationHistory;
using game::orders::GenerationRestrictions;
using game::orders::OrderItemsGenerator;
namespace samples = game::samples;

// Drives the item generator directly, without the orders manager, so a test can see the accepted
// restrictions and the labour map.
class ItemPicker : public GenerationBoard {
protected:
    // Follows the order of calls a generation needs: the table's items first, then UpdateData to
    // build the labour map from the available spawners, then UpdateIgnorableData to take in what
    // the history says to avoid. Both sample spawners are available, so berries, jam and coins can
    // all be ordered.
    std::unique_ptr<OrderItemsGenerator> Picker(std::vector<game::MergeOrderItemData> items,
                                                const GenerationHistory& history = GenerationHistory()) {
        Items(std::move(items));
        auto picker = provider.CreateGenerator(0.f, history);
        picker->UpdateData({std::string(samples::BerrySpawnerName), std::string(samples::EnergySpawnerName)});
        picker->UpdateIgnorableData(history);
        return picker;
    }
};

// Checks the ground the other tests stand on: jam and berries share a spawner while coins have
// another, and a shell reaches the berry spawner through its simple source.
TEST_F(ItemPicker, TheSampleChainsComeFromTheirSpawners) {
    game::MergeCollectionData* chain = nullptr;
    EXPECT_EQ(provider.collections->GetPermanentSourceName("JamElement1", chain), samples::BerrySpawnerName);
    EXPECT_EQ(provider.collections->GetPermanentSourceName("CoinsElement1", chain), samples::EnergySpawnerName);
    EXPECT_EQ(provider.collections->GetSimpleSourceName(provider.collections->GetCollection(samples::ShellName)),
              samples::BerrySpawnerName);
}

// A request for 10 accepts labours from 6 to 15. The values 5.9 and 15.1 lie just outside, 6 is at
// distance 4 and 15 at distance 5, so 6 is taken first.
TEST_F(ItemPicker, TakesItemsInsideTheIntervalNearestFirstAndNeverTwiceInOneGeneration) {
    auto picker = Picker({{"BerryElement1", {5.9f}}, {"BerryElement2", {6.f}}, {"BerryElement3", {15.f}},
                          {"JamElement1", {15.1f}}});
    bool correct = false;
    // Starts at a value other than the expected None, so the check proves that Generate writes it.
    GenerationRestrictions accepted = GenerationRestrictions::IgnoreSpawners;
    EXPECT_EQ(picker->Generate(10.f, correct, accepted), "BerryElement2");
    EXPECT_TRUE(correct);
    EXPECT_EQ(accepted, GenerationRestrictions::None);
    // Generate does not mark its own result as used; the caller reports the pick, and only then is
    // the item passed over.
    picker->TryAddRecentlyAddedItem("BerryElement2");
    EXPECT_EQ(picker->Generate(10.f, correct, accepted), "BerryElement3") << "both ends of [6, 15] count";
    picker->TryAddRecentlyAddedItem("BerryElement3");

    platform::LogCapture log;
    // With 6 and 15 both used, nothing is left in the interval. The generator still returns an
    // item from its map, and reports the miss through the flag and the log.
    const std::string fallback = picker->Generate(10.f, correct, accepted);
    EXPECT_FALSE(correct);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Not found item in labour interval")) << log.Dump();
    EXPECT_TRUE(picker->ItemsMap().ContainsKey(fallback)) << "any orderable item: " << fallback;

    // A new generation forgets the picks of the last one.
    picker->UpdateIgnorableData(GenerationHistory());
    EXPECT_EQ(picker->Generate(10.f, correct, accepted), "BerryElement2");
}

// The table holds one item, so it is always the answer; what differs is how many restrictions had
// to go. They are dropped as 7, 3, IgnoreItems, None: the spawner first, then the collection, then
// the item. After BerryElement1 the spawner and the collection both clash with BerryElement2,
// which leaves IgnoreItems.
TEST_F(ItemPicker, DropsRestrictionsFromTheLastUntilACandidatePasses) {
    struct Case {
        std::vector<std::string> previous;
        GenerationRestrictions accepted;
    };
    const std::vector<Case> cases = {
        {{}, static_cast<GenerationRestrictions>(7)},
        // A shell shares the berry spawner as its simple source: only the spawner is ignored.
        {{"ShellElement1"}, static_cast<GenerationRestrictions>(3)},
        {{"BerryElement1,ShellElement2"}, GenerationRestrictions::IgnoreItems},
        {{"BerryElement2"}, GenerationRestrictions::None},
        {{"NoSuchElement1"}, static_cast<GenerationRestrictions>(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous.empty() ? "none" : c.previous.front());
        GenerationHistory history;
        // One string is one past order, with its item ids joined by commas.
        history.PreviousOrders = c.previous;
        auto picker = Picker({{"BerryElement2", {10.f}}}, history);
        picker->SetRestrictions(static_cast<GenerationRestrictions>(7));
        platform::LogCapture log;
        bool correct = false;
        GenerationRestrictions accepted = GenerationRestrictions::None;
        EXPECT_EQ(picker->Generate(10.f, correct, accepted), "BerryElement2");
        EXPECT_EQ(accepted, c.accepted);
        // An id that no collection knows, such as NoSuchElement1, must be passed over quietly and
        // restrict nothing.
        EXPECT_FALSE(log.Contains(platform::LogType::Error, "Failed to ignore")) << log.Dump();
    }
}

// The chances are rolled in the order item, collection, spawner, and the first success ends the
// rolling. Allowing the item to repeat gives 0 after one draw; a success on the collection leaves
// 1 after two; the third roll decides between 3 and 7.
TEST_F(ItemPicker, RestrictionsTakeOneToThreeDraws) {
    struct Case {
        float item, collection, spawner;
        int32_t expected;
        int draws;
    };
    const std::vector<Case> cases = {
        {1.f, 0.f, 0.f, 0, 1},
        {0.f, 1.f, 0.f, 1, 2},
        {0.f, 0.f, 1.f, 3, 3},
        {0.f, 0.f, 0.f, 7, 3},
    };
    auto picker = Picker({});
    for (const Case& c : cases) {
        game::MergeOrderGenerationDataEntry entry;
        entry.ChanceToRepeatItem = c.item;
        entry.ChanceToRepeatCollecction = c.collection;
        entry.ChanceToRepeatSpawner = c.spawner;
        // A chance of 0 still succeeds on a draw of exactly 0, which seed 1 does not give.
        game::ConsequentRandom::Init(1);
        // Puts this entry's values in force in the table, which is where UpdateRestrictions reads
        // the chances from.
        config->CorrectGeneration(entry);
        draws = 0;
        picker->UpdateRestrictions(*config);
        EXPECT_EQ(static_cast<int32_t>(picker->Restrictions()), c.expected);
        EXPECT_EQ(draws, c.draws);
    }
}

// The grade picks the place in the labour list: grade 1 reads 1, grade 3 reads 3.
TEST_F(ItemPicker, TheSpawnersGradeChoosesTheLabourAndOnlyAChangeRebuildsTheMap) {
    Items({{"BerryElement2", {1.f, 2.f, 3.f}}, {"CoinsElement1", {4.f}}});
    auto picker = provider.CreateGenerator(0.f, GenerationHistory());
    // Not on the board nor in storage: still orderable, at grade 1.
    picker->UpdateData({std::string(samples::BerrySpawnerName)});
    EXPECT_EQ(picker->ItemsMap().Count(), 1) << "coins come from a spawner not available";
    EXPECT_FLOAT_EQ(picker->GetItemLabor("BerryElement2"), 1.f);

    // The template is left empty on purpose, so that a later check can tell this record from one
    // that carries a template.
    provider.permanent.Set(std::string(samples::BerrySpawnerName),
                           game::SpawnerInfo(std::string(samples::BerrySpawnerName), 3, {}));
    picker->UpdateData({std::string(samples::BerrySpawnerName)});
    EXPECT_FLOAT_EQ(picker->GetItemLabor("BerryElement2"), 3.f);

    // The same name and grade with another template is no change: the old map is kept.
    Permanent(samples::BerrySpawnerName, 3);
    picker->UpdateData({std::string(samples::BerrySpawnerName)});
    // The template is still null, which shows that the picker kept its earlier spawner record
    // together with the map.
    EXPECT_EQ(picker->Spawners().Find(std::string(samples::BerrySpawnerName))->Prefab.Get(), nullptr);

    platform::LogCapture log;
    // An item outside the map gets a labour of 1 and an error in the log, so callers still have a
    // number to work with.
    EXPECT_FLOAT_EQ(picker->GetItemLabor("CoinsElement1"), 1.f);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Not found labor for CoinsElement1!")) << log.Dump();
}

}  // namespace
}  // namespace merge_test
