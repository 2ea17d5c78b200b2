// The orders analyser's driver over the analyser scene: quests and merge orders played on the
// simulated field with the sample configuration or small configurations of the test's own, and,
// where the coins of orders must be known, an order generator handing out orders of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/engine/ConsequentRandom.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "services/config/RemoteConfigs.h"
#include "tools/analyser/AnalyserConfiguration.h"
#include "tools/analyser/AnalyserScene.h"
#include "tools/analyser/AnalysisConditionsFromGoogleTable.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/OrdersAnalizer.h"
#include "tools/analyser/SpawnerSimulator.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"

namespace {

using game::analyser::AnalyserScene;
using game::analyser::ExperimentData;
using game::analyser::OrderCompletionData;
using game::analyser::OrdersAnalizer;
using game::orders::OrderData;
using game::orders::OrderType;
using game::orders::TOrderDifficult;
using platform::LogType;
using Strings = std::vector<std::string>;

std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

// Hands out the orders it was given, in order, as many as asked while it has them; or, with
// `endless`, a copy of `endless` for every order asked.
class ScriptedGenerator : public game::orders::OrdersGeneratorManager {
public:
    std::deque<OrderData> script;
    std::optional<OrderData> endless;
    int32_t generated = 0;

    std::vector<OrderData> Generate(int32_t count, game::orders::GenerationHistory& history, int32_t& unmet,
                                    bool& newChain) override {
        unmet = 0;
        newChain = false;
        std::vector<OrderData> orders;
        for (int32_t n = 0; n < count; ++n) {
            OrderData order;
            if (endless) {
                order = *endless;
            } else if (!script.empty()) {
                order = script.front();
                script.pop_front();
            } else {
                break;
            }
            game::orders::OrderGenerationInfo info;
            info.GenerationIndex = history.CurrentGenIndex++;
            order.Info = info;
            orders.push_back(std::move(order));
            ++generated;
        }
        return orders;
    }
};

// A merge order asking for one item and paying `coins`.
OrderData PayingOrder(int32_t coins, const std::string& item = "PebbleElement", int32_t grade = 1,
                      TOrderDifficult difficulty = TOrderDifficult::Low) {
    OrderData order;
    order.OrderType = OrderType::Merge;
    order.CalculatedDifficulty = difficulty;
    order.Items.emplace_back(item, grade, 1);
    order.Rewards.emplace_back("CoinsElement", 1, coins);
    return order;
}

ExperimentData Experiment(int32_t level, Strings spawners) {
    ExperimentData e;
    e.Level = level;
    e.StartSpawners = std::move(spawners);
    return e;
}

// Player levels 1 to 3, each asking `experience` and showing `maxOrders` orders.
std::string Levels(int32_t experience, int32_t maxOrders) {
    std::ostringstream s;
    s << R"({"_levels": {"keys": [1, 2, 3], "values": [)";
    for (int level = 1; level <= 3; ++level) {
        s << (level > 1 ? "," : "") << R"({"Level": )" << level << R"(, "Experience": )" << experience
          << R"(, "Rewards": {"elements": []}, "MinOrderLabor": 1, "MaxOrderLabor": 3, "OrderRewardCoeff": 10,)"
          << R"( "MaxOrdersCount": )" << maxOrders << R"(, "AvailableSpawners": "AcornSpawner,PebbleSpawner"})";
    }
    s << "]}}";
    return s.str();
}

class AnalyserDriver : public ::testing::Test {
protected:
    platform::harness::TestRuntime t;
    AnalyserScene scene;

    AnalyserDriver() {
        scene = AnalyserScene::Build(SourcePath("content/analyser"));
        Seed();
    }

    // The game's logic stream, and the engine's, which the order planner draws from.
    static void Seed() {
        game::ConsequentRandom::Init(1);
        platform::EngineRandom::InitState(1);
    }

    Strings Errors() { return t.log().Texts(LogType::Error); }

    OrdersAnalizer& driver() { return *scene.driver; }

    // Replaces the scene's configuration: the quests and levels given, the sample's order table.
    void Configure(const std::string& quests, const std::string& levels) {
        game::analyser::AnalyserConfigurationTexts texts;
        texts.quests = quests;
        texts.playerLevels = levels;
        texts.orderGeneration = platform::File::ReadAllText(SourcePath("content/analyser/OrderGeneration.json"));
        ASSERT_TRUE(game::analyser::ReadAnalyserConfiguration(texts, *scene.root)) << t.log().Dump();
    }

    ScriptedGenerator& Script() {
        auto generator = std::make_unique<ScriptedGenerator>();
        ScriptedGenerator& script = *generator;
        driver().SetOrdersGenerator(std::move(generator));
        return script;
    }

    // Runs to the callback; none when the run was refused or did not end.
    std::optional<std::vector<ExperimentData>> Run(std::vector<ExperimentData> data) {
        std::optional<std::vector<ExperimentData>> results;
        if (!driver().StartAnalysis(std::move(data), [&](std::vector<ExperimentData>& r) { results = r; }))
            return std::nullopt;
        EXPECT_TRUE(driver().IsRunning());
        EXPECT_TRUE(t.RunUntil([&] { return results.has_value(); }, 200000)) << t.log().Dump();
        EXPECT_FALSE(driver().IsRunning());
        return results;
    }

    static std::vector<OrderType> Types(const ExperimentData& e) {
        std::vector<OrderType> types;
        for (const OrderCompletionData& c : e.CompletedOrders) types.push_back(c.OrderType);
        return types;
    }
};

// A quest resource: {"type": T, "value": V, "id": "I"}.
std::string R(int type, int value, const std::string& id = "") {
    return R"({"type": )" + std::to_string(type) + R"(, "value": )" + std::to_string(value) + R"(, "id": ")" + id +
           R"("})";
}
// The same with the value as JSON text, for amounts beyond the integers.
std::string R(int type, const std::string& value, const std::string& id = "") {
    return R"({"type": )" + std::to_string(type) + R"(, "value": )" + value + R"(, "id": ")" + id + R"("})";
}
std::string Quest(const std::string& id, const std::string& conditions, const std::string& rewards) {
    return R"({"ID": ")" + id + R"(", "Condition": {"resources": [)" + conditions + R"(]}, "Rewards": {"elements": [)" +
           rewards + "]}}";
}
std::string Quests(const Strings& ids, const Strings& quests) {
    std::string keys, values;
    for (size_t i = 0; i < ids.size(); ++i) {
        keys += (i ? ", \"" : "\"") + ids[i] + "\"";
        values += (i ? ", " : "") + quests[i];
    }
    return R"({"_questsData": {"keys": [)" + keys + "], \"values\": [" + values + "]}}";
}
constexpr int Coin = 1, Gem = 17, Item = 18, Exp = 19;

TEST(AnalyserDriverStatistics, TheMedianTakesTheUpperMiddleValue) {
    struct Case {
        std::vector<int32_t> values;
        int32_t median;
    };
    const std::vector<Case> cases = {{{4, 1, 3, 2}, 3}, {{}, 0}, {{5}, 5}, {{9, 1, 5}, 5}, {{2, 2, 7, 1}, 2}};
    for (const Case& c : cases) EXPECT_EQ(OrdersAnalizer::Median(c.values), c.median) << ::testing::PrintToString(c.values);
}

TEST(AnalyserDriverChoice, TheFirstOrderWhoseRunningSumIsAtLeastTheDrawIsPicked) {
    struct Case {
        std::vector<int32_t> weights;
        int32_t draw;
        int32_t picked;
    };
    const std::vector<Case> cases = {
        // Low, Low, High: the draws 0..60 are the first order's, 61..120 the second's; a draw
        // equal to a running sum picks the earlier order.
        {{60, 60, 10}, 0, 0},
        {{60, 60, 10}, 59, 0},
        {{60, 60, 10}, 60, 0},
        {{60, 60, 10}, 61, 1},
        {{60, 60, 10}, 120, 1},
        {{60, 60, 10}, 121, 2},
        {{60, 60, 10}, 129, 2},
        // A draw of 0 always picks the first order, whatever it weighs.
        {{0, 30}, 0, 0},
        {{0, 30}, 1, 1},
        {{30, 0, 10}, 30, 0},
        {{30, 0, 10}, 31, 2},
        {{0, 0}, 0, 0},
        {{}, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrdersAnalizer::PickWeighted(c.weights, c.draw), c.picked)
            << ::testing::PrintToString(c.weights) << " draw " << c.draw;
    EXPECT_EQ(OrdersAnalizer::ExecutionWeight(TOrderDifficult::Low), 60);
    EXPECT_EQ(OrdersAnalizer::ExecutionWeight(TOrderDifficult::Medium), 30);
    EXPECT_EQ(OrdersAnalizer::ExecutionWeight(TOrderDifficult::High), 10);
    EXPECT_EQ(OrdersAnalizer::ExecutionWeight(TOrderDifficult::None), 0);
}

TEST_F(AnalyserDriver, OneDriverIsLiveAndItGivesBackWhatItReplaced) {
    EXPECT_EQ(OrdersAnalizer::SharedInstance(), scene.driver.Get());
    game::Contexts* contexts = game::Contexts::sharedInstance().get();
    EXPECT_EQ(contexts->assets()->configurableRoot()->value, scene.root);
    EXPECT_EQ(driver().CurrentQuestId(), "None");

    auto second = platform::GameObject::Create("Second")->AddComponent<OrdersAnalizer>();
    t.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(OrdersAnalizer::SharedInstance(), scene.driver.Get());

    ASSERT_TRUE(Run({Experiment(1, {"AcornSpawner1"})}));
    ASSERT_NE(driver().Simulation(), nullptr);
    EXPECT_TRUE(contexts->playerData()->hasCoreDataProvider());

    platform::Object::Destroy(scene.driver.Get());
    t.Step();
    EXPECT_EQ(OrdersAnalizer::SharedInstance(), nullptr);
    EXPECT_FALSE(contexts->playerData()->hasCoreDataProvider());
    // The root had put itself in place when it woke; it stays.
    EXPECT_EQ(contexts->assets()->configurableRoot()->value, scene.root);
}

TEST_F(AnalyserDriver, ADriverDestroyedDuringARunEndsItWithoutItsCallback) {
    bool called = false;
    ASSERT_TRUE(driver().StartAnalysis({Experiment(1, {"AcornSpawner1"}), Experiment(2, {"AcornSpawner1"})},
                                       [&](std::vector<ExperimentData>&) { called = true; }));
    t.StepFrames(2);
    ASSERT_TRUE(driver().IsRunning());
    platform::Object::Destroy(scene.driver.Get());
    t.StepFrames(50);
    EXPECT_FALSE(called);
    EXPECT_EQ(OrdersAnalizer::SharedInstance(), nullptr);
    EXPECT_FALSE(game::Contexts::sharedInstance()->playerData()->hasCoreDataProvider());
}

TEST_F(AnalyserDriver, LeftoverCoinsCarryToTheNextCoinQuestAndPayItWithoutEnergy) {
    // Orders pay 40 and 30 for a quest asking 50; the next quest asks 20, which the purse holds.
    // The first quest in configuration order is a coin quest too, and it is never played.
    Configure(Quests({"skipped", "coins_a", "coins_b"},
                     {Quest("skipped", R(Coin, 30), R(Exp, 10)),
                      Quest("coins_a", R(Coin, 50), R(Exp, 10) + "," + R(Coin, 5)),
                      Quest("coins_b", R(Coin, 20), R(Exp, 10) + "," + R(Coin, 7))}),
              Levels(10, 1));
    ScriptedGenerator& script = Script();
    script.script = {PayingOrder(40), PayingOrder(30)};

    std::optional<std::vector<ExperimentData>> results;
    ASSERT_TRUE(driver().StartAnalysis({Experiment(1, {"PebbleSpawner1"}), Experiment(2, {"PebbleSpawner1"})},
                                       [&](std::vector<ExperimentData>& r) { results = r; }));
    EXPECT_EQ(driver().CurrentQuestId(), "coins_a");
    // The first experiment leaves 20 coins, which pay the second experiment's quest at once.
    ASSERT_TRUE(t.RunUntil([&] { return results.has_value(); }, 1000));
    EXPECT_EQ(driver().CurrentCoins(), 0);
    EXPECT_EQ(Errors(), Strings{}) << t.log().Dump();

    const ExperimentData& first = (*results)[0];
    ASSERT_EQ(Types(first), (std::vector<OrderType>{OrderType::Merge, OrderType::Merge, OrderType::Meta}));
    EXPECT_EQ(first.CompletedOrders[0].EarnedCoins, 40);
    EXPECT_EQ(first.CompletedOrders[1].EarnedCoins, 30);
    EXPECT_EQ(first.CompletedOrders[0].CompletionLevel, 1);
    const int32_t ordersEnergy = first.CompletedOrders[0].SpendedEnergy + first.CompletedOrders[1].SpendedEnergy;
    EXPECT_GE(ordersEnergy, 2);  // at least a tap for each item
    // The quest costs the energy of the orders that earned its coins; its reward stays its own.
    EXPECT_EQ(first.CompletedOrders[2].SpendedEnergy, ordersEnergy);
    EXPECT_EQ(first.CompletedOrders[2].EarnedCoins, 5);
    EXPECT_EQ(first.CompletedOrders[2].CompletionLevel, 0);
    EXPECT_EQ(first.CoinsReceived, 70);
    EXPECT_EQ(first.EnergySpendedForMergeOrders, ordersEnergy);
    EXPECT_EQ(first.EnergySpendedForMetaOrders, ordersEnergy);
    EXPECT_EQ(first.CommonOrdersCompletionByDifficulty[0], 2);
    EXPECT_FLOAT_EQ(first.AverageCoinsForCommonOrderByDifficulty[0], 35.f);
    EXPECT_EQ(first.OrdersRequirements.GetValueOrDefault("PebbleElement1", 0), 2);
    // Generation records: the orders 0 and 1, then the quest.
    ASSERT_TRUE(first.CompletedOrders[2].Info.has_value());
    EXPECT_EQ(first.CompletedOrders[2].Info->GenerationIndex, 2);

    const ExperimentData& second = (*results)[1];
    ASSERT_EQ(Types(second), std::vector<OrderType>{OrderType::Meta});
    EXPECT_EQ(second.CompletedOrders[0].SpendedEnergy, 0);
    EXPECT_EQ(second.CompletedOrders[0].EarnedCoins, 7);
    EXPECT_EQ(second.CoinsReceived, 0);
    EXPECT_EQ(second.EnergySpendedForMetaOrders, 0);
    EXPECT_TRUE(std::isnan(second.AverageEnergyForMergeOrder));
    EXPECT_FLOAT_EQ(second.AverageEnergyForMetaOrder, 0.f);
    EXPECT_EQ(second.AverageEnergyForCommonOrderByDifficulty, (std::array<float, 4>{0.f, 0.f, 0.f, 0.f}));
}

TEST_F(AnalyserDriver, OrdersOfNoWeightAreChosenInListOrderAndJoinNoDifficultyGroup) {
    // Two open orders of no difficulty: the total weight is 0, and the first one is taken.
    Configure(Quests({"skipped", "coins_a"}, {Quest("skipped", R(Coin, 1), R(Exp, 10)),
                                              Quest("coins_a", R(Coin, 50), R(Exp, 10))}),
              Levels(10, 2));
    ScriptedGenerator& script = Script();
    script.script = {PayingOrder(60, "AcornElement", 1, TOrderDifficult::None),
                     PayingOrder(10, "AcornElement", 2, TOrderDifficult::None)};
    std::optional<std::vector<ExperimentData>> results = Run({Experiment(1, {"AcornSpawner1"})});
    ASSERT_TRUE(results.has_value());
    const ExperimentData& e = (*results)[0];
    ASSERT_EQ(Types(e), (std::vector<OrderType>{OrderType::Merge, OrderType::Meta}));
    ASSERT_TRUE(e.CompletedOrders[0].Info.has_value());
    EXPECT_EQ(e.CompletedOrders[0].Info->GenerationIndex, 0);
    EXPECT_EQ(e.CompletedOrders[0].EarnedCoins, 60);
    EXPECT_EQ(e.CompletedOrders[0].Difficulty, TOrderDifficult::None);
    EXPECT_EQ(e.CommonOrdersCompletionByDifficulty, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(e.AverageEnergyForMergeOrder, static_cast<float>(e.CompletedOrders[0].SpendedEnergy));
    EXPECT_EQ(driver().CurrentCoins(), 10);
    EXPECT_EQ(Errors(), Strings{}) << t.log().Dump();
}

TEST_F(AnalyserDriver, AnItemQuestTakesOneItemPerEntryAndTheFirstQuestIsNeverPlayed) {
    // The level's experience is reached after one quest: exactly one quest is played, the second
    // in configuration order. It asks for 3 pebbles and 2 acorns and takes one of each. Its
    // reward of a gem names no merge template.
    Configure(Quests({"items_skipped", "items_a", "items_b"},
                     {Quest("items_skipped", R(Item, 1, "AcornElement1"), R(Exp, 10)),
                      Quest("items_a", R(Item, 3, "PebbleElement1") + "," + R(Item, 2, "AcornElement1"),
                            R(Exp, 10) + "," + R(Gem, 2, "Ruby5")),
                      Quest("items_b", R(Item, 1, "AcornElement2"), R(Exp, 10))}),
              Levels(10, 1));
    Script();  // no merge orders are needed

    std::optional<std::vector<ExperimentData>> results;
    ASSERT_TRUE(driver().StartAnalysis({Experiment(1, {"PebbleSpawner1", "AcornSpawner1"})},
                                       [&](std::vector<ExperimentData>& r) { results = r; }));
    // One frame per entry.
    t.StepFrames(1);
    EXPECT_FALSE(results.has_value());
    ASSERT_TRUE(t.RunUntil([&] { return results.has_value(); }, 100));

    const ExperimentData& e = (*results)[0];
    ASSERT_EQ(Types(e), std::vector<OrderType>{OrderType::Meta});
    EXPECT_EQ(e.OrdersRequirements.Count(), 2);
    EXPECT_EQ(e.OrdersRequirements.GetValueOrDefault("PebbleElement1", 0), 1);
    EXPECT_EQ(e.OrdersRequirements.GetValueOrDefault("AcornElement1", 0), 1);
    // Two items of the first grade cost at least two taps.
    EXPECT_GE(e.CompletedOrders[0].SpendedEnergy, 2);
    EXPECT_EQ(e.EnergySpendedForMetaOrders, e.CompletedOrders[0].SpendedEnergy);
    EXPECT_EQ(e.MedianEnergyForMetaOrder, e.CompletedOrders[0].SpendedEnergy);
    EXPECT_EQ(Errors(),
              (Strings{"Quest reward contains item Ruby5", "Reward Ruby5 names no merge template; it is skipped"}));
    EXPECT_EQ(driver().CurrentQuestId(), "items_a");
}

TEST_F(AnalyserDriver, AnItemThatCannotBeMadeIsLoggedAndTheQuestStillCompletes) {
    // No spawner on the field drops pebbles and none can be made: each entry asking for them is
    // logged with the quest's id, and the quest completes all the same, with its experience.
    Configure(Quests({"skipped", "items_a", "items_b"},
                     {Quest("skipped", R(Item, 1, "AcornElement1"), R(Exp, 10)),
                      Quest("items_a", R(Item, 2, "PebbleElement1") + "," + R(Item, 1, "AcornElement1"), R(Exp, 10)),
                      Quest("items_b", R(Item, 1, "AcornElement1"), R(Exp, 10))}),
              Levels(10, 1));
    Script();

    std::optional<std::vector<ExperimentData>> results;
    ASSERT_TRUE(driver().StartAnalysis({Experiment(1, {"AcornSpawner1"}), Experiment(1, {"AcornSpawner1"})},
                                       [&](std::vector<ExperimentData>& r) { results = r; }));
    ASSERT_TRUE(t.RunUntil([&] { return results.has_value(); }, 100));

    const ExperimentData& first = (*results)[0];
    ASSERT_EQ(Types(first), std::vector<OrderType>{OrderType::Meta});
    EXPECT_EQ(first.OrdersRequirements.Count(), 1);
    EXPECT_EQ(first.OrdersRequirements.GetValueOrDefault("AcornElement1", 0), 1);
    EXPECT_EQ(Errors(), (Strings{"Not found spawner which can create PebbleElement", "Failed to create PebbleElement1",
                                 "Empty item! items_a"}))
        << t.log().Dump();
    // The quest after it is played by the next experiment.
    ASSERT_EQ(Types((*results)[1]), std::vector<OrderType>{OrderType::Meta});
    EXPECT_EQ((*results)[1].OrdersRequirements.GetValueOrDefault("AcornElement1", 0), 1);
}

TEST_F(AnalyserDriver, AnExperimentThatCannotGoOnEndsWithTheStatisticsOfWhatWasPlayed) {
    struct Case {
        const char* name;
        std::optional<OrderData> endless;  // none: the generator makes no orders
        size_t mergeOrders;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"orders paying nothing", PayingOrder(0, "AcornElement"), 100,
         "Coin quest coins_a earned no coins in 100 merge orders in a row; the experiment ends!"},
        {"no orders at all", std::nullopt, 0, "Failed to choose order to execute!"},
    };
    Configure(Quests({"skipped", "coins_a"}, {Quest("skipped", R(Coin, 1), R(Exp, 10)),
                                              Quest("coins_a", R(Coin, 50), R(Exp, 10))}),
              Levels(10, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedGenerator& script = Script();
        script.endless = c.endless;
        t.log().Clear();
        // Two experiments: the second one is still played after the first one ended early.
        std::optional<std::vector<ExperimentData>> results =
            Run({Experiment(1, {"AcornSpawner1"}), Experiment(2, {"AcornSpawner1"})});
        ASSERT_TRUE(results.has_value());
        const ExperimentData& e = (*results)[0];
        EXPECT_EQ(e.CompletedOrders.size(), c.mergeOrders);
        EXPECT_EQ(e.CommonOrdersCompletionByDifficulty[0], static_cast<int32_t>(c.mergeOrders));
        EXPECT_EQ(e.CoinsReceived, 0);
        EXPECT_TRUE(std::isnan(e.AverageEnergyForMetaOrder));
        EXPECT_EQ(std::isnan(e.AverageEnergyForMergeOrder), c.mergeOrders == 0);
        EXPECT_EQ(e.OrdersRequirements.GetValueOrDefault("AcornElement1", 0), static_cast<int32_t>(c.mergeOrders));
        // The only quest was taken; the next experiment finds none left.
        EXPECT_TRUE((*results)[1].CompletedOrders.empty());
        EXPECT_EQ(Errors(), (Strings{c.error, "All 2 quests completed, but player level is still 2!"}));
    }
}

TEST_F(AnalyserDriver, AQuestAskingBeyondWhatARunCanPlayEndsItsExperimentAtOnce) {
    // Played as asked, coins in the millions would take millions of frames, and coins beyond the
    // integers would wrap and complete the quest for nothing. An item quest takes one item per
    // entry, so its amounts are no limit.
    struct Case {
        const char* name;
        std::string condition;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"coins in the millions", R(Coin, "5000000"),
         "Quest big asks for 5000000 coins, beyond the 100000 a run can play; the experiment ends!"},
        {"coins beyond the integers", R(Coin, "3000000000"),
         "Quest big asks for 3000000000 coins, beyond the 100000 a run can play; the experiment ends!"},
        {"coins far below zero", R(Coin, "-1e12"),
         "Quest big asks for -1000000000000 coins, beyond the 100000 a run can play; the experiment ends!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(Quests({"skipped", "big", "after"}, {Quest("skipped", R(Coin, 1), R(Exp, 10)),
                                                       Quest("big", c.condition, R(Exp, 10)),
                                                       Quest("after", R(Item, 1, "PebbleElement1"), R(Exp, 10))}),
                  Levels(10, 1));
        Script().endless = PayingOrder(10);
        t.log().Clear();
        std::optional<std::vector<ExperimentData>> results;
        ASSERT_TRUE(driver().StartAnalysis({Experiment(1, {"PebbleSpawner1", "AcornSpawner1"}),
                                            Experiment(1, {"PebbleSpawner1", "AcornSpawner1"})},
                                           [&](std::vector<ExperimentData>& r) { results = r; }));
        ASSERT_TRUE(t.RunUntil([&] { return results.has_value(); }, 100)) << t.log().Dump();
        // Nothing of the quest was played, nor paid; the next experiment takes the quest after it.
        EXPECT_TRUE((*results)[0].CompletedOrders.empty());
        EXPECT_EQ((*results)[0].OrdersRequirements.Count(), 0);
        EXPECT_EQ(driver().CurrentCoins(), 0);
        ASSERT_EQ(Types((*results)[1]), std::vector<OrderType>{OrderType::Meta});
        EXPECT_EQ((*results)[1].OrdersRequirements.GetValueOrDefault("PebbleElement1", 0), 1);
        EXPECT_EQ(Errors(), Strings{c.error});
    }
}

TEST_F(AnalyserDriver, ARunThatCannotStartIsRefused) {
    game::ConfigurableRoot& root = *scene.root;
    const platform::Ref<game::QuestsDataConfig> quests = root.QuestsDataConfig;
    const platform::Ref<game::RemoteConfigs> remote = root.RemoteConfigs;
    // The sample configuration holds the player levels first, then the order table.
    auto without = [&](size_t index) {
        auto copy = platform::MakeRef<game::RemoteConfigs>(*remote);
        copy->configs.erase(copy->configs.begin() + static_cast<std::ptrdiff_t>(index));
        return copy;
    };
    struct Case {
        const char* name;
        std::vector<ExperimentData> data;
        platform::Ref<game::QuestsDataConfig> quests;
        platform::Ref<game::RemoteConfigs> remote;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no experiments", {}, quests, remote, "The analysis is refused: no experiments"},
        {"no quests", {Experiment(1, {})}, nullptr, remote, "The analysis is refused: the configuration has no quests"},
        {"no player levels", {Experiment(1, {})}, quests, without(0),
         "The analysis is refused: the configuration has no player-level table"},
        {"no order table", {Experiment(1, {})}, quests, without(1),
         "The analysis is refused: the configuration has no order-generation table"},
        {"a level without an entry", {Experiment(1, {}), Experiment(99, {})}, quests, remote,
         "The analysis is refused: player level 99 has no entry in the player-level table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.QuestsDataConfig = c.quests;
        root.RemoteConfigs = c.remote;
        t.log().Clear();
        bool called = false;
        EXPECT_FALSE(driver().StartAnalysis(c.data, [&](std::vector<ExperimentData>&) { called = true; }));
        EXPECT_FALSE(driver().IsRunning());
        t.StepFrames(3);
        EXPECT_FALSE(called);
        EXPECT_EQ(t.log().Texts(LogType::Error), Strings{c.error});
    }

    // A run going on refuses another, and still ends with its own callback.
    root.QuestsDataConfig = quests;
    root.RemoteConfigs = remote;
    int calls = 0;
    ASSERT_TRUE(driver().StartAnalysis({Experiment(1, {"AcornSpawner1"})}, [&](std::vector<ExperimentData>&) { ++calls; }));
    t.log().Clear();
    EXPECT_FALSE(driver().StartAnalysis({Experiment(1, {"AcornSpawner1"})}, [&](std::vector<ExperimentData>&) { calls += 10; }));
    EXPECT_EQ(t.log().Texts(LogType::Error), Strings{"The analysis is refused: a run is going on"});
    ASSERT_TRUE(t.RunUntil([&] { return calls > 0; }, 100000));
    t.StepFrames(3);
    EXPECT_EQ(calls, 1);
}

// The end state of a run in figures: per experiment its counters, the completions' energy and
// coins, and the consumed items.
std::string Figures(const std::vector<ExperimentData>& results) {
    std::ostringstream s;
    for (const ExperimentData& e : results) {
        s << "L" << e.Level << " n" << e.CompletedOrders.size() << " meta" << e.EnergySpendedForMetaOrders << " merge"
          << e.EnergySpendedForMergeOrders << " coins" << e.CoinsReceived << " by";
        for (int32_t n : e.CommonOrdersCompletionByDifficulty) s << "," << n;
        s << " unmet" << e.OrdersWithUnmetLaborConditionsCount << " chains" << e.GeneratedLaborChainsCount << " [";
        for (const OrderCompletionData& c : e.CompletedOrders)
            s << static_cast<int>(c.OrderType) << ":" << c.SpendedEnergy << ":" << c.EarnedCoins << " ";
        s << "] {";
        for (const auto& entry : e.OrdersRequirements) s << entry.Key << "=" << entry.Value << " ";
        s << "}\n";
    }
    return s.str();
}

TEST_F(AnalyserDriver, TheSampleTableRepeatsFromItsSeedAndASecondRunStartsAgain) {
    ASSERT_TRUE(scene.table->SetTableText(platform::File::ReadAllText(SourcePath("content/analyser/experiments.tsv"))));
    const std::vector<ExperimentData> table = scene.table->GetData();
    ASSERT_EQ(table.size(), 4u);

    std::optional<std::vector<ExperimentData>> first = Run(table);
    ASSERT_TRUE(first.has_value());
    const std::string figures = Figures(*first);
    // Seed 1 on the sample configuration: the first quest in configuration order is never
    // played; the second (items_1) is the first one, and the third level's two quests are paid
    // from what the field and the purse hold.
    EXPECT_EQ(figures,
              "L1 n3 meta9 merge8 coins80 by,1,0,0,0 unmet0 chains1 [28:1:5 1:8:80 28:8:0 ] "
              "{PebbleElement1=1 AcornElement4=1 }\n"
              "L2 n3 meta14 merge12 coins120 by,1,0,0,0 unmet2 chains0 [28:2:0 1:12:120 28:12:0 ] "
              "{AcornElement2=1 AcornElement3=1 AcornElement4=1 }\n"
              "L3 n2 meta5 merge0 coins0 by,0,0,0,0 unmet0 chains0 [28:5:0 28:0:0 ] "
              "{AcornElement3=1 AcornElement2=1 }\n"
              "L4 n1 meta12 merge0 coins0 by,0,0,0,0 unmet0 chains0 [28:12:0 ] "
              "{AcornElement4=1 }\n")
        << figures;

    Seed();
    std::optional<std::vector<ExperimentData>> second = Run(table);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(Figures(*second), figures);

    // The next run started from a run's callback, as a chain of iterations does.
    Seed();
    std::optional<std::vector<ExperimentData>> chained;
    bool started = false;
    ASSERT_TRUE(driver().StartAnalysis(table, [&](std::vector<ExperimentData>& results) {
        EXPECT_EQ(Figures(results), figures);
        Seed();
        started = driver().StartAnalysis(table, [&](std::vector<ExperimentData>& r) { chained = r; });
    }));
    ASSERT_TRUE(t.RunUntil([&] { return chained.has_value(); }, 200000));
    EXPECT_TRUE(started);
    EXPECT_EQ(Figures(*chained), figures);
}

}  // namespace
