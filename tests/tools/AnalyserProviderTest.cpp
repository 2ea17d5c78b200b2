// The orders analyser's data: the simulation data provider over a stand-in field of live sample
// spawners, and the experiment table, parsed and downloaded through the fake transport.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/contents/ContentPool.h"
#include "content/analyser/SampleAnalyserTemplates.h"
#include "content/editor/SampleBoardScenes.h"
#include "content/merge/SampleChests.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleSpawners.h"
#include "merge/contents/ASpawner.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/orders/OrderItemsGenerator.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/Exception.h"
#include "platform/harness/TestRuntime.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Strings.h"
#include "core/Contexts.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/AMergeContent.h"
#include "platform/files/Files.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "tools/analyser/AnalyserConfiguration.h"
#include "tools/analyser/AnalysisConditionsFromGoogleTable.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/SpawnerSimulator.h"
#include "tools/analyser/SimulationDataProvider.h"

namespace {

using game::ASpawner;
using game::analyser::AnalysisConditionsFromGoogleTable;
using game::analyser::ExperimentData;
using game::analyser::SimulationDataProvider;
using platform::LogType;
using Grades = std::map<std::string, int>;
using Strings = std::vector<std::string>;

// The field as the provider reads it: live spawners in simulator order and the field's rule.
class StandInField : public game::analyser::ISimulatedSpawnerField {
public:
    // The pointers are borrowed: nothing here frees them, and a test that fills the list again
    // must clear it first.
    std::vector<ASpawner*> spawners;
    // Null stands for a field that has no rule yet. The fixture sets it, and one test leaves it
    // null on purpose.
    game::MergeDragRule* rule = nullptr;
    std::vector<ASpawner*> GetSpawners() override { return spawners; }
    game::MergeDragRule* GetRule() override { return rule; }
};

class AnalyserScene : public ::testing::Test {
protected:
    // The merge board's sample templates hold the chest, reward and event spawners too.
    AnalyserScene() {
        // The board comes first because the rule's prefab is looked up in its pool on the next
        // line.
        board = game::samples::SampleBoard::Build(game::samples::SampleBoard::MergeDragRuleAs::Merge);
        field.rule = board.pool->Emit<game::MergeDragRule>(
            board.pool->GetPrefab<game::MergeDragRule>(game::samples::MergeRuleName));
    }

    // Emits a live copy of a chain's prefab and gives it its grade through the layer. The name
    // carries no grade, so Live(BerrySpawnerName, 2) and Live(BerrySpawnerName, 3) are two
    // spawners of one chain.
    ASpawner* Live(std::string_view name, int grade) {
        ASpawner* spawner = board.pool->Emit<ASpawner>(board.pool->GetPrefab<ASpawner>(name));
        spawner->set_Layer(grade);
        return spawner;
    }

    // Reduces the provider's answer to name and grade, so a whole map can be compared in one
    // expectation. The sorted std::map makes the comparison independent of the order in which the
    // provider found the spawners. The prefab is dropped here and has to be checked separately.
    static Grades GradesOf(const platform::Dictionary<std::string, game::SpawnerInfo>& map) {
        Grades grades;
        for (const auto& entry : map) grades[entry.Key] = entry.Value.Layer;
        return grades;
    }

    // Declared before the board so that the runtime exists when the board is made and is destroyed
    // after it. Members are destroyed in reverse order of declaration.
    platform::harness::TestRuntime t;
    game::samples::SampleBoard board;
    StandInField field;
};

// Runs both spawner queries over one field. The first groups live spawners by chain name and keeps
// the highest grade; the second answers the permanent ones among them.
TEST_F(AnalyserScene, TheProviderKeepsTheHighestGradeOfEachOrdinarySpawner) {
    using game::samples::BerrySpawnerName;
    using game::samples::EnergySpawnerName;
    using game::samples::EventSpawnerName;
    using game::samples::RewardsSpawnerName;
    using game::samples::SilverChestName;
    struct Case {
        const char* name;
        // Chain names and grades in field order. The order matters, since the highest grade must
        // win whether it is met first or last.
        std::vector<std::pair<std::string_view, int>> field;
        Grades all;
        // Judged at the grade that was kept: the berry spawner is expected here at grade 1 but not
        // at grade 3.
        Grades permanent;
    };
    // With berry spawners of grades 2 and 3 the full map holds grade 3 in either order, and the
    // permanent map is empty. Chest, energy and reward spawners appear in neither map, even when
    // they are alone on the field. The event spawner counts as an ordinary one.
    const std::vector<Case> cases = {
        {"higher grade last", {{BerrySpawnerName, 2}, {BerrySpawnerName, 3}}, {{"BerrySpawner", 3}}, {}},
        {"higher grade first", {{BerrySpawnerName, 3}, {BerrySpawnerName, 2}}, {{"BerrySpawner", 3}}, {}},
        {"a lower grade does not replace", {{BerrySpawnerName, 1}, {BerrySpawnerName, 1}},
         {{"BerrySpawner", 1}}, {{"BerrySpawner", 1}}},
        {"only chest, energy and reward spawners", {{SilverChestName, 1}, {EnergySpawnerName, 1}, {RewardsSpawnerName, 1}},
         {}, {}},
        {"the others are skipped, ordinary ones kept",
         {{SilverChestName, 2}, {BerrySpawnerName, 1}, {EnergySpawnerName, 1}, {EventSpawnerName, 1}},
         {{"BerrySpawner", 1}, {"EventSpawner", 1}}, {{"BerrySpawner", 1}, {"EventSpawner", 1}}},
        {"an empty field", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field outlives a case. Without this, the grade 3 berry spawner of the first case
        // would still win over the grade 1 pair of the third.
        field.spawners.clear();
        for (const auto& [name, grade] : c.field) field.spawners.push_back(Live(name, grade));
        SimulationDataProvider provider(&field, board.pool);
        const auto all = provider.GetSpawnersFromFieldAndStorage();
        EXPECT_EQ(GradesOf(all), c.all);
        // The entry must refer to the pool's prefab and not to the live copy that was emitted from
        // it. Its key must also be the plain chain name, because the pool is asked with it.
        for (const auto& entry : all) EXPECT_EQ(entry.Value.Prefab.Get(), board.pool->GetPrefab<ASpawner>(entry.Key));
        EXPECT_EQ(GradesOf(provider.GetPermanentSpawners()), c.permanent);
    }
}

// Constructing the provider has a side effect on the field's rule: it hands the rule the content
// pool. The collections and the order generator are then reached through that rule.
TEST_F(AnalyserScene, TheProviderPointsTheFieldRuleAtThePoolAndAnswersItsCollections) {
    SimulationDataProvider provider(&field, board.pool);
    // Checked before any query is made, so it is the constructor that must have set the pool.
    EXPECT_EQ(field.rule->Content().Get(), board.pool.Get());
    ASSERT_NE(provider.GetCollectionsManager(), nullptr);
    EXPECT_EQ(provider.GetCollectionsManager(), field.rule->GetCollectionsManager());
    EXPECT_NE(provider.GetCollectionsManager()->GetCollection(std::string(game::samples::BerryName)), nullptr);
    game::orders::GenerationHistory history;
    EXPECT_NE(provider.CreateGenerator(1.0f, history), nullptr);

    // A field that has not made its rule yet answers no collections rather than failing.
    StandInField noRule;
    // The constructor must cope with the null rule as well, since it is the place where the rule
    // gets its pool.
    SimulationDataProvider early(&noRule, board.pool);
    EXPECT_EQ(early.GetCollectionsManager(), nullptr);
    EXPECT_TRUE(early.GetSpawnersFromFieldAndStorage().Count() == 0);
}

TEST_F(AnalyserScene, TheProviderReadsTheSpawnersOfTheSimulatedField) {
    // The acorn and pebble chains come from these templates, so they must be in the pool before
    // the simulation is given ids that name them.
    game::samples::AddSampleAnalyserTemplates(*board.pool);
    game::analyser::MergeFieldSimulation simulation(
        board.registry, {"PebbleSpawner1", "AcornSpawner1", "SilverChestSpawner1", "AcornSpawner2", "AcornSpawner1"});
    // The adapter refers to the simulation and the provider refers to the adapter, so the three
    // are declared in that order and destroyed in reverse.
    game::analyser::MergeFieldSpawners spawners(simulation);
    SimulationDataProvider provider(&spawners, board.pool);
    // The field holds acorn spawners of grades 1, 2 and 1, which become one entry of grade 2. The
    // silver chest spawner is left out.
    EXPECT_EQ(GradesOf(provider.GetSpawnersFromFieldAndStorage()), (Grades{{"AcornSpawner", 2}, {"PebbleSpawner", 1}}));
    // The pebble spawner is charged.
    EXPECT_EQ(GradesOf(provider.GetPermanentSpawners()), (Grades{{"AcornSpawner", 2}}));
    // The simulation has a rule of its own, distinct from the fixture's field.rule, and the
    // provider must use that one.
    EXPECT_EQ(provider.GetCollectionsManager(), simulation.Rule->GetCollectionsManager());
    EXPECT_EQ(simulation.Rule->Content().Get(), board.pool.Get());
}

// Calls the rest of the data interface and expects the same exception type from each call, with
// the operation's name in its message.
TEST_F(AnalyserScene, EveryOtherCoreOperationThrowsNotImplemented) {
    SimulationDataProvider provider(&field, board.pool);
    // The calls go through the base interface, as callers of the game's data provider make them,
    // so the overrides are what gets tested.
    game::ICoreDataProvider& core = provider;
    float probability = 0.f;
    // The first member serves twice, as the trace label and as the text looked for in the
    // exception's message. GetIcon is listed twice because it has two overloads, one taking a full
    // id and one a name with a grade.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Add", [&] { core.Add("Berry1", 1); }},
        {"AddReward", [&] { core.AddReward("Berry1", 1); }},
        {"AddInventoryCell", [&] { core.AddInventoryCell(1); }},
        {"GetInventoryCount", [&] { core.GetInventoryCount(); }},
        {"Remove", [&] { core.Remove("Berry1", 1); }},
        {"RemoveAll", [&] { core.RemoveAll({"Berry"}); }},
        {"Count", [&] { core.Count("Berry1"); }},
        {"GetIcon", [&] { core.GetIcon("Berry1"); }},
        {"GetIcon", [&] { core.GetIcon("Berry", 1); }},
        {"GetToolIcon", [&] { core.GetToolIcon("Scissors"); }},
        {"GetLayerCount", [&] { core.GetLayerCount("Berry"); }},
        {"GetSpawnerProducts", [&] { core.GetSpawnerProducts("BerrySpawner", 1); }},
        {"TryGetElementProbability", [&] { core.TryGetElementProbability("BerrySpawner1", "Berry1", probability); }},
        {"GetActualCooldownFor", [&] { core.GetActualCooldownFor("BerrySpawner"); }},
        {"ChangeToolCount", [&] { core.ChangeToolCount("Scissors", 1); }},
        {"OpenTool", [&] { core.OpenTool("Scissors"); }},
        {"GetAllSpawners", [&] { core.GetAllSpawners(); }},
        {"IsTutorialComplete", [&] { core.IsTutorialComplete("first"); }},
        {"GetOrdersItems", [&] { core.GetOrdersItems(); }},
    };
    // Ties the table to its expected length, so a row lost in an edit fails the test instead of
    // quietly shrinking it. A new operation needs both a row and a new count.
    EXPECT_EQ(operations.size(), 19u);
    for (const auto& [name, call] : operations) {
        SCOPED_TRACE(name);
        try {
            call();
            // Reached only when the call returns normally. An exception of another type is not
            // caught below and fails the test through the framework.
            ADD_FAILURE() << "no exception";
        } catch (const platform::NotImplementedError& e) {
            EXPECT_NE(std::string(e.Message()).find(name), std::string::npos) << e.Message();
        }
    }
}

// The experiment table.

constexpr const char* kUrl = "https://sheets.example/analyser/export?format=tsv";

// Keeps the two values that come from the sheet, level and start spawners, so parsed data can be
// compared with a literal list. Row order is kept and is part of the comparison.
std::vector<std::pair<int, Strings>> Rows(const std::vector<ExperimentData>& data) {
    std::vector<std::pair<int, Strings>> rows;
    for (const ExperimentData& e : data) rows.emplace_back(e.Level, e.StartSpawners);
    return rows;
}

// Feeds texts straight to the table component without a download, then compares the parsed rows
// and the exact error messages.
TEST_F(AnalyserScene, TheSheetParsesWithoutCarriageReturnsSkippingBadRowsAndBlankLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<int, Strings>> rows;
        // The full list of expected errors in order. An empty list means that nothing may be
        // logged as an error, so a part that is dropped silently differs from one that is
        // reported.
        Strings errors;
    };
    const std::vector<Case> cases = {
        {"CRLF line ends, extra cells ignored",
         "Level\tSpawners\tNote\r\n1\tBerry1\tfirst\r\n2\t Berry2 , Event1 \r\n3\tBerry3\r\n",
         {{1, {"BerrySpawner1"}}, {2, {"BerrySpawner2", "EventSpawner1"}}, {3, {"BerrySpawner3"}}},
         {}},
        {"LF line ends, no final line break", "Level\tSpawners\n4\tBerry1", {{4, {"BerrySpawner1"}}}, {}},
        {"unknown spawners and empty parts dropped", "Level\tSpawners\r\n5\tGarden3,,Berry2, ,Energy1x\r\n",
         {{5, {"BerrySpawner2"}}}, {}},
        {"a row without spawners", "Level\tSpawners\r\n6\r\n7\t\r\n", {{6, {}}, {7, {}}}, {}},
        {"blank lines, before the header too", "\r\n  \r\nLevel\tSpawners\r\n\r\n8\tBerry1\r\n\t \r\n",
         {{8, {"BerrySpawner1"}}}, {}},
        {"a level that is no whole number",
         "Level\tSpawners\r\nabc\tBerry1\r\n9\tBerry1\r\n1.5\tBerry2\r\n\tBerry3\r\n",
         {{9, {"BerrySpawner1"}}},
         {"Experiment table line 2: the level \"abc\" is not a whole number; the row is skipped",
          "Experiment table line 4: the level \"1.5\" is not a whole number; the row is skipped",
          "Experiment table line 5: the level \"\" is not a whole number; the row is skipped"}},
        {"grades the spawner lacks", "Level\tSpawners\r\n10\tBerry0, Berry, Berry99, Berry2\r\n",
         {{10, {"BerrySpawner2"}}},
         {"The experiment table's spawner Berry0 has no grade 1 to 3; it is dropped",
          "The experiment table's spawner Berry has no grade 1 to 3; it is dropped",
          "The experiment table's spawner Berry99 has no grade 1 to 3; it is dropped"}},
        {"header only", "Level\tSpawners\r\n", {}, {}},
        {"empty", "", {}, {}},
    };
    auto object = platform::GameObject::Create("Table");
    auto table = object->AddComponent<AnalysisConditionsFromGoogleTable>();
    // Spawner names and their grade ranges are checked against this pool, so it must be set before
    // a text is parsed.
    table->_contentPool = board.pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before both the setting and the reading of the table, so an error logged by
        // either step counts towards this case.
        t.log().Clear();
        // Accepting a text says nothing about its rows: the header-only and the empty text are
        // accepted too and give no experiments.
        ASSERT_TRUE(table->SetTableText(c.text));
        const std::vector<ExperimentData> data = table->GetData();
        EXPECT_EQ(Rows(data), c.rows);
        // With CRLF line ends, a carriage return left on the row would stick to the last id and no
        // longer match a spawner's name.
        for (const ExperimentData& e : data)
            for (const std::string& id : e.StartSpawners) EXPECT_EQ(id.find('\r'), std::string::npos);
        EXPECT_EQ(t.log().Texts(LogType::Error), c.errors);
    }
}

// Callers may change the records they are given. The table must build fresh ones on the next call,
// not hand out shared data.
TEST_F(AnalyserScene, EachParseGivesRecordsOfItsOwn) {
    auto table = platform::GameObject::Create("Table")->AddComponent<AnalysisConditionsFromGoogleTable>();
    table->_contentPool = board.pool;
    ASSERT_TRUE(table->SetTableText("Level\tSpawners\r\n1\tBerry1\r\n"));
    std::vector<ExperimentData> first = table->GetData();
    // Both the number and the nested list are changed, so a shared list would show up as well as a
    // shared record.
    first[0].Level = 99;
    first[0].StartSpawners.clear();
    EXPECT_EQ(Rows(table->GetData()), (std::vector<std::pair<int, Strings>>{{1, {"BerrySpawner1"}}}));
}

TEST_F(AnalyserScene, TablesOverTheLimitsAreRefused) {
    auto table = platform::GameObject::Create("Table")->AddComponent<AnalysisConditionsFromGoogleTable>();
    table->_contentPool = board.pool;
    // Makes a text of the given number of data rows below one header line. The header is not
    // counted against the limit: sheet(10000) is accepted although it has 10001 lines. At 10 bytes
    // a row the texts stay near 100 KB, far below the byte limit, so the row limit alone decides.
    auto sheet = [](int rows) {
        std::string text = "Level\tSpawners\r\n";
        for (int i = 0; i < rows; ++i) text += "1\tBerry1\r\n";
        return text;
    };
    // The header and its line break take 6 bytes, so the padding brings the text to exactly
    // 1048576 bytes. The padding is one blank line, which adds no row.
    const std::string atBytes = "Level\n" + std::string(AnalysisConditionsFromGoogleTable::MaxTableBytes - 6, ' ');
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
        // Null for accepted texts. It is read in the refused branch only, because building a
        // string from a null pointer is undefined.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"the row limit", sheet(AnalysisConditionsFromGoogleTable::MaxTableRows), true, nullptr},
        {"one row more", sheet(AnalysisConditionsFromGoogleTable::MaxTableRows + 1), false,
         "The experiment table is refused: 10001 rows, more than 10000"},
        {"the byte limit", atBytes, true, nullptr},
        {"one byte more", atBytes + " ", false, "The experiment table is refused: 1048577 bytes, more than 1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good table first: a refused one must not leave it in place.
        ASSERT_TRUE(table->SetTableText("Level\tSpawners\r\n1\tBerry1\r\n"));
        t.log().Clear();
        // The return value and HasTable must agree. A refusal also removes the good table set just
        // before, so the component ends up with no table and not with an outdated one.
        EXPECT_EQ(table->SetTableText(c.text), c.accepted);
        EXPECT_EQ(table->HasTable(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
        } else {
            EXPECT_EQ(t.log().Texts(LogType::Error), Strings{c.error});
            EXPECT_TRUE(table->GetData().empty());
        }
    }
    // The last case was a refusal, so the component is left without rows.
    EXPECT_EQ(table->GetData().size(), 0u);
}

// Follows one download per case from activation to its outcome. Success stores the body as the
// table; either failure leaves no table and logs one error that names the address and the reason.
TEST_F(AnalyserScene, TheSheetIsDownloadedWhenTheSceneStartsAndAFailedRequestKeepsNoTable) {
    using platform::http::FakeHttpAnswer;
    struct Case {
        const char* name;
        FakeHttpAnswer answer;
        // Drives the checks below: whether a table is held, whether the success message is logged,
        // and which branch is tested.
        bool kept;
        const char* error;
    };
    // The error page carries a well-formed sheet as its body. The status must therefore decide,
    // since a component that looked at the body alone would accept it.
    const std::vector<Case> cases = {
        {"the sheet", FakeHttpAnswer::Ok("Level\tSpawners\r\n2\tBerry2\r\n"), true, nullptr},
        {"an error page", FakeHttpAnswer::Status(500, "Level\tSpawners\r\n2\tBerry2\r\n"), false,
         "The experiment table could not be downloaded from https://sheets.example/analyser/export?format=tsv: "
         "ProtocolError (HTTP/1.1 500 Internal Server Error)"},
        {"no connection", FakeHttpAnswer::ConnectionFailure(), false,
         "The experiment table could not be downloaded from https://sheets.example/analyser/export?format=tsv: "
         "ConnectionError (Cannot connect to destination host)"},
    };
    auto& fake = platform::http::Http::Fake();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is set up before the object is activated, because activation is what leads to
        // the request.
        fake.Script(kUrl, c.answer);
        t.log().Clear();
        auto object = platform::GameObject::Create("Table");
        // Kept inactive while the component is added and its fields are filled, so the start of
        // the component finds the address and the pool in place.
        object->SetActive(false);
        auto table = object->AddComponent<AnalysisConditionsFromGoogleTable>();
        table->_tableUrl = kUrl;
        table->_contentPool = board.pool;
        // A table taken before the answer arrives is replaced by the answer's outcome.
        ASSERT_TRUE(table->SetTableText("Level\tSpawners\r\n1\tBerry1\r\n"));
        // The fake counts calls over all the cases, so the number before activation is needed to
        // tell this case's request from earlier ones.
        const int calls = fake.CallCount(kUrl);
        object->SetActive(true);
        // Both conditions are needed. Before the request goes out the component is not downloading
        // either, so waiting for that alone could end too early.
        ASSERT_TRUE(t.RunUntil([&] { return fake.CallCount(kUrl) > calls && !table->IsDownloading(); }, 10));
        // Exactly one request, with no second try after a failure.
        EXPECT_EQ(fake.CallCount(kUrl), calls + 1);
        EXPECT_EQ(table->HasTable(), c.kept);
        EXPECT_EQ(t.log().Contains(LogType::Log, "Table data downloaded!"), c.kept);
        if (c.kept) {
            // Level 2 with BerrySpawner2 comes from the answer; the table set by hand had level 1
            // with BerrySpawner1.
            EXPECT_EQ(Rows(table->GetData()), (std::vector<std::pair<int, Strings>>{{2, {"BerrySpawner2"}}}));
        } else {
            EXPECT_TRUE(table->TableText().empty());
            EXPECT_TRUE(table->GetData().empty());
            EXPECT_EQ(t.log().Texts(LogType::Error), Strings{c.error});
        }
        // The step gives the destruction a frame to run, so this component is gone before the next
        // case scripts its answer.
        platform::Object::Destroy(object.Get());
        t.Step();
    }
}

// Destroys the component while its request is under way. The answer that arrives later must not be
// processed.
TEST_F(AnalyserScene, AnAnswerAfterTheTableIsGoneIsDropped) {
    auto& fake = platform::http::Http::Fake();
    fake.Answer(kUrl, "Level\tSpawners\r\n2\tBerry2\r\n");
    // Holds the answer back, which gives the test a fixed point between request and answer at
    // which to destroy the object.
    fake.Hold(kUrl);
    auto object = platform::GameObject::Create("Table");
    auto table = object->AddComponent<AnalysisConditionsFromGoogleTable>();
    // The object is active from the beginning here, so the address is set before RunUntil runs the
    // first frame.
    table->_tableUrl = kUrl;
    // Proves that a request is really waiting. Without it the test could pass simply because
    // nothing had been asked for yet.
    ASSERT_TRUE(t.RunUntil([&] { return fake.HeldCount(kUrl) == 1; }, 10));
    platform::Object::Destroy(object.Get());
    t.Step();
    fake.Release(kUrl);
    // Leaves the released answer a few frames to be delivered. Checking at once could miss a late
    // success message.
    t.StepFrames(3);
    EXPECT_FALSE(t.log().Contains(LogType::Log, "Table data downloaded!"));
}

// The sample configuration and experiment table.

std::string SourcePath(const std::string& relative) {
    // Falls back to the working directory when the variable is not set, so the tests then have to
    // be started from the source root.
    const char* root = std::getenv("MORV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

// Loads the sample configuration from disk, reads it back through the game's own lookup, and
// checks its names and grades against the pool. The sample experiment table is then checked
// against the levels of that configuration.
TEST_F(AnalyserScene, TheSampleConfigurationIsReadThroughTheGamesRemoteConfiguration) {
    // The sample configuration and table are written for the analyser's own chains.
    game::samples::AddSampleAnalyserTemplates(*board.pool);
    auto root = platform::GameObject::Create("Config")->AddComponent<game::ConfigurableRoot>();
    ASSERT_TRUE(game::analyser::LoadAnalyserConfiguration(SourcePath("content/analyser"), *root)) << t.log().Dump();
    game::Contexts* contexts = game::Contexts::sharedInstance().get();
    // The lookups below go through the contexts, so the loaded root has to be installed there
    // first.
    contexts->assets()->ReplaceConfigurableRoot(root);

    platform::Ref<game::PlayerLevelsConfigData> levels;
    ASSERT_TRUE(game::RemoteConfigs::TryGetConfigByType(contexts, game::ConfigType::PlayerLevelConfig, levels));
    ASSERT_GE(levels->Levels().Count(), 3);
    for (const auto& entry : levels->Levels()) {
        // The dictionary key and the level inside the record are stored separately in the data and
        // have to agree.
        EXPECT_EQ(entry.Key, entry.Value.Level);
        EXPECT_GT(entry.Value.Experience, 0);
        EXPECT_GT(entry.Value.MaxOrdersCount, 0);
        // The list holds chain names without grades, so they can be given to the pool as they are.
        for (const std::string& name : platform::Strings::Split(entry.Value.AvailableSpawners, ',', true))
            EXPECT_NE(board.pool->GetPrefab<ASpawner>(name), nullptr) << name;
    }
    platform::Ref<game::MergeOrderGenerationData> generation;
    ASSERT_TRUE(game::RemoteConfigs::TryGetConfigByType(contexts, game::ConfigType::MergeOrderGenerationData, generation));
    EXPECT_FALSE(generation->Entries.empty());
    // Every item orders may ask for is a grade of a sample chain.
    for (const game::MergeOrderItemData& item : generation->Items) {
        int32_t grade = 0;
        // Splits an item id into the chain name, which is returned, and the grade, which is
        // written to the second argument. The pool knows chains by name, and the grade is then
        // held against the chain's layer count.
        const std::string name = game::MergeElementData::ParseId(item.ID, grade);
        auto* element = board.pool->GetPrefab<game::AMergeContent>(name);
        ASSERT_NE(element, nullptr) << item.ID;
        EXPECT_TRUE(grade >= 1 && grade <= element->GetLayerCount()) << item.ID;
    }

    // Coin quests and item quests, the items grades of the sample chains.
    int coinQuests = 0, itemQuests = 0;
    for (const auto& entry : root->QuestsDataConfig->QuestsData()) {
        EXPECT_EQ(entry.Key, entry.Value.ID);
        bool coins = false;
        for (const game::Resource& r : entry.Value.Condition.resources) {
            // One coin resource is enough to make the quest a coin quest, whatever else its
            // condition asks for.
            coins = coins || r.type == game::ResourceType::Coin;
            // Only merge elements have a prefab in the pool to look up; coins, for one, are not
            // tested further.
            if (r.type != game::ResourceType::MergeElement) continue;
            int32_t grade = 0;
            EXPECT_NE(board.pool->GetPrefab<game::AMergeContent>(game::MergeElementData::ParseId(r.id, grade)), nullptr)
                << r.id;
        }
        // A quest whose condition has no coins is counted as an item quest, so each quest falls
        // into exactly one of the two counts.
        ++(coins ? coinQuests : itemQuests);
    }
    EXPECT_GT(coinQuests, 0);
    EXPECT_GT(itemQuests, 0);
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();

    // The sample table: CRLF line ends, every row an experiment with known spawners.
    auto table = platform::GameObject::Create("Table")->AddComponent<AnalysisConditionsFromGoogleTable>();
    table->_contentPool = board.pool;
    const std::string sheet = platform::File::ReadAllText(SourcePath("content/analyser/experiments.tsv"));
    // Makes sure the file still has CRLF line ends. An editor or a checkout that converted them
    // would otherwise silently take that case out of this test.
    EXPECT_NE(sheet.find("\r\n"), std::string::npos);
    ASSERT_TRUE(table->SetTableText(sheet));
    const std::vector<ExperimentData> data = table->GetData();
    ASSERT_FALSE(data.empty());
    // Counts the comma-separated parts of the second column over the non-blank lines, header
    // included. A header and one row with two spawners give 1 + 2 = 3 cells and 2 parsed spawners,
    // hence the minus one below. Each line must contain a tab, since the second piece is read
    // without a check.
    int32_t cells = 0;
    for (const std::string& line : platform::Strings::Split(sheet, '\n', true))
        cells += static_cast<int32_t>(platform::Strings::Split(platform::Strings::Split(line, '\t')[1], ',').size());
    size_t spawners = 0;
    for (const ExperimentData& e : data) {
        // An experiment starts at a player level, so the level configuration loaded above must
        // contain it.
        EXPECT_TRUE(levels->Levels().ContainsKey(e.Level)) << e.Level;
        EXPECT_FALSE(e.StartSpawners.empty()) << e.Level;
        spawners += e.StartSpawners.size();
    }
    // No name of the sheet is unknown to the pool: only the header's cell is not a spawner.
    EXPECT_EQ(static_cast<int32_t>(spawners), cells - 1);
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
}

// Spoils one of the three texts at a time and checks that reading is refused as a whole, with
// neither part of the root filled in.
TEST_F(AnalyserScene, AConfigurationLackingATableIsRefusedAndLeavesTheRootAsItWas) {
    const std::string folder = SourcePath("content/analyser/");
    const game::analyser::AnalyserConfigurationTexts good{
        platform::File::ReadAllText(folder + game::analyser::QuestsFileName),
        platform::File::ReadAllText(folder + game::analyser::PlayerLevelsFileName),
        platform::File::ReadAllText(folder + game::analyser::OrderGenerationFileName)};
    struct Case {
        const char* name;
        // Changes a copy of the valid texts in place. The other two texts stay valid, so the
        // refusal can be traced to the spoilt one.
        std::function<void(game::analyser::AnalyserConfigurationTexts&)> spoil;
        const char* error;
    };
    // Malformed and empty tables give the same message for a given file, because in both cases
    // nothing usable is left to read.
    const std::vector<Case> cases = {
        {"no quests", [](auto& c) { c.quests = R"({"_questsData":{"keys":[],"values":[]}})"; }, "no quests in Quests.json"},
        {"malformed quests", [](auto& c) { c.quests = "{"; }, "no quests in Quests.json"},
        {"no levels", [](auto& c) { c.playerLevels = ""; }, "no player levels in PlayerLevels.json"},
        {"empty levels", [](auto& c) { c.playerLevels = R"({"_levels":{"keys":[],"values":[]}})"; },
         "no player levels in PlayerLevels.json"},
        {"no generation entry", [](auto& c) { c.orderGeneration = R"({"Entries":[],"Items":[]})"; },
         "no order-generation entry in OrderGeneration.json"},
        {"malformed generation", [](auto& c) { c.orderGeneration = "[1,"; },
         "no order-generation entry in OrderGeneration.json"},
    };
    // One root serves all the cases, so a value left behind by one refusal would also be seen by
    // the cases after it.
    auto root = platform::GameObject::Create("Config")->AddComponent<game::ConfigurableRoot>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::analyser::AnalyserConfigurationTexts texts = good;
        c.spoil(texts);
        t.log().Clear();
        EXPECT_FALSE(game::analyser::ReadAnalyserConfiguration(texts, *root));
        // The quests are spoilt in just two of the cases. In the others they are valid, yet they
        // must not be stored while another table is missing.
        EXPECT_EQ(root->QuestsDataConfig, nullptr);
        EXPECT_EQ(root->RemoteConfigs, nullptr);
        EXPECT_TRUE(t.log().Contains(LogType::Error, std::string("The analyser configuration is refused: ") + c.error))
            << t.log().Dump();
    }
    t.log().Clear();
    EXPECT_FALSE(game::analyser::LoadAnalyserConfiguration(SourcePath("content/no-such-folder"), *root));
    EXPECT_TRUE(t.log().Contains(LogType::Error, "The analyser configuration is refused: ")) << t.log().Dump();
    // The unspoilt texts are accepted by the same root at the end, so the refusals came from the
    // spoilt parts and did not make the root unusable.
    EXPECT_TRUE(game::analyser::ReadAnalyserConfiguration(good, *root));
    EXPECT_NE(root->RemoteConfigs, nullptr);
}

}  // namespace
