// The order difficulty planner: the planned chain for a level, its quarters and classes, going
// on from a save, and the guards against a missing or broken table and a broken save.

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/orders/Planner.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "services/config/RemoteConfigs.h"

namespace {

using game::orders::OrderDifficult;
using game::orders::Planner;
using game::orders::PlannerConfigData;
using game::orders::PlannerRemoteConfig;
using game::orders::PlannerSaveData;
using game::orders::QuarterDifficult;
using game::orders::QuarterType;
using game::orders::TOrderDifficult;
namespace Random = platform::EngineRandom;

// Forced draws, remote tables and the contexts are shared by the whole process, so each test sets
// its level and table at the start and clears the shared state at the end.
class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLevel(10);
        // A default-constructed table, so tests that bring no config of their own rest on the
        // defaults of PlannerConfigData.
        UseConfig(PlannerConfigData{});
    }
    void TearDown() override {
        // A forced value that was not drawn would otherwise be handed to the next test.
        Random::ClearForced();
        game::RemoteConfigs::Clear();
        platform::StaticRegistry::ResetAll();
    }
    static void SetLevel(int32_t level) {
        game::Contexts::sharedInstance()->playerData()->ReplaceLevel(level);
    }
    // The table is copied into the remote record, so changing data after the call has no effect
    // until it is registered again.
    static void UseConfig(const PlannerConfigData& data) {
        auto remote = platform::MakeRef<PlannerRemoteConfig>();
        remote->Data = data;
        game::RemoteConfigs::SetConfig(game::ConfigType::MergePlanner, remote);
    }
    // The index names the entry the next request will take, not the one handed out last.
    static PlannerSaveData Save(int32_t index, std::vector<OrderDifficult> chain) {
        PlannerSaveData save;
        save.CurrentOrderIndex = index;
        save.CurrentDifficultList = std::move(chain);
        return save;
    }
};

TEST_F(PlannerTest, DefaultChainAtLevelTenGrowsThroughItsQuartersAndEndsHigh) {
    // The forced results also check the ranges: 16 fits only the last quarter's [8, 16] and 3
    // only the last order's [1.5, 3], so a draw from the wrong range or out of turn throws.
    Random::ForceInt(0);
    // One forced 16 serves entries 15 to 18, so the multiplier is drawn once for the quarter and
    // not for each order. The first three quarters draw nothing.
    Random::ForceFloat(16.f);
    Random::ForceFloat(3.f);
    Planner planner;
    planner.GenerateOrdersList();
    // Nothing left over means that the plan made exactly these three draws.
    EXPECT_EQ(Random::PendingForced(), 0);

    EXPECT_EQ(planner.OrdersCount(), 20);
    // At level 10 both coefficients are 5, so the first order is 5 + 5 = 10 and the last 10 * (10
    // + 5) = 150. Spread over 20 orders, 150 gives the 7.5 below.
    EXPECT_FLOAT_EQ(planner.FirstOrderDifficult(), 10.f);
    EXPECT_FLOAT_EQ(planner.LastOrderDifficult(), 150.f);
    EXPECT_FLOAT_EQ(planner.IncreaseCoef(), 7.5f);
    const auto& chain = planner.OrdersList();
    // An assertion and not an expectation, since the loops below index the chain up to entry 19.
    ASSERT_EQ(chain.size(), 20u);
    // Twenty orders make quarters of five, so these are the first three. Their step is 7.5 * 1.5 =
    // 11.25, which brings entry 14 to 10 + 14 * 11.25 = 167.5.
    for (size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i].orderDifficultType, TOrderDifficult::Low);
        EXPECT_NEAR(chain[i].difficultValue, 10.f + 11.25f * static_cast<float>(i), 1e-3f);
    }
    // The step is now 7.5 * 16 = 120, counted from entry 14: entry 15 is 287.5 and entry 18 is
    // 647.5.
    for (size_t i = 15; i < 19; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i].orderDifficultType, TOrderDifficult::Medium);
        EXPECT_NEAR(chain[i].difficultValue, chain[14].difficultValue + 120.f * static_cast<float>(i - 14),
                    1e-3f);
    }
    EXPECT_EQ(chain[19].orderDifficultType, TOrderDifficult::High);
    // The final order multiplies the one before it and adds no step: 647.5 * 3 = 1942.5. That is
    // far above the 150 of LastOrderDifficult, which serves to derive the step and does not cap
    // the chain.
    EXPECT_NEAR(chain[19].difficultValue, chain[18].difficultValue * 3.f, 1e-3f);
}

TEST_F(PlannerTest, UnforcedChainsStayWithinTheirRanges) {
    // Fixed seeds keep the test repeatable while the draws themselves stay free.
    for (int32_t seed : {1, 7, 42, 1234, 99999}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        Planner planner;
        planner.GenerateOrdersList();
        const auto& chain = planner.OrdersList();
        ASSERT_GE(planner.OrdersCount(), 17);
        ASSERT_LE(planner.OrdersCount(), 26);
        ASSERT_EQ(chain.size(), static_cast<size_t>(planner.OrdersCount()));
        // Integer division, so any remainder falls into the last quarter: 17 orders give quarters
        // of 4, and the last one starts at entry 12 and holds five.
        const size_t quarter = chain.size() / 4;
        // Dividing one step by the base step recovers the multiplier that was drawn. With 17
        // orders this compares entries 12 and 13, clear of entry 16, which follows the final
        // order's rule.
        const float growth = (chain[3 * quarter + 1].difficultValue - chain[3 * quarter].difficultValue) /
                             planner.IncreaseCoef();
        EXPECT_GE(growth, 8.f - 1e-3f);
        EXPECT_LE(growth, 16.f + 1e-3f);
        EXPECT_EQ(chain[3 * quarter].orderDifficultType, TOrderDifficult::Medium);
        EXPECT_EQ(chain[3 * quarter - 1].orderDifficultType, TOrderDifficult::Low);
        // The final order is a multiple of its predecessor, so here a ratio and not a difference
        // gives back the draw.
        const float last = chain.back().difficultValue / chain[chain.size() - 2].difficultValue;
        EXPECT_GE(last, 1.5f - 1e-4f);
        EXPECT_LE(last, 3.f + 1e-4f);
    }
}

TEST_F(PlannerTest, LevelCoefficients) {
    struct Row {
        int32_t level;
        float minDenominator, maxDenominator;
        int32_t minCoef, maxCoef;
    };
    // Both coefficients round up. In the last row 7 / 3 = 2.33 becomes 3, where rounding to
    // nearest would give 2, while 7 * 2 = 14 needs no rounding.
    const Row rows[] = {
        {10, 2.f, 0.5f, 5, 5},
        {7, 2.f, 0.5f, 4, 4},  // 3.5 rounded up both ways
        {7, 0.f, 0.f, 7, 7},   // a zero denominator counts as 1
        {7, 3.f, 2.f, 3, 14},  // the minimum is a quotient, the maximum a product
    };
    for (const Row& row : rows) {
        // Gives each row a number of its own: 1005, 704, 707 and 703.
        SCOPED_TRACE(row.level * 100 + row.minCoef);
        SetLevel(row.level);
        PlannerConfigData config;
        config.minDifficultDenominator = row.minDenominator;
        config.maxDifficultDenominator = row.maxDenominator;
        UseConfig(config);
        // RecalculateValues draws the spread of the order count, so each row forces one value for
        // it.
        Random::ForceInt(0);
        Planner planner;
        planner.RecalculateValues();
        EXPECT_EQ(planner.MinDifficultCoef(), row.minCoef);
        EXPECT_EQ(planner.MaxDifficultCoef(), row.maxCoef);
        // For the last row this is 5 + 3 = 8, and the last order is 8 * (10 + 14) = 192.
        EXPECT_FLOAT_EQ(planner.FirstOrderDifficult(), 5.f + static_cast<float>(row.minCoef));
        EXPECT_FLOAT_EQ(planner.LastOrderDifficult(),
                        (5.f + static_cast<float>(row.minCoef)) * (10.f + static_cast<float>(row.maxCoef)));
    }
}

TEST_F(PlannerTest, SimpleQuartersKeepTheChainLowAndTakeEachQuartersMultiplier) {
    PlannerConfigData config;
    config.SetQuarterDifficult(
        {QuarterDifficult(QuarterType::Simple, 1.f), QuarterDifficult(QuarterType::Simple, 2.f),
         QuarterDifficult(QuarterType::Simple, 3.f), QuarterDifficult(QuarterType::Simple, 4.f)});
    UseConfig(config);
    Random::ForceInt(0);
    // The one float drawn here is for the final order; simple quarters use their fixed value.
    Random::ForceFloat(1.5f);
    Planner planner;
    planner.GenerateOrdersList();
    const auto& chain = planner.OrdersList();
    ASSERT_EQ(chain.size(), 20u);
    // Starts at 1 because each entry is compared with the one before, and stops before 19, which
    // is multiplied.
    for (size_t i = 1; i < 19; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i].orderDifficultType, TOrderDifficult::Low);
        // The step into an entry takes the multiplier of that entry's quarter: entry 4 is 10 + 4 *
        // 7.5 = 40, and entry 5 adds 7.5 * 2 to reach 55.
        const float multiplier = i < 5 ? 1.f : i < 10 ? 2.f : i < 15 ? 3.f : 4.f;
        EXPECT_NEAR(chain[i].difficultValue - chain[i - 1].difficultValue, 7.5f * multiplier, 1e-3f);
    }
    // The final order is High whatever the type of its quarter.
    EXPECT_EQ(chain[19].orderDifficultType, TOrderDifficult::High);
}

TEST_F(PlannerTest, AQuarterPastTheArrayUsesTheLastEntry) {
    PlannerConfigData config;
    config.SetQuarterDifficult(
        {QuarterDifficult(QuarterType::Simple, 1.f), QuarterDifficult(QuarterType::Simple, 2.f)});
    EXPECT_EQ(config.GetQuarterDifficult(1).Value, 2.f);
    // A table with fewer than four entries stretches its last one over the remaining quarters
    // instead of being read out of range.
    EXPECT_EQ(config.GetQuarterDifficult(3).Value, 2.f);
}

TEST_F(PlannerTest, RequestsWalkTheChainAndPlanANewOneWhenItIsUsedUp) {
    Random::ForceInt(0);
    Planner planner;
    TOrderDifficult difficult = TOrderDifficult::None;
    bool isNew = false;
    // The constructor plans nothing; the first request does, and it alone reports a new chain.
    EXPECT_FLOAT_EQ(planner.GetOrderDifficult(difficult, isNew), 10.f);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(difficult, TOrderDifficult::Low);
    EXPECT_EQ(planner.CurrentIndex(), 1);
    // A copy, because the planner empties its own list when it hands out the last entry.
    const std::vector<OrderDifficult> chain = planner.OrdersList();
    for (size_t i = 1; i < chain.size(); ++i) {
        EXPECT_FLOAT_EQ(planner.GetOrderDifficult(difficult, isNew), chain[i].difficultValue);
        EXPECT_FALSE(isNew);
        EXPECT_EQ(difficult, chain[i].orderDifficultType);
    }
    // Cleared together with the last request and not at the next one, so a save taken in between
    // holds no finished chain.
    EXPECT_TRUE(planner.OrdersList().empty());
    EXPECT_EQ(planner.CurrentIndex(), 0);
    planner.GetOrderDifficult(difficult, isNew);
    EXPECT_TRUE(isNew);
}

TEST_F(PlannerTest, ARestoredPlannerGoesOnAtTheSavedIndex) {
    // Index 1 means that entry 0 was handed out before the save, so the next value is 2.
    Planner planner(
        Save(1, {{TOrderDifficult::Low, 1.f}, {TOrderDifficult::Medium, 2.f}, {TOrderDifficult::High, 3.f}}));
    TOrderDifficult difficult = TOrderDifficult::None;
    bool isNew = true;
    EXPECT_FLOAT_EQ(planner.GetOrderDifficult(difficult, isNew), 2.f);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(difficult, TOrderDifficult::Medium);
    EXPECT_EQ(planner.GetSaveData().CurrentOrderIndex, 2);

    EXPECT_FLOAT_EQ(planner.GetOrderDifficult(difficult, isNew), 3.f);
    EXPECT_EQ(difficult, TOrderDifficult::High);
    // A planner restored from this save would plan a new chain, as it has none to go on with.
    const PlannerSaveData after = planner.GetSaveData();
    EXPECT_TRUE(after.CurrentDifficultList.empty());
    EXPECT_EQ(after.CurrentOrderIndex, 0);
}

TEST_F(PlannerTest, ARestoreWithoutAChainKeepsTheIndexAndPlansFromTheStart) {
    // An index without a chain is accepted as it is; the first request resets it when it plans.
    Planner planner(Save(3, {}));
    EXPECT_TRUE(planner.GetSaveData().CurrentDifficultList.empty());
    EXPECT_EQ(planner.GetSaveData().CurrentOrderIndex, 3);

    TOrderDifficult difficult = TOrderDifficult::None;
    bool isNew = false;
    const float first = planner.GetOrderDifficult(difficult, isNew);
    EXPECT_TRUE(isNew);
    ASSERT_FALSE(planner.OrdersList().empty());
    EXPECT_FLOAT_EQ(first, planner.OrdersList().front().difficultValue);
    // The next request takes the chain's second entry, not one past the stale index.
    EXPECT_EQ(planner.CurrentIndex(), 1);
}

TEST_F(PlannerTest, GuardedTablesAndSaves) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::optional<int32_t> savedIndex;  // of a saved chain of two
        const char* error;
        size_t chainLength;
    };
    // Returns a closure and not a registered table, so the change is applied when its row runs.
    // The change is captured by value, since the parameter is gone by then.
    auto withConfig = [](std::function<void(PlannerConfigData&)> change) {
        return [change] {
            PlannerConfigData config;
            change(config);
            UseConfig(config);
        };
    };
    // The rows share one remote table. A row that arranges nothing, like the two with an index,
    // runs with the table the row before it left.
    const std::vector<Row> rows = {
        {"missing table", [] { game::RemoteConfigs::Clear(); }, std::nullopt, "Planner config is missing",
         20},
        {"count of one", withConfig([](PlannerConfigData& c) { c.OrdersCount = 1; }), std::nullopt,
         "orders count 1 is below 2", 2},
        {"count below zero", withConfig([](PlannerConfigData& c) { c.OrdersCount = -30; }), std::nullopt,
         "orders count -30 is below 2", 2},
        {"no quarters", withConfig([](PlannerConfigData& c) { c.SetQuarterDifficult({}); }), std::nullopt,
         "no quarters", 20},
        {"index past the chain", [] {}, 5, "outside its chain", 20},
        {"index below zero", [] {}, -1, "outside its chain", 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        std::optional<PlannerSaveData> save;
        if (row.savedIndex)
            save = Save(*row.savedIndex, {{TOrderDifficult::Low, 1.f}, {TOrderDifficult::High, 2.f}});
        // Drops what the previous row left undrawn, so that the single forced 0 goes to this row's
        // order count.
        Random::ClearForced();
        Random::ForceInt(0);
        // Opened before the planner is built, so an error from its constructor is caught too.
        platform::LogCapture log;
        Planner planner(save);
        TOrderDifficult difficult = TOrderDifficult::None;
        bool isNew = false;
        const float first = planner.GetOrderDifficult(difficult, isNew);
        EXPECT_TRUE(isNew);
        // The list is checked before the second request, which would use up and empty a chain of
        // two.
        EXPECT_EQ(planner.OrdersList().size(), row.chainLength);
        // Infinity or NaN would not show in the length.
        for (const OrderDifficult& entry : planner.OrdersList())
            EXPECT_TRUE(std::isfinite(entry.difficultValue));
        EXPECT_EQ(planner.OrdersList().back().orderDifficultType, TOrderDifficult::High);
        EXPECT_GT(first, 0.f);
        // Logged once, not again by the next request.
        planner.GetOrderDifficult(difficult, isNew);
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, row.error), 1) << log.Dump();
    }
}

TEST_F(PlannerTest, OverrideTakesTheSameOrANewerVersionOnly) {
    PlannerRemoteConfig remote;
    remote.Data.Version = 2;
    platform::LogCapture log;
    // Version 1 is older than the 2 held, so the text is passed over without an error, as the
    // count below confirms.
    remote.OverrideData(R"({"Version": 1, "OrdersCount": 5})");
    EXPECT_EQ(remote.Data.OrdersCount, 20);
    remote.OverrideData(
        "{\"Version\": 2, \"OrdersCount\": 6, \"quartersDifficult\": "
        "[{\"QuarterType\": 1, \"Min\": 2, \"Max\": 3}]}");
    // An equal version is enough. The quarters in the text replace the default ones and are not
    // added to them.
    EXPECT_EQ(remote.Data.OrdersCount, 6);
    ASSERT_EQ(remote.Data.quartersDifficult.size(), 1u);
    EXPECT_EQ(remote.Data.quartersDifficult[0].QuarterType, QuarterType::Random);
    EXPECT_EQ(remote.Data.quartersDifficult[0].Max, 3.f);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);

    // The text breaks off after a newer version number. The version staying at 2 shows that
    // nothing is taken over from text that fails to parse.
    remote.OverrideData("{\"Version\": 9, ");
    EXPECT_EQ(remote.Data.Version, 2);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Planner config cannot be read"));
}

}  // namespace
