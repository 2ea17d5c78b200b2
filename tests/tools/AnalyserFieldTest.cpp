// The orders analyser's simulated merge field and spawner simulators over the analyser's sample
// chains (a permanent acorn spawner, a charged pebble spawner) and two chains of the test's own:
// a spawner that never drops the first item it lists, and a chain whose spawner is made from
// its own items. Every run starts from seed 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "content/analyser/SampleAnalyserTemplates.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleParts.h"
#include "content/merge/SampleSpawners.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "testkit/BoardRegistry.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/SpawnerSimulator.h"

namespace analyser_test {
namespace {

using game::analyser::MergeFieldSimulation;
using game::analyser::SpawnerSimulator;
using platform::GameObject;
using platform::Handle;
namespace samples = game::samples;

const std::string Acorn1 = "AcornElement1";
const std::string Acorn2 = "AcornElement2";
const std::string Acorn3 = "AcornElement3";
const std::string Acorn4 = "AcornElement4";
const std::string AcornSpawner1 = "AcornSpawner1";
const std::string AcornSpawner2 = "AcornSpawner2";
const std::string Pebble1 = "PebbleElement1";
const std::string Pebble2 = "PebbleElement2";
const std::string PebbleSpawner1 = "PebbleSpawner1";

// The test's own chains. "NutSpawner" lists first nuts through its second grade but at grade 1
// drops only second ones. "FigSpawner" drops second figs; two top figs make "FigTreeSpawner",
// which drops first figs: making a first fig needs a fig tree, which needs first figs.
constexpr std::string_view NutName = "NutElement";
constexpr std::string_view NutSpawnerName = "NutSpawner";
constexpr std::string_view FigName = "FigElement";
constexpr std::string_view FigSpawnerName = "FigSpawner";
constexpr std::string_view FigTreeSpawnerName = "FigTreeSpawner";
// "PlumSpawner" refills at once and is downgradable: used up at grade 1, it becomes a top plum.
constexpr std::string_view PlumName = "PlumElement";
constexpr std::string_view PlumSpawnerName = "PlumSpawner";
// Two top walnuts make "HazelSpawner", used up after one drop, which lists first hazelnuts but
// drops only second ones at its first grade.
constexpr std::string_view WalnutName = "WalnutElement";
constexpr std::string_view WalnutSpawnerName = "WalnutSpawner";
constexpr std::string_view HazelName = "HazelElement";
constexpr std::string_view HazelSpawnerName = "HazelSpawner";

game::ElementProbabilityData Drop(std::string_view name, int grade) { return game::samples::Drop(name, grade, 1); }

game::SpawnData PermanentGrade(std::vector<game::ElementProbabilityData> drops) {
    game::SpawnData data;
    data.StartDropsCount = 5;
    data.MaxDropsCount = 5;
    data.RestoreDropsCountForSpeedup = 5;
    data.RefreshSeconds = 60;
    data.Probability = std::move(drops);
    return data;
}

class AnalyserField : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        platform::RuntimeConfig config;
        config.targetFrameRate = 60;
        runtime.emplace(config);
        registry = testkit::MakeBoardRegistry();
        pool = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
        registry->Content = pool;
        samples::AddSampleMergeTemplates(*pool);
        samples::AddSampleAnalyserTemplates(*pool);
        AddElement(NutName, 2);
        AddSpawner(NutSpawnerName, {PermanentGrade({Drop(NutName, 2)}), PermanentGrade({Drop(NutName, 1)})});
        AddElement(FigName, 2);
        AddSpawner(FigSpawnerName, {PermanentGrade({Drop(FigName, 2)})});
        AddSpawner(FigTreeSpawnerName, {PermanentGrade({Drop(FigName, 1)})});
        AddElement(PlumName, 3);
        game::SpawnData plum;
        plum.StartDropsCount = 1;
        plum.MaxDropsCount = 1;
        plum.IsDowngradable = true;
        plum.Probability = std::vector<game::ElementProbabilityData>{Drop(PlumName, 1)};
        AddSpawner(PlumSpawnerName, {plum});
        AddElement(WalnutName, 2);
        AddSpawner(WalnutSpawnerName, {PermanentGrade({Drop(WalnutName, 1)})});
        AddElement(HazelName, 2);
        game::SpawnData hazel;
        hazel.StartDropsCount = 1;
        hazel.MaxDropsCount = 1;
        hazel.ChargesCount = 1;
        hazel.Probability = std::vector<game::ElementProbabilityData>{Drop(HazelName, 2)};
        game::SpawnData hazelTop = hazel;
        hazelTop.Probability = std::vector<game::ElementProbabilityData>{Drop(HazelName, 1)};
        AddSpawner(HazelSpawnerName, {hazel, hazelTop});
        pool->RefreshContents();
        auto* rule = pool->GetPrefab<game::MergeDragRule>(samples::MergeRuleName);
        AddMerge(*rule, WalnutName, HazelSpawnerName);
        game::MergeData figsIntoTree;
        figsIntoTree.First = pool->GetPrefab<game::AMergeContent>(FigName);
        figsIntoTree.Second = figsIntoTree.First;
        figsIntoTree.Result = pool->GetPrefab<game::AMergeContent>(FigTreeSpawnerName);
        rule->Merges.push_back(figsIntoTree);
        game::ConsequentRandom::Init(1);
    }
    void TearDown() override {
        field.reset();
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }

    void AddMerge(game::MergeDragRule& rule, std::string_view pair, std::string_view result) {
        game::MergeData merge;
        merge.First = pool->GetPrefab<game::AMergeContent>(pair);
        merge.Second = merge.First;
        merge.Result = pool->GetPrefab<game::AMergeContent>(result);
        rule.Merges.push_back(merge);
    }
    void AddElement(std::string_view name, int grades) {
        game::SimpleElement* element = nullptr;
        game::MergeContentConfiguration* config = nullptr;
        samples::BuildMergeContent(name, grades, element, config);
        pool->Items.push_back({element, "Tests"});
    }
    void AddSpawner(std::string_view name, std::vector<game::SpawnData> grades) {
        game::SimpleSpawner* spawner = nullptr;
        game::SpawnerConfiguration* config = nullptr;
        samples::BuildMergeContent(name, static_cast<int>(grades.size()), spawner, config);
        config->_data = std::move(grades);
        pool->Items.push_back({spawner, "Tests"});
    }

    MergeFieldSimulation& Field(const std::vector<std::string>& spawners) {
        field.emplace(registry, spawners);
        return *field;
    }
    SpawnerSimulator& Simulator(size_t index = 0) { return *field->Simulators().at(index); }

    std::optional<platform::Runtime> runtime;
    Handle<game::RunTime> registry;
    Handle<game::ContentPool> pool;
    std::optional<MergeFieldSimulation> field;
};

// Production on the acorn chain, whose first grade drops with chance 1: an item of grade g takes
// 2^(g-1) taps, through a speed-up after every third tap.
TEST_F(AnalyserField, ProductionTakesTheTapsOfItsMerges) {
    struct Case {
        const std::string& id;
        int taps;
    };
    for (const Case& c : {Case{Acorn1, 1}, Case{Acorn3, 4}, Case{Acorn4, 8}}) {
        SCOPED_TRACE(c.id);
        MergeFieldSimulation& simulation = Field({AcornSpawner1});
        game::AMergeContent* item = simulation.GetItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name() + std::to_string(item->Layer()), c.id);
        EXPECT_EQ(simulation.GetSpendedEnergyAndResetCounters(), c.taps);
        EXPECT_EQ(simulation.StockCount(c.id), 0) << "the item is taken out of the stock";
        EXPECT_EQ(simulation.StockCount(Acorn1), 0) << "every drop went into the merges";
    }
}

TEST_F(AnalyserField, VirtualItemsServeGetItemButNotProduction) {
    MergeFieldSimulation& simulation = Field({AcornSpawner1});
    simulation.AddVirtualItem(Acorn1);
    EXPECT_NE(simulation.GetItem(Acorn1), nullptr);
    EXPECT_EQ(simulation.GetSpendedEnergyAndResetCounters(), 0) << "no tap for a virtual item";
    EXPECT_EQ(simulation.VirtualCount(Acorn1), 0);

    simulation.AddVirtualItem(Acorn1);
    EXPECT_NE(simulation.GetItem(Acorn3), nullptr);
    EXPECT_EQ(simulation.GetSpendedEnergyAndResetCounters(), 4) << "production taps for every first acorn";
    EXPECT_EQ(simulation.VirtualCount(Acorn1), 1);
}

TEST_F(AnalyserField, GetItemTakesTheLatestItemOfTheId) {
    MergeFieldSimulation& simulation = Field({});
    game::AMergeContent* first = simulation.AddNewItem(samples::AcornName, 2);
    game::AMergeContent* second = simulation.AddNewItem(samples::AcornName, 2);
    ASSERT_NE(first, second);
    EXPECT_EQ(simulation.GetItem(Acorn2), second);
    EXPECT_EQ(simulation.GetItem(Acorn2), first);
}

// Items leave the stock when destroyed other than by collecting; a destroyed item the stock does
// not hold is reported and changes nothing.
TEST_F(AnalyserField, StockKeepingReportsWhatItCannotRemove) {
    MergeFieldSimulation& simulation = Field({AcornSpawner1});
    game::AMergeContent* kept = simulation.AddNewItem(samples::AcornName, 2);
    game::AMergeContent* taken = simulation.AddNewItem(samples::AcornName, 2);
    ASSERT_EQ(simulation.GetItem(Acorn2), taken);
    auto* stray = pool->Emit<game::AMergeContent>(pool->GetPrefab<game::AMergeContent>(samples::PebbleName),
                                                  false, true);
    stray->set_Layer(1);
    struct Case {
        game::AMergeContent* item;
        const char* error;
        int acornsLeft;
    };
    for (const Case& c :
         {Case{taken, "Not removed!", 1}, Case{stray, "Can't remove not existing PebbleElement1!", 1},
          Case{kept, nullptr, 0}}) {
        platform::LogCapture log;
        c.item->DestroyImmediately(game::HitReason::Merge);
        if (c.error)
            EXPECT_TRUE(log.Contains(platform::LogType::Error, c.error)) << log.Dump();
        else
            EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
        EXPECT_EQ(simulation.StockCount(Acorn2), c.acornsLeft);
    }
}

// A permanent spawner with 3 drops: the tap that takes the last drop counts a recharge with its
// refresh seconds, and the speed-up refills it so that tapping goes on.
TEST_F(AnalyserField, ThePermanentSpawnersLastDropCountsARechargeAndRefills) {
    Field({AcornSpawner1});
    SpawnerSimulator& simulator = Simulator();
    struct Tap {
        int recharges;
        int seconds;
        int dropsLeft;
    };
    const Tap taps[] = {{0, 0, 2}, {0, 0, 1}, {1, 7200, 3}, {1, 7200, 2}, {1, 7200, 1}, {2, 14400, 3}};
    for (size_t i = 0; i < std::size(taps); ++i) {
        SCOPED_TRACE("tap " + std::to_string(i + 1));
        std::string dropped;
        EXPECT_NE(simulator.CreateNewItem(Acorn1, dropped), nullptr);
        EXPECT_EQ(dropped, Acorn1);
        EXPECT_EQ(simulator.GetRecharges(), taps[i].recharges);
        EXPECT_EQ(simulator.GetRechargeTime(), taps[i].seconds);
        EXPECT_EQ(simulator.Spawner->GetLeftDropCount(), taps[i].dropsLeft);
    }
    EXPECT_EQ(simulator.GetSpendedEnergyAndResetCounter(), 6);
    EXPECT_EQ(simulator.GetSpendedEnergyAndResetCounter(), 0);
}

// Two charges of two drops: the fourth tap spends the last charge, the spawner leaves the field
// and the tapping ends without the wanted item.
TEST_F(AnalyserField, AChargedSpawnerThatRunsOutEndsWithNone) {
    MergeFieldSimulation& simulation = Field({PebbleSpawner1});
    SpawnerSimulator& simulator = Simulator();
    std::string dropped;
    EXPECT_EQ(simulator.CreateNewItem(Pebble2, dropped), nullptr);
    EXPECT_TRUE(simulator.IsKilled());
    EXPECT_EQ(dropped, Pebble1);
    EXPECT_EQ(simulation.VirtualCount(Pebble1), 4) << "one virtual pebble per tap";
    EXPECT_TRUE(simulation.Simulators().empty());
    EXPECT_EQ(simulation.StockCount(PebbleSpawner1), 0);
    // One recharge counted on the first charge's last drop, one more for the run-out removal.
    EXPECT_EQ(simulation.GetRechargeMap().GetValueOrDefault(PebbleSpawner1, -1), 2);
}

TEST_F(AnalyserField, OtherDropsRaiseVirtualCounts) {
    MergeFieldSimulation& simulation = Field({AcornSpawner2});
    for (int i = 0; i < 5; ++i) ASSERT_NE(simulation.GetItem(Acorn1), nullptr);
    const int taps = simulation.GetSpendedEnergyAndResetCounters();
    EXPECT_GT(taps, 5) << "seed 1 drops some second acorns on the way";
    EXPECT_EQ(simulation.VirtualCount(Acorn2), taps - 5);
    EXPECT_EQ(simulation.VirtualCount(Acorn1), 0);
}

// Ids of every length, some alike but for one character anywhere, more of them than a spawner
// drops, counted in turn; a restart starts the counts over and they count afresh.
TEST_F(AnalyserField, VirtualCountsKeepAlikeIdsApartAndStartOverWithARestart) {
    const std::vector<std::string> ids = {"A1",
                                          "A2",
                                          "Nut12345",
                                          "Nut12346",
                                          Acorn1,
                                          Acorn2,
                                          "AcornElenent1",
                                          "LongLongElement10",
                                          "LongLongElemenT10",
                                          "XongLongElement10",
                                          "AVeryLongElementNameIndeed1",
                                          "AVeryLongElementNameIndeeD1"};
    MergeFieldSimulation& simulation = Field({AcornSpawner1});
    for (size_t round = 0; round < ids.size(); ++round)
        for (size_t i = round; i < ids.size(); ++i) simulation.AddVirtualItem(ids[i]);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(simulation.VirtualCount(ids[i]), static_cast<int>(i + 1)) << ids[i];
    EXPECT_EQ(simulation.VirtualCounts().Count(), static_cast<int>(ids.size()));
    simulation.AddVirtualItem(Acorn2);
    EXPECT_EQ(simulation.VirtualCount(Acorn2), 7);

    simulation.Restart({AcornSpawner1});
    EXPECT_EQ(simulation.VirtualCounts().Count(), 0);
    for (const std::string& id : {Acorn2, ids[0], Acorn2}) simulation.AddVirtualItem(id);
    EXPECT_EQ(simulation.VirtualCount(Acorn2), 2);
    EXPECT_EQ(simulation.VirtualCount(ids[0]), 1);
    EXPECT_EQ(simulation.VirtualCounts().Count(), 2);
}

TEST_F(AnalyserField, ProductsListIdsAtEveryGradeOfTheTemplate) {
    Field({AcornSpawner1, PebbleSpawner1});
    EXPECT_EQ(Simulator(0).ProductsIds(), (std::vector<std::string>{Acorn1, Acorn2}));
    EXPECT_EQ(Simulator(0).Id(), AcornSpawner1);
    EXPECT_EQ(Simulator(1).ProductsIds(), (std::vector<std::string>{Pebble1}));
    EXPECT_TRUE(Simulator(0).CanSpawn(Acorn2));
    EXPECT_FALSE(Simulator(0).CanSpawn(Acorn3));
}

TEST_F(AnalyserField, UpdateSpawnersKeepsANonPermanentSpawnerWithItsCounters) {
    MergeFieldSimulation& simulation = Field({AcornSpawner1, PebbleSpawner1});
    ASSERT_NE(simulation.GetItem(Pebble1), nullptr);
    ASSERT_NE(simulation.GetItem(Acorn1), nullptr);
    SpawnerSimulator* pebble = &Simulator(1);

    simulation.UpdateSpawners({AcornSpawner2});
    ASSERT_EQ(simulation.Simulators().size(), 2u);
    EXPECT_EQ(&Simulator(0), pebble);
    EXPECT_EQ(Simulator(1).Id(), AcornSpawner2);
    EXPECT_EQ(simulation.GetSpendedEnergyAndResetCounters(), 1) << "the pebble tap stays, the acorn tap left";
    EXPECT_EQ(simulation.StockCount(AcornSpawner1), 0);
    EXPECT_EQ(simulation.StockCount(PebbleSpawner1), 1);
    EXPECT_FALSE(simulation.GetRechargeMap().ContainsKey(AcornSpawner1)) << "the counting maps start afresh";
}

TEST_F(AnalyserField, ARunOutRemovalCountsOneMoreRecharge) {
    struct Case {
        game::HitReason reason;
        int recharges;
        int seconds;
    };
    for (const Case& c : {Case{game::HitReason::RunOut, 1, 7200}, Case{game::HitReason::Merge, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        MergeFieldSimulation& simulation = Field({AcornSpawner1});
        ASSERT_NE(simulation.GetItem(Acorn1), nullptr);
        Simulator().Spawner->DestroyImmediately(c.reason);
        EXPECT_TRUE(simulation.Simulators().empty());
        EXPECT_EQ(simulation.GetRechargeMap().GetValueOrDefault(AcornSpawner1, -1), c.recharges);
        EXPECT_EQ(simulation.GetRechargeTimeMap().GetValueOrDefault(AcornSpawner1, -1), c.seconds);
    }
}

TEST_F(AnalyserField, CurrentMapAndConsumedItems) {
    EXPECT_FALSE(Field({}).GetCurrentMap().has_value()) << "an empty stock gives no map at all";

    MergeFieldSimulation& simulation = Field({AcornSpawner1});
    game::AMergeContent* item = simulation.GetItem(Acorn2);
    ASSERT_NE(item, nullptr);
    simulation.ConsumeItem(item);
    std::optional<MergeFieldSimulation::CountMap> map = simulation.GetCurrentMap();
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->GetValueOrDefault(AcornSpawner1, -1), 1);
    EXPECT_EQ(simulation.GetConsumedItems().GetValueOrDefault(Acorn2, -1), 1);
}

// The sample berry spawner's third grade has one drop and one charge, then mutates: the tap's
// drop is replaced by the mutation's shell and the spawner leaves the field.
TEST_F(AnalyserField, AUsedUpSpawnerDropsItsMutation) {
    MergeFieldSimulation& simulation = Field({std::string(samples::BerrySpawnerName) + "3"});
    SpawnerSimulator& simulator = Simulator();
    platform::LogCapture log;
    std::string dropped;
    game::AMergeContent* shell = simulator.CreateNewItem("ShellElement2", dropped);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(dropped, "ShellElement2");
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Spawned From mutation: ShellElement2")) << log.Dump();
    EXPECT_TRUE(simulator.IsKilled());
    EXPECT_TRUE(simulation.Simulators().empty());
    // The spawner leaves inside the tap, before the tap's own recharge is counted: only the
    // run-out's one reaches the map.
    EXPECT_EQ(simulation.GetRechargeMap().GetValueOrDefault("BerrySpawner3", -1), 1);
}

TEST_F(AnalyserField, AUsedUpDowngradableSpawnerBecomesItsTopElement) {
    MergeFieldSimulation& simulation = Field({std::string(PlumSpawnerName) + "1"});
    EXPECT_NE(simulation.GetItem("PlumElement1"), nullptr);
    EXPECT_TRUE(simulation.Simulators().empty());
    EXPECT_EQ(simulation.StockCount("PlumElement3"), 1);
    EXPECT_EQ(simulation.StockCount("PlumSpawner1"), 0);
}

// A first nut is listed by the spawner but never dropped at its grade: the tapping stops at
// the cap with an error naming the item and the cap, and neither it nor the second nut merged
// from it is made (the merge does not ask again).
TEST_F(AnalyserField, ASpawnerThatNeverDropsTheWantedIdStopsAtTheTapCap) {
    for (const std::string wanted : {"NutElement1", "NutElement2"}) {
        SCOPED_TRACE(wanted);
        MergeFieldSimulation& simulation = Field({std::string(NutSpawnerName) + "1"});
        platform::LogCapture log;
        EXPECT_EQ(simulation.GetItem(wanted), nullptr);
        EXPECT_EQ(simulation.GetSpendedEnergyAndResetCounters(), SpawnerSimulator::MaxTapsPerItem);
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "NutElement1 after 100000 taps")) << log.Dump();
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "Failed to create " + wanted)) << log.Dump();
    }
}

// The fig tree is made from figs and makes first figs: the spawner search ends, and production
// stops at the depth cap with an error naming the cap.
TEST_F(AnalyserField, AChainCycleEndsTheSearchAndStopsAtTheDepthCap) {
    MergeFieldSimulation& simulation = Field({std::string(FigSpawnerName) + "1"});
    ASSERT_EQ(Simulator().ReachableSpawners().size(), 1u);
    EXPECT_EQ(Simulator().ReachableSpawners().front()->name(), FigTreeSpawnerName);

    platform::LogCapture log;
    EXPECT_EQ(simulation.GetItem("FigElement1"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "nests deeper than 32")) << log.Dump();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Failed to create FigElement1")) << log.Dump();
    EXPECT_EQ(simulation.GetSpendedEnergyAndResetCounters(), 0);
    EXPECT_EQ(simulation.Simulators().size(), 1u);
}

// Each hazel spawner made for a first hazelnut is used up on a second one: the merge above stops
// asking after 32 attempts, each of 4 walnut taps and 1 hazel tap.
TEST_F(AnalyserField, AMergeSourceThatKeepsFailingIsGivenUp) {
    MergeFieldSimulation& simulation = Field({std::string(WalnutSpawnerName) + "1"});
    platform::LogCapture log;
    EXPECT_EQ(simulation.GetItem("HazelElement2"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error,
                             "Gave up producing HazelElement1 to merge into HazelElement2 after 32"))
        << log.Dump();
    EXPECT_EQ(simulation.VirtualCount("HazelElement2"), 32);
    EXPECT_EQ(simulation.GetSpendedEnergyAndResetCounters(), 32 * 4)
        << "the hazel taps left with their spawners";
}

// A second fig comes from the fig spawner's taps when two are merged; two top figs make a fig
// tree, which then drops the first fig.
TEST_F(AnalyserField, ASpawnerIsMadeForAnItemNoLiveSpawnerDrops) {
    MergeFieldSimulation& simulation = Field({std::string(FigSpawnerName) + "1"});
    game::AMergeContent* tree = simulation.AddNewItem(FigTreeSpawnerName, 1);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(simulation.Simulators().size(), 2u);
    EXPECT_NE(simulation.GetItem("FigElement1"), nullptr);
    EXPECT_EQ(simulation.GetSpendedEnergyAndResetCounters(), 1);
}

// The non-zero counts of a map in id order, "id=count" apart by spaces.
std::string Listing(const MergeFieldSimulation::CountMap& map) {
    std::vector<std::string> entries;
    for (const auto& entry : map)
        if (entry.Value != 0) entries.push_back(entry.Key + "=" + std::to_string(entry.Value));
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const std::string& entry : entries) text += (text.empty() ? "" : " ") + entry;
    return text;
}

// The end state of the field and its spawners, one line per part, to compare with a pinned
// listing: a change in the simulation shows as a changed line.
std::string EndState(MergeFieldSimulation& simulation) {
    std::string text = "stock: " + Listing(simulation.GetCurrentMap().value_or(MergeFieldSimulation::CountMap{}));
    text += "\nvirtual: " + Listing(simulation.VirtualCounts());
    text += "\nconsumed: " + Listing(simulation.GetConsumedItems());
    text += "\nrecharges: " + Listing(simulation.GetRechargeMap());
    text += "\nrecharge seconds: " + Listing(simulation.GetRechargeTimeMap());
    text += "\nspawners:";
    for (const auto& simulator : simulation.Simulators())
        text += " " + simulator->Id() + "(drops " + std::to_string(simulator->Spawner->GetLeftDropCount()) +
                ", recharges " + std::to_string(simulator->GetRecharges()) + ")";
    text += "\nenergy: " + std::to_string(simulation.GetSpendedEnergyAndResetCounters());
    return text;
}

// Seed 1 and a fixed script over a random acorn spawner and the charged pebble spawner, with a
// level change in the middle.
TEST_F(AnalyserField, ASeededRunEndsInThePinnedState) {
    MergeFieldSimulation& simulation = Field({AcornSpawner2, PebbleSpawner1});
    platform::LogCapture log;
    simulation.ConsumeItem(simulation.GetItem(Acorn4));
    ASSERT_NE(simulation.GetItem(Acorn2), nullptr);
    ASSERT_NE(simulation.GetItem(Pebble1), nullptr);
    simulation.ConsumeItem(simulation.GetItem(Acorn3));
    simulation.UpdateSpawners({AcornSpawner1});
    ASSERT_NE(simulation.GetItem(Acorn3), nullptr);
    simulation.ConsumeItem(simulation.GetItem(Pebble2));
    ASSERT_NE(simulation.GetItem(Acorn1), nullptr);
    EXPECT_EQ(EndState(simulation),
              "stock: AcornSpawner1=1 PebbleSpawner1=1\n"
              "virtual: AcornElement2=10\n"
              "consumed: PebbleElement2=1\n"
              "recharges: AcornSpawner1=1 PebbleSpawner1=1\n"
              "recharge seconds: AcornSpawner1=7200\n"
              "spawners: PebbleSpawner1(drops 1, recharges 1) AcornSpawner1(drops 1, recharges 1)\n"
              "energy: 8")
        << log.Dump();
}

}  // namespace
}  // namespace analyser_test
