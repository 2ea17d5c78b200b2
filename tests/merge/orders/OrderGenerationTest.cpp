// Generated merge orders: one item or two, the labour split, the coin price, the draws of the
// seeded stream per order, and tables the generator cannot trust.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data/SessionData.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "tests/merge/orders/GenerationFixture.h"

namespace merge_test {
namespace {

using game::orders::GenerationHistory;
using game::orders::ItemData;
using game::orders::OrderData;
using game::orders::OrdersGeneratorManager;
using game::orders::OrdersSavedData;
namespace samples = game::samples;

// Runs the whole manager: the plan gives each order's labour, the history carries the chance of
// two items from order to order, and the item generator picks the items.
class OrderGeneration : public GenerationBoard {
protected:
    void SetUp() override {
        GenerationBoard::SetUp();
        // Built after the base SetUp, because the constructor already reads the session record and
        // the generation table.
        owned = std::make_unique<OrdersGeneratorManager>(contexts);
        // Orders of labour 12, one after another.
        SetPlan(std::vector<float>(40, 12.f));
    }
    // The planner takes its list from saved data, so the plan is wrapped in a save record. The
    // type Low is a filler; the tests look at the labour value.
    void SetPlan(std::vector<float> labours) {
        OrdersSavedData saved;
        saved.PlannerSaveData.emplace();
        for (float labour : labours)
            saved.PlannerSaveData->CurrentDifficultList.push_back({game::orders::TOrderDifficult::Low, labour});
        Manager().CreatePlanner(saved);
    }
    // The two lists belong together by index: the first holds weights, the second the share of the
    // labour that goes to the first item.
    void Parcelling(std::vector<float> probabilities, std::vector<float> parts) {
        config->Entries[0].OrderLaborParcellingForItemsProbabilities = std::move(probabilities);
        config->Entries[0].OrderLaborParcellingForItemsParts = std::move(parts);
    }
    std::vector<OrderData> Generate(int32_t count, int32_t* unmet = nullptr) {
        // The item generator is made on the first call and then kept, as one board would keep it.
        // A test that needs a new one sets pickerMade to false.
        if (!pickerMade) {
            Manager().SetItemsGenerator(provider.CreateGenerator(0.f, history));
            pickerMade = true;
        }
        int32_t unmetLabor = 0;
        bool newChain = false;
        auto made = Manager().Generate(count, history, unmetLabor, newChain);
        if (unmet) *unmet = unmetLabor;
        return made;
    }
    // Labours 3 to 12 and 6 again in the berry chain, so every share here finds an item.
    void UsualItems() {
        Items({{"BerryElement1", {3.f}}, {"BerryElement2", {6.f}}, {"BerryElement3", {9.f}},
               {"JamElement1", {12.f}}, {"JamElement2", {6.f}}});
    }

    void TearDown() override {
        // The manager was given the contexts, so it is destroyed while the board and its tables
        // still stand.
        owned.reset();
        GenerationBoard::TearDown();
    }

    std::unique_ptr<OrdersGeneratorManager> owned;
    OrdersGeneratorManager& Manager() { return *owned; }
    // The starting chance equals the one the tables here give by default, so the first order
    // behaves like an order after a reset.
    GenerationHistory history{0.35f};
    bool pickerMade = false;
};

// Three rolls in a row bring the chance from 0.35 over 0.70 to 1.05, and above 1 the roll cannot
// fail. So at most two one-item orders follow each other, whatever the seed.
TEST_F(OrderGeneration, TheTwoItemChanceGrowsUntilATwoItemOrderResetsIt) {
    UsualItems();
    game::ConsequentRandom::Init(3);
    int oneItemRun = 0;
    for (int n = 0; n < 30; ++n) {
        // Read before generating, because Generate changes the history it is given.
        const float before = history.ChanceFor2ItemsOrder;
        auto made = Generate(1);
        ASSERT_EQ(made.size(), 1u);
        if (made[0].Items.size() == 2) {
            EXPECT_FLOAT_EQ(history.ChanceFor2ItemsOrder, 0.35f);
            oneItemRun = 0;
        } else {
            EXPECT_LT(before, 1.f) << "a chance of 1.05 always gives two items";
            EXPECT_FLOAT_EQ(history.ChanceFor2ItemsOrder, before + 0.35f);
            ++oneItemRun;
        }
        EXPECT_LE(oneItemRun, 2) << "0.35, 0.70, then 1.05";
    }
    // Added up in three steps, the way the generator reaches it, rather than written as 1.05.
    history.ChanceFor2ItemsOrder = 0.35f + 0.35f + 0.35f;
    EXPECT_EQ(Generate(1)[0].Items.size(), 2u);
}

TEST_F(OrderGeneration, TheLabourIsSplitByTheDrawnPart) {
    UsualItems();
    // A chance above 1 forces the two-item branch, so the test does not depend on a seed.
    history.ChanceFor2ItemsOrder = 1.05f;
    // A single weight leaves no choice: the first item is asked at 0.25 of 12, which is 3, and the
    // second at the remaining 9. BerryElement1 and BerryElement3 match exactly.
    Parcelling({1.f}, {0.25f});
    auto made = Generate(1);
    ASSERT_EQ(made.size(), 1u);
    const OrderData& order = made[0];
    EXPECT_EQ(order.Items, (std::vector<ItemData>{ItemData("BerryElement", 1, 1), ItemData("BerryElement", 3, 1)}))
        << "3 and 9 asked";
    EXPECT_FLOAT_EQ(order.Labor, 12.f);
    ASSERT_TRUE(order.Info);
    EXPECT_FLOAT_EQ(order.Info->AskLabourness, 12.f);
    EXPECT_FLOAT_EQ(order.Info->RealLabourness, 12.f);
    EXPECT_EQ(order.Info->Items, "BerryElement1-BerryElement3");
    EXPECT_TRUE(order.Info->MetLaborConditions);
    EXPECT_EQ(order.Info->GenerationIndex, 0);
    // The real labour of 12 times the level's rate of 1 gives 12 coins.
    EXPECT_EQ(order.Rewards, (std::vector<ItemData>{ItemData("CoinsElement", 1, 12)}));
    // The order carries the index from before it was made, 0, and the history then moves on to 1.
    EXPECT_EQ(history.CurrentGenIndex, 1);

    // A part of 1.0 leaves nothing for a second item, yet the order counted as a two-item one.
    Parcelling({1.f}, {1.f});
    history.ChanceFor2ItemsOrder = 1.05f;
    made = Generate(1);
    ASSERT_EQ(made.size(), 1u);
    // The first item gets the whole 12, which is JamElement1's labour.
    EXPECT_EQ(made[0].Items, (std::vector<ItemData>{ItemData("JamElement", 1, 1)}));
    EXPECT_FLOAT_EQ(history.ChanceFor2ItemsOrder, 0.35f);
}

// Empty lists, or lists of different length, give an even split of 0.5 and must not touch the
// random stream. With weights 1 and 0 the first part is reached at once; with 0 and 1 the running
// weight is still 0 at the first, so the second is taken.
TEST_F(OrderGeneration, TheFirstPartIsTheFirstWhoseRunningWeightReachesTheDraw) {
    struct Case {
        std::vector<float> probabilities, parts;
        float expected;
        int draws;
    };
    const std::vector<Case> cases = {
        {{}, {}, 0.5f, 0},
        {{1.f, 1.f}, {0.3f}, 0.5f, 0},
        {{1.f, 0.f}, {0.3f, 0.7f}, 0.3f, 1},
        {{0.f, 1.f}, {0.3f, 0.7f}, 0.7f, 1},
    };
    for (const Case& c : cases) {
        Parcelling(c.probabilities, c.parts);
        // The static method reads the corrected values, so the changed entry has to be put in
        // force first.
        config->CorrectGeneration(config->Entries[0]);
        draws = 0;
        game::ConsequentRandom::Init(5);
        EXPECT_FLOAT_EQ(OrdersGeneratorManager::GetFirstItemLaborPart(*config), c.expected);
        EXPECT_EQ(draws, c.draws);
    }
}

// Pins down how many numbers an order takes and in which order. An extra or missing draw would
// shift the stream for all later orders, so a given seed would lead to different ones.
TEST_F(OrderGeneration, EachOrderDrawsTheStreamInItsOwnOrder) {
    UsualItems();
    Permanent(samples::BerrySpawnerName, 1);
    Parcelling({1.f, 1.f}, {0.5f, 0.25f});
    const int32_t seed = 11;
    const int orders = 12;
    game::ConsequentRandom::Init(seed);
    std::vector<size_t> itemCounts;
    for (int n = 0; n < orders; ++n) itemCounts.push_back(Generate(1).at(0).Items.size());
    // Saved here because the replay sets the counter back to 0.
    const int generated = draws;

    // The same stream replayed by hand: two-item roll, restriction rolls, split, one group draw
    // per item (one spawner, so one group).
    namespace random = game::ConsequentRandom;
    random::Init(seed);
    draws = 0;
    float chance = 0.35f;
    for (int n = 0; n < orders; ++n) {
        SCOPED_TRACE(n);
        const bool two = random::Roll(chance, 1.f);
        // The three repeat chances of the default entry. Short-circuiting matters: a success ends
        // the rolls, so an order uses one, two or three numbers here.
        if (!random::Roll(0.1f, 1.f) && !random::Roll(0.3f, 1.f)) random::Roll(0.5f, 1.f);
        // Two weights of 1 make a total of 2. The value does not matter for the replay, but the
        // draw has to be used up, and a one-item order has none.
        if (two) random::Range(0.f, 2.f);
        const size_t items = two ? 2 : 1;
        // A range with a single possible result still takes a number from the stream.
        for (size_t i = 0; i < items; ++i) random::Next(0, 1);
        chance = two ? 0.35f : chance + 0.35f;
        // Checked for each order, so a mismatch tends to show near the order where the two streams
        // part.
        EXPECT_EQ(itemCounts[static_cast<size_t>(n)], items);
    }
    EXPECT_EQ(generated, draws);
}

// The labours 4.2 and 3.1 add up to 7.3, times 2.5 is 18.25, rounded up to 19. The second item's
// count of 3 plays no part.
TEST_F(OrderGeneration, CoinsAreTheLabourTimesTheLevelsRateRoundedUp) {
    Items({{"BerryElement1", {4.2f}}, {"BerryElement2", {3.1f}}});
    levels->levels[1].OrderRewardCoeff = 2.5f;
    // Makes no order, but gives the manager its item generator and the labours that CalculateCoins
    // looks up.
    Generate(0);
    const std::vector<ItemData> items = {ItemData("BerryElement", 1, 1), ItemData("BerryElement", 2, 3)};
    float real = 0.f;
    EXPECT_EQ(Manager().CalculateCoins(items, real), ItemData("CoinsElement", 1, 19));
    EXPECT_NEAR(real, 7.3f, 1e-5f) << "the count does not multiply the labour";

    contexts->playerData()->ReplaceLevel(2);
    // Without a rate the price falls back to a fixed 10 coins, and the real labour is set to 0
    // rather than left at the earlier 7.3.
    EXPECT_EQ(Manager().CalculateCoins(items, real), ItemData("CoinsElement", 1, 10)) << "no row for level 2";
    EXPECT_EQ(real, 0.f);
    game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, nullptr);
    EXPECT_EQ(Manager().CalculateCoins(items, real), ItemData("CoinsElement", 1, 10));
}

// Takes away one table at a time. The draw counter must stay at 0, so that a failed generation
// does not move the seeded stream.
TEST_F(OrderGeneration, WithoutEitherTableNoOrderIsMadeAndNothingDrawn) {
    UsualItems();
    for (auto type : {game::ConfigType::PlayerLevelConfig, game::ConfigType::MergeOrderGenerationData}) {
        auto keepLevels = levels;
        auto keepConfig = config;
        game::RemoteConfigs::SetConfig(type, nullptr);
        draws = 0;
        EXPECT_TRUE(Generate(3).empty());
        EXPECT_EQ(draws, 0);
        // Both tables are put back whichever one was removed, so the next round lacks just one.
        game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, keepLevels);
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData, keepConfig);
    }
    // With both tables back the same manager works again, so the empty results came from the
    // missing table and left no lasting state.
    EXPECT_EQ(Generate(3).size(), 3u);
}

// The empty piece between the two commas is kept as a name of its own; dropping it is not this
// method's task.
TEST_F(OrderGeneration, AvailableSpawnersAreTrimmedAndKeepEmptyPieces) {
    levels->levels[1].AvailableSpawners = " BerrySpawner ,EnergySpawner,, Other ";
    EXPECT_EQ(Manager().GetAvailableSpawners(*levels),
              (std::vector<std::string>{"BerrySpawner", "EnergySpawner", "", "Other"}));
}

// Faults in a single row cost only that row, and orders are still made from the rest. A missing
// level row or an empty labour map stops generation altogether. Each case must log its own
// message.
TEST_F(OrderGeneration, TablesThatCannotBeTrustedAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        std::vector<game::MergeOrderItemData> items;
        std::string available;
        int grade;  // of the berry spawner on the board; 0 for none
        int level;
        size_t orders;
        std::string error;
    };
    // In the grade case the third labour is needed. JamElement1 has two values and is left out,
    // while BerryElement3 reads 12 as its third and fills all three orders. In the last case jam
    // comes from the berry spawner, which is not available, so the map stays empty.
    const std::vector<Case> cases = {
        {"level without a row", {{"JamElement1", {12.f}}}, "BerrySpawner", 0, 2, 0, "No player level row for level 2"},
        {"item without labour values", {{"JamElement1", {}}, {"BerryElement3", {12.f}}}, "BerrySpawner", 0, 1, 3,
         "No labour of JamElement1"},
        {"spawner name without a template", {{"JamElement1", {12.f}}}, "BerrySpawner,,NoSpawner", 0, 1, 3,
         "Wrong available spawner name! NoSpawner"},
        {"labours shorter than the grade", {{"JamElement1", {12.f, 12.f}}, {"BerryElement3", {1.f, 1.f, 12.f}}},
         "BerrySpawner", 3, 1, 3, "No labour of JamElement1 for BerrySpawner grade 3"},
        {"empty labour map", {{"JamElement1", {12.f}}}, "EnergySpawner", 0, 1, 0, "No item is orderable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Items(c.items);
        levels->levels[1].AvailableSpawners = c.available;
        provider.permanent.Clear();
        if (c.grade > 0) Permanent(samples::BerrySpawnerName, c.grade);
        contexts->playerData()->ReplaceLevel(c.level);
        // Forces a new item generator, so that no labour map from the case before is carried over.
        pickerMade = false;
        platform::LogCapture log;
        const auto made = Generate(3);
        EXPECT_EQ(made.size(), c.orders);
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.error)) << log.Dump();
        // A returned order must have a real item; a skipped row must not show up as an order with
        // nothing in it or with a nameless item.
        for (const OrderData& order : made) {
            ASSERT_FALSE(order.Items.empty());
            EXPECT_FALSE(order.Items[0].Name.empty());
        }
    }
}

// The first entry of the table is for everybody and the second for paying players, told apart here
// by their chances of 0.35 and 0.9.
TEST_F(OrderGeneration, TheCorrectorTakesTheEntryOfPayingPlayersWhenThereIsOne) {
    game::MergeOrderGenerationDataEntry paying;
    paying.StartChanceFor2ItemsOrder = 0.9f;
    config->Entries.push_back(paying);
    // The session record the game keeps for the player: a purchase counts unless the player
    // was marked as a non-payer; no record at all is a player who has not paid.
    struct Case {
        const char* name;
        bool hasRecord;
        bool purchased;
        bool markedNonPayer;
        float chance;
    };
    const Case cases[] = {
        {"no session record", false, false, false, 0.35f},
        {"never purchased", true, false, false, 0.35f},
        {"purchased", true, true, false, 0.9f},
        {"purchased but marked as a non-payer", true, true, true, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerDataContext& data = *contexts->playerData();
        // The context outlives the loop's rounds, so a record from the case before has to go, or
        // the case without one would not be tested.
        if (data.hasSessionData()) data.RemoveSessionData();
        if (c.hasRecord) {
            auto session = platform::MakeRef<game::SessionData>();
            if (c.purchased) session->UpdateLastPurchaseDate();
            session->IsMarkedAsNonPayer = c.markedNonPayer;
            data.ReplaceSessionData(session);
        }
        // A new generator, as the orders assistant makes one for each board.
        OrdersGeneratorManager made(contexts);
        EXPECT_FLOAT_EQ(config->StartChanceFor2ItemsOrder(), c.chance);
    }

    // A paying player and a table without their entry.
    auto payer = platform::MakeRef<game::SessionData>();
    payer->UpdateLastPurchaseDate();
    contexts->playerData()->ReplaceSessionData(payer);
    // Leaves the general entry alone in the table. A paying player then gets its 0.35, and an
    // error is logged instead of reading past the end.
    config->Entries.resize(1);
    platform::LogCapture log;
    OrdersGeneratorManager made(contexts);
    EXPECT_FLOAT_EQ(config->StartChanceFor2ItemsOrder(), 0.35f);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no entry for paying players")) << log.Dump();
}

}  // namespace
}  // namespace merge_test
