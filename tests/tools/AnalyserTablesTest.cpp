// The analyser's result tables: the averages over the iterations, the spawner and requirement
// columns chosen from the analyser scene's chains, the texts of both tables, and their writing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "board/contents/ContentPool.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleParts.h"
#include "content/merge/SampleSpawners.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "tools/analyser/AnalyserScene.h"
#include "tools/analyser/AnalysisTables.h"

namespace {

using game::analyser::AnalysisData;
using game::analyser::AnalysisResultData;
using game::analyser::ExperimentData;
using game::analyser::OrderCompletionData;
using game::orders::OrderGenerationInfo;
using game::orders::TOrderDifficult;
using platform::LogType;
using Strings = std::vector<std::string>;

namespace fs = std::filesystem;

// Compares unequal even to itself, so the tests check it through the text it is written as.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Nineteen names, each followed by a separator. There is no line break at the end, because the
// spawner and requirement columns are appended to it.
const std::string AnalysisHeader =
    "LVL;Average energy for all meta orders;Average energy for all merge orders;Average energy for single meta order;"
    "Average energy for easy merge order;Average energy for middle merge order;Average energy for hard merge order;"
    "Median energy for easy merge order;Median energy for middle merge order;Median energy for hard merge order;"
    "Total coins earned;Completed easy merge orders;Completed middle merge orders;Completed hard merge orders;"
    "Average coins for easy merge order;Average coins for middle merge order;Average coins for hard merge order;"
    "Unmet Labor Orders;Generated Labor Chains;";
// Complete with its line break, since this table has no variable columns. The last name has no
// separator after it, while the rows do end with one, so header and rows differ there.
const std::string OrdersHeader =
    "GenIndex;Generation Level;Completion Level;Ask Labourness;Real Labourness;Earned Coins;Items;Restrictions;"
    "Difficulty;Correct Labor found;Spended Energy\n";

// Without the variable the path is relative to the working directory, which then has to be the
// source root.
std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

// Splits a table into lines without their breaks. A text whose last line is not terminated fails
// the expectation inside, so each caller checks the final line break as well. An empty text gives
// no lines.
Strings Lines(const std::string& text) {
    Strings lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // After the loop, start lies just past the last break. It equals the size only if no
    // characters follow that break.
    EXPECT_EQ(start, text.size()) << "the text ends with a line break";
    return lines;
}

// A completed merge order. Index and energy are the arguments because the tests use them to
// recognise a row and its place; the other values are the same in each order.
OrderCompletionData Order(int32_t genIndex, int32_t energy) {
    OrderCompletionData order;
    order.OrderType = game::orders::OrderType::Merge;
    order.SpendedEnergy = energy;
    order.EarnedCoins = 10;
    order.CompletionLevel = 3;
    order.Difficulty = TOrderDifficult::Medium;
    OrderGenerationInfo info;
    info.GenerationIndex = genIndex;
    info.Level = 2;
    info.AskLabourness = 1.5f;
    // A value without an exact decimal form, which makes the rounding of the written cell visible:
    // 0.3333333.
    info.RealLabourness = 1.0f / 3.0f;
    info.Items = "AcornElement2-PebbleElement1";
    info.Restrictions = "PebbleElement";
    info.MetLaborConditions = true;
    // The presence of this info is what separates a completed order from a failed one in these
    // tests.
    order.Info = info;
    return order;
}

// An order without generation info. Difficulty, level and coins are filled in on purpose: the
// table must leave those cells empty and write the energy alone.
OrderCompletionData Failed(int32_t energy) {
    OrderCompletionData order;
    order.SpendedEnergy = energy;
    order.Difficulty = TOrderDifficult::High;
    order.CompletionLevel = 3;
    order.EarnedCoins = 7;
    return order;
}

// An experiment row known by its coins alone.
ExperimentData Experiment(int32_t coins) {
    ExperimentData e;
    e.CoinsReceived = coins;
    return e;
}

// --- Averages over the iterations ---------------------------------------------------------------

TEST(AnalyserTables, IterationsAverageRowByRowIntegersSummedFirstAndMapsPerKey) {
    // The outer list of ExperimentsData holds iterations and the inner one the experiment rows, so
    // row 0 of each iteration is averaged with row 0 of the others.
    AnalysisData data;
    data.ExperimentsData.resize(2);
    ExperimentData a = Experiment(100), b = Experiment(151);
    // An odd sum on purpose: (7 + 8) / 2 must give 7.5, where an integer division would give 7.
    a.EnergySpendedForMetaOrders = 7, b.EnergySpendedForMetaOrders = 8;
    a.MedianEnergyForMetaOrder = 1, b.MedianEnergyForMetaOrder = 2;
    a.AverageEnergyForMetaOrder = 0.25f, b.AverageEnergyForMetaOrder = 0.5f;
    // The source lists have a fourth entry, but the result holds three difficulties. The 99 is
    // there to be noticed if it were carried over.
    a.AverageEnergyForCommonOrderByDifficulty = {1.f, 2.f, 3.f, 99.f};
    b.AverageEnergyForCommonOrderByDifficulty = {3.f, 4.f, 5.f, 99.f};
    a.MedianEnergyForCommonOrderByDifficulty = {1, 0, 5, 99};
    b.MedianEnergyForCommonOrderByDifficulty = {2, 0, 6, 99};
    a.CommonOrdersCompletionByDifficulty = {3, 0, 0, 99};
    b.CommonOrdersCompletionByDifficulty = {4, 1, 0, 99};
    a.OrdersWithUnmetLaborConditionsCount = 1;
    b.GeneratedLaborChainsCount = 3;
    // Grade 1 occurs in both iterations and averages to (2 + 3) / 2 = 2.5. Grade 2 occurs in the
    // second one alone and gives 1 / 2 = 0.5.
    a.SpawnersRechargeMap.Add("AcornSpawner1", 2);
    b.SpawnersRechargeMap.Add("AcornSpawner2", 1);
    b.SpawnersRechargeMap.Add("AcornSpawner1", 3);
    a.OrdersRequirements.Add("AcornElement1", 5);
    data.ExperimentsData[0] = {a, Experiment(1)};
    data.ExperimentsData[1] = {b, Experiment(2)};

    const std::vector<AnalysisResultData> results = game::analyser::AverageIterations(data);
    ASSERT_EQ(results.size(), 2u);
    const AnalysisResultData& r = results[0];
    // The level is the position of the row counted from 1. It does not come from the experiment's
    // own data, which these records leave unset.
    EXPECT_EQ(r.Level, 1);
    EXPECT_EQ(results[1].Level, 2);
    EXPECT_FLOAT_EQ(r.CoinsReceived, 125.5f);
    // The second row is averaged on its own: (1 + 2) / 2. Rows of one iteration are not mixed.
    EXPECT_FLOAT_EQ(results[1].CoinsReceived, 1.5f);
    EXPECT_FLOAT_EQ(r.EnergySpendedForMetaOrders, 7.5f);
    EXPECT_FLOAT_EQ(r.MedianEnergyForMetaOrder, 1.5f);
    EXPECT_FLOAT_EQ(r.AverageEnergyForMetaOrder, 0.375f);
    EXPECT_EQ(r.AverageEnergyForCommonOrderByDifficulty, (std::array<float, 3>{2.f, 3.f, 4.f}));
    EXPECT_EQ(r.MedianEnergyForCommonOrderByDifficulty, (std::array<float, 3>{1.5f, 0.f, 5.5f}));
    EXPECT_EQ(r.CommonOrdersCompletionByDifficulty, (std::array<float, 3>{3.5f, 0.5f, 0.f}));
    EXPECT_FLOAT_EQ(r.OrdersWithUnmetLaborConditionsCount, 0.5f);
    EXPECT_FLOAT_EQ(r.GeneratedLaborChainsCount, 1.5f);
    // A key met in one iteration only is still divided by every iteration.
    EXPECT_EQ(r.SpawnersRechargeMap.Keys(), (Strings{"AcornSpawner1", "AcornSpawner2"}));
    EXPECT_FLOAT_EQ(r.SpawnersRechargeMap.At("AcornSpawner1"), 2.5f);
    EXPECT_FLOAT_EQ(r.SpawnersRechargeMap.At("AcornSpawner2"), 0.5f);
    EXPECT_FLOAT_EQ(r.OrdersRequirements.At("AcornElement1"), 2.5f);
    // A map that no iteration filled stays empty and gets no zero entries.
    EXPECT_EQ(r.SpawnersRechargeTimeMap.Count(), 0);

    // Integers past a float's exact range: summed whole, 33554435 / 2 gives 16777218, where
    // summing them as floats would give 16777216. Sums past the 32-bit range do not wrap.
    AnalysisData big;
    big.ExperimentsData = {{Experiment(16'777'217)}, {Experiment(16'777'218)}};
    EXPECT_EQ(game::analyser::AverageIterations(big).at(0).CoinsReceived, 16'777'218.f);
    // The sum is 4000000000, beyond the 2147483647 of a signed 32-bit integer, while the average
    // fits again.
    big.ExperimentsData = {{Experiment(2'000'000'000)}, {Experiment(2'000'000'000)}};
    EXPECT_EQ(game::analyser::AverageIterations(big).at(0).CoinsReceived, 2'000'000'000.f);
    // No iterations give no rows, so there is no division by a count of zero.
    EXPECT_TRUE(game::analyser::AverageIterations(AnalysisData{}).empty());
}

// --- The analysis table ---------------------------------------------------------------------------

TEST(AnalyserTables, TheAnalysisTableWritesNineteenNumbersThenSpawnerAndRequirementCells) {
    // Averages a single iteration and writes it as text. With one iteration the averages equal the
    // values set here, so the expected lines can be read directly against them.
    AnalysisData data;
    ExperimentData played = Experiment(151);
    played.EnergySpendedForMetaOrders = 12;
    played.AverageEnergyForMetaOrder = 4.f;
    played.AverageEnergyForCommonOrderByDifficulty = {1.f / 3.f, 0.f, 0.f, 0.f};
    // Recharge counts and recharge times are two maps under the same key. In the table they share
    // one cell, which begins with the count and the time of grade 1: 2-7200.
    played.SpawnersRechargeMap.Add("AcornSpawner1", 2);
    played.SpawnersRechargeTimeMap.Add("AcornSpawner1", 7200);
    played.SpawnersRechargeMap.Add("AcornSpawner3", 0);  // met but never recharged
    played.OrdersRequirements.Add("AcornElement1", 3);
    // A requirement cell has fourteen places, one per grade from 1. Grade 14 fills the last of
    // them, and grade 15 has no place and is left out.
    played.OrdersRequirements.Add("AcornElement14", 1);
    played.OrdersRequirements.Add("AcornElement15", 9);  // past the last grade cell
    // No quest was played: the mean per quest is the mean of nothing, the empty groups 0.
    ExperimentData idle;
    idle.AverageEnergyForMetaOrder = NaN;
    // Ten digits, while a number cell keeps seven significant ones: 1234567890 is written as
    // 1.234568E+09.
    idle.CoinsReceived = 1'234'567'890;
    data.ExperimentsData = {{played, idle}};

    // The columns are given as chain names without grades. The writer finds the values by adding
    // the grade to the name, so AcornSpawner picks up AcornSpawner1. PebbleSpawner has no data and
    // is written as zeros.
    const std::string text = game::analyser::AnalysisToCSV(game::analyser::AverageIterations(data),
                                                           {"AcornSpawner", "PebbleSpawner"}, {"AcornElement"});
    const Strings lines = Lines(text);
    // The header and one line for each of the two experiment rows.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], AnalysisHeader + "AcornSpawner;PebbleSpawner;AcornElement;");
    EXPECT_EQ(lines[1],
              "1;12;0;4;0.3333333;0;0;0;0;0;151;0;0;0;0;0;0;0;0;"
              "2-7200-0-0-0-0-0-0-0-0-0-0-0-0;0-0-0-0-0-0-0-0-0-0-0-0-0-0;"
              "3-0-0-0-0-0-0-0-0-0-0-0-0-1;");
    EXPECT_EQ(lines[2],
              "2;0;0;NaN;0;0;0;0;0;0;1.234568E+09;0;0;0;0;0;0;0;0;"
              "0-0-0-0-0-0-0-0-0-0-0-0-0-0;0-0-0-0-0-0-0-0-0-0-0-0-0-0;0-0-0-0-0-0-0-0-0-0-0-0-0-0;");

    // Without columns the line holds the nineteen number cells alone.
    EXPECT_EQ(Lines(game::analyser::AnalysisToCSV({}, {}, {})), Strings{AnalysisHeader});
}

// Writes the same value as a plain number cell and inside a joined requirement cell, so both
// places have to format it alike.
TEST(AnalyserTables, NumberCellsUseOneInvariantRule) {
    struct Case {
        float value;
        const char* cell;
    };
    // Seven significant digits, a point as the decimal mark, and an exponent of at least two
    // digits for large and small values. NaN and the infinities are written as words.
    const std::vector<Case> cases = {
        {125.5f, "125.5"},        {-0.5f, "-0.5"},          {1.f / 3.f, "0.3333333"},
        {1e7f, "1E+07"},          {1e-5f, "1E-05"},         {NaN, "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"}, {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        AnalysisResultData r;
        r.CoinsReceived = c.value;
        // Grade 2 is the second place of the cell, so the expected text has one zero in front of
        // the value and twelve after it.
        r.OrdersRequirements.Add("AcornElement2", c.value);
        const Strings lines = Lines(game::analyser::AnalysisToCSV({r}, {}, {"AcornElement"}));
        ASSERT_EQ(lines.size(), 2u);
        const std::string v = c.cell;
        // The record is built by hand and not averaged, so its level is still 0 and the line
        // starts with 0. Coins are the eleventh cell, after ten zeros.
        EXPECT_EQ(lines[1], "0;0;0;0;0;0;0;0;0;0;" + v + ";0;0;0;0;0;0;0;0;0-" + v + "-0-0-0-0-0-0-0-0-0-0-0-0;");
    }
}

// --- The orders table -----------------------------------------------------------------------------

TEST(AnalyserTables, OrdersAreWrittenByGenerationIndexWithFailedOrdersLast) {
    // A quest with generation info but without items, level or labour values. It is listed among
    // the merge orders by its index, with zeros for its unset numbers and empty cells for its
    // unset texts.
    OrderCompletionData quest;
    quest.OrderType = game::orders::OrderType::MetaSimpleAction;
    quest.SpendedEnergy = 40;
    quest.EarnedCoins = 50;
    OrderGenerationInfo questInfo;
    questInfo.GenerationIndex = 5;
    quest.Info = questInfo;
    quest.Difficulty = TOrderDifficult::Low;

    OrderCompletionData high = Order(2, 6);
    high.Difficulty = TOrderDifficult::High;
    high.Info->MetLaborConditions = false;
    // Has more than seven significant digits, so the cell switches to the exponent form
    // 1.234568E+07.
    high.Info->AskLabourness = 12345678.f;

    // The input runs 7, failed, 2, failed, 5, 7 and comes out as 2, 5, 7, 7, failed, failed. Equal
    // indexes keep their input order, which the energies 9 and 13 show, and so do the failed
    // orders with 11 and 12.
    const std::string text =
        game::analyser::OrdersToCSV({Order(7, 9), Failed(11), high, Failed(12), quest, Order(7, 13)});
    EXPECT_EQ(text, OrdersHeader +
                        "2;2;3;1.234568E+07;0.3333333;10;AcornElement2-PebbleElement1;PebbleElement;High;False;6;\n"
                        "5;0;0;0;0;50;;;Low;False;40;\n"
                        "7;2;3;1.5;0.3333333;10;AcornElement2-PebbleElement1;PebbleElement;Medium;True;9;\n"
                        "7;2;3;1.5;0.3333333;10;AcornElement2-PebbleElement1;PebbleElement;Medium;True;13;\n"
                        ";;;;;;;;;;11;\n"
                        ";;;;;;;;;;12;\n");
    EXPECT_EQ(game::analyser::OrdersToCSV({}), OrdersHeader);
}

// --- The columns, from the analyser scene's chains ------------------------------------------------

class AnalyserTablesScene : public ::testing::Test {
protected:
    // Builds the scene from the sample configuration on disk. The base class and t are ready by
    // then, since members are initialised in the order of their declaration.
    AnalyserTablesScene() : scene(game::analyser::AnalyserScene::Build(SourcePath("content/analyser"))) {}

    // A simple spawner of one grade that refills on its speed-up, so it counts as a permanent
    // source of what it drops.
    void AddPermanentSpawner(std::string_view name, std::string_view drops) {
        // Both pointers are filled in by BuildMergeContent, which takes them by reference.
        game::SimpleSpawner* spawner = nullptr;
        game::SpawnerConfiguration* config = nullptr;
        game::samples::BuildMergeContent(name, 1, spawner, config);
        game::SpawnData data;
        // The drops restored by a speed-up equal the maximum, so one speed-up fills the spawner
        // completely.
        data.StartDropsCount = 3;
        data.MaxDropsCount = 3;
        data.RestoreDropsCountForSpeedup = 3;
        data.RefreshSeconds = 60;
        data.Probability = std::vector<game::ElementProbabilityData>{game::samples::Drop(drops, 1, 1)};
        // One entry for the one grade that was built.
        config->_data = {data};
        // The item list alone is extended here. The tests call RefreshContents once after adding
        // their chains and before asking for the collections.
        scene.pool->Items.push_back({spawner, "Tests"});
    }
    void AddElement(std::string_view name) {
        // Builds a plain element chain of two grades, for use as the drop of a test spawner.
        game::SimpleElement* element = nullptr;
        game::MergeContentConfiguration* config = nullptr;
        game::samples::BuildMergeContent(name, 2, element, config);
        scene.pool->Items.push_back({element, "Tests"});
    }

    // The pool's merge rule pointed at the pool, as the driver's field makes it.
    game::CollectionsManager& Collections() {
        auto* prefab = scene.pool->GetPrefab<game::MergeDragRule>(game::samples::MergeRuleName);
        rule = scene.pool->Emit<game::MergeDragRule>(prefab);
        // The rule works out its collections from the pool, so the pool is set before they are
        // asked for.
        rule->SetContentPool(scene.pool);
        return *rule->GetCollectionsManager();
    }

    // Declared before the scene, which needs a running runtime while it is built and while it is
    // destroyed.
    platform::harness::TestRuntime t;
    game::analyser::AnalyserScene scene;
    game::MergeDragRule* rule = nullptr;
};

TEST_F(AnalyserTablesScene, ColumnsAreThePermanentChainsOfTheSceneSortedByName) {
    game::CollectionsManager& collections = Collections();
    // The sample pool's chest, energy and reward spawners are left out.
    for (const char* name : {"SilverChestSpawner", "EnergySpawner", "RewardsSpawner"})
        ASSERT_TRUE(collections.Spawners.ContainsKey(name)) << name;
    const Strings spawners = game::analyser::SpawnerColumns(collections);
    // The charged pebble spawner still has a spawner column, although what it drops gets no
    // requirement column below.
    EXPECT_EQ(spawners, (Strings{"AcornSpawner", "BerrySpawner", "EventSpawner", "PebbleSpawner"}));
    // Berries and jam are one chain of the permanent berry spawner, shells its mutation. The
    // pebbles come only from a charged spawner, and coins are a resource.
    for (const char* name : {"PebbleElement", "CoinsElement"}) ASSERT_TRUE(collections.Contents.ContainsKey(name)) << name;
    EXPECT_EQ(game::analyser::RequirementColumns(collections),
              (Strings{"AcornElement", "BerryElement", "JamElement", "ShellElement"}));
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
}

TEST_F(AnalyserTablesScene, ColumnsLeaveOutTheNamedExceptionsAndSortAsText) {
    // "PiggyBankSpawner" and "ChewingGumInsert" are left out by name; names sort as a reader
    // expects, whatever their case, and the same on every machine.
    AddElement("ChewingGumInsert");
    // The chain drops ChewingGumInsert and is built like the other permanent spawners, so nothing
    // but the names can keep the two out of the columns.
    AddPermanentSpawner("PiggyBankSpawner", "ChewingGumInsert");
    // The lower-case name tells the two sort orders apart. By character codes it would come after
    // Zest; the expected order puts it between Berry and Event.
    AddElement("bramble");
    AddPermanentSpawner("brambleSpawner", "bramble");
    AddElement("Zest");
    AddPermanentSpawner("ZestSpawner", "Zest");
    // Makes the pool take in the chains pushed above before the rule reads it.
    scene.pool->RefreshContents();
    game::CollectionsManager& collections = Collections();
    ASSERT_TRUE(collections.Spawners.ContainsKey("PiggyBankSpawner"));
    EXPECT_EQ(game::analyser::SpawnerColumns(collections),
              (Strings{"AcornSpawner", "BerrySpawner", "brambleSpawner", "EventSpawner", "PebbleSpawner", "ZestSpawner"}));
    EXPECT_EQ(game::analyser::RequirementColumns(collections),
              (Strings{"AcornElement", "BerryElement", "bramble", "JamElement", "ShellElement", "Zest"}));
}

// --- Writing both tables --------------------------------------------------------------------------

class AnalyserTablesFiles : public AnalyserTablesScene {
protected:
    // Two iterations of two experiments. The first iteration lists three orders spread over both
    // experiments, one of them failed, so the orders table has to gather and sort across
    // experiments.
    AnalyserTablesFiles() {
        ExperimentData first = Experiment(100);
        first.CompletedOrders = {Order(7, 1), Failed(2)};
        // Set in the first iteration alone, so the average over two iterations is 1.
        first.SpawnersRechargeMap.Add("AcornSpawner1", 2);
        ExperimentData second = Experiment(0);
        second.CompletedOrders = {Order(2, 3)};
        ExperimentData later = Experiment(151);
        later.CompletedOrders = {Order(1, 4)};  // a later iteration's orders are not listed
        data.ExperimentsData = {{first, second}, {later, Experiment(0)}};
        folder = (t.dataPath() / "tables").string();
        fs::create_directories(folder);
    }

    static std::string Read(const std::string& path) { return platform::File::ReadAllText(path); }
    // The names are sorted because a directory is listed in no particular order. The full list is
    // compared, so a leftover temporary file fails the test.
    Strings FolderFiles() const {
        Strings names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    AnalysisData data;
    std::string folder;
    // Both paths are filled in by OnTableAnalized.
    std::string ordersPath;
    std::string analysisPath;
};

TEST_F(AnalyserTablesFiles, BothTablesReplaceTheirFilesAndLogTheirPaths) {
    // Shorter than the new table and different from it, so appended or untouched content would
    // show in the lines read back.
    platform::File::WriteAllText(folder + "/orders.csv", "an earlier run\n");
    // Made before the log is cleared, so that messages from building the collections do not mix
    // with those of the writing.
    game::CollectionsManager& collections = Collections();
    t.log().Clear();
    ASSERT_TRUE(game::analyser::OnTableAnalized(data, &collections, folder, ordersPath, analysisPath));
    EXPECT_EQ(ordersPath, folder + "/orders.csv");
    EXPECT_EQ(analysisPath, folder + "/analysis.csv");
    // These progress messages are logged at error level even on success, so a count of errors
    // cannot tell success from failure here. The 3 covers the orders of the first iteration alone.
    EXPECT_EQ(t.log().Texts(LogType::Error), (Strings{"analized!", "3 Orders data saved to path: " + ordersPath,
                                                      "Table Analysiscomplete, data saved to path: " + analysisPath}));
    EXPECT_EQ(FolderFiles(), (Strings{"analysis.csv", "orders.csv"}));

    const Strings orders = Lines(Read(ordersPath));
    // The header and three orders. The later iteration's order with index 1 would have come first
    // if it had been listed.
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(orders[1].substr(0, 2), "2;");
    EXPECT_EQ(orders[2].substr(0, 2), "7;");
    EXPECT_EQ(orders[3], ";;;;;;;;;;2;");

    const Strings analysis = Lines(Read(analysisPath));
    ASSERT_EQ(analysis.size(), 3u);
    EXPECT_EQ(analysis[0], AnalysisHeader + "AcornSpawner;BerrySpawner;EventSpawner;PebbleSpawner;AcornElement;BerryElement;JamElement;"
                           "ShellElement;");
    // The coins are (100 + 151) / 2 = 125.5 in the eleventh cell, while the orders above came from
    // one iteration.
    EXPECT_EQ(analysis[1].substr(0, 40), "1;0;0;0;0;0;0;0;0;0;125.5;0;0;0;0;0;0;0;");
    EXPECT_NE(analysis[1].find(";1-0-0-0-"), std::string::npos) << "two recharges over two iterations: " << analysis[1];

    // A trailing separator on the folder is not doubled. Without chains the table is written
    // without columns, and says so.
    t.log().Clear();
    // A null collections pointer is allowed. The table then has its number cells alone, and one
    // warning is logged.
    ASSERT_TRUE(game::analyser::OnTableAnalized(data, nullptr, folder + "/", ordersPath, analysisPath));
    EXPECT_EQ(ordersPath, folder + "/orders.csv");
    EXPECT_EQ(Lines(Read(analysisPath)).at(0), AnalysisHeader);
    EXPECT_EQ(t.log().Count(LogType::Warning), 1) << t.log().Dump();
}

TEST_F(AnalyserTablesFiles, AFailedWriteIsLoggedAndLeavesNoPartialFile) {
    // A folder under a regular file cannot be written at all.
    platform::File::WriteAllText(folder + "/plain", "x");
    t.log().Clear();
    // The folder argument names a regular file, so the first write, that of the orders table,
    // already fails.
    EXPECT_FALSE(game::analyser::OnTableAnalized(data, nullptr, folder + "/plain", ordersPath, analysisPath));
    Strings errors = t.log().Texts(LogType::Error);
    // The opening message and one failure. The analysis table adds no message of its own once the
    // orders table has failed.
    ASSERT_EQ(errors.size(), 2u) << t.log().Dump();
    EXPECT_EQ(errors[0], "analized!");
    EXPECT_NE(errors[1].find("could not be written to " + folder + "/plain/orders.csv"), std::string::npos)
        << errors[1];
    EXPECT_EQ(FolderFiles(), Strings{"plain"});

    // The analysis table fails at its rename: the orders table is written, the earlier analysis
    // stays whole, and no temporary file is left behind.
    platform::File::WriteAllText(folder + "/analysis.csv", "an earlier run\n");
    // Set after the earlier file has been written, so that write is not affected. The orders table
    // is written first and passes; the fault hits the analysis table that follows it.
    platform::FileFaults::FailRenameOfWrite(1);
    t.log().Clear();
    EXPECT_FALSE(game::analyser::OnTableAnalized(data, &Collections(), folder, ordersPath, analysisPath));
    // The fault setting lies outside the fixture, so it is removed before anything else writes a
    // file.
    platform::FileFaults::Clear();
    errors = t.log().Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 3u) << t.log().Dump();
    // The orders table is not taken back when the second write fails: its success message stands
    // and its file stays in place.
    EXPECT_EQ(errors[1], "3 Orders data saved to path: " + ordersPath);
    // The path is reported to the caller even though the write to it failed.
    EXPECT_NE(errors[2].find("could not be written to " + analysisPath), std::string::npos) << errors[2];
    EXPECT_EQ(Read(analysisPath), "an earlier run\n");
    EXPECT_EQ(Lines(Read(ordersPath)).size(), 4u);
    EXPECT_EQ(FolderFiles(), (Strings{"analysis.csv", "orders.csv", "plain"}));
}

}  // namespace
