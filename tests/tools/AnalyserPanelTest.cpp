// The orders analyser's panel in the analyser's scene: the iterations text, the texts it shows,
// the runs it refuses, and table runs over the sample table on the runtime's virtual time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/base/Dictionary.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "board/contents/ContentPool.h"
#include "board/engine/RunTime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/analyser/AnalizerPanel.h"
#include "tools/analyser/AnalyserScene.h"
#include "tools/analyser/AnalysisConditionsFromGoogleTable.h"
#include "tools/analyser/AnalysisTables.h"
#include "tools/analyser/OrdersAnalizer.h"
#include "services/config/ConfigurableRoot.h"

namespace {

using game::analyser::AnalizerPanel;
using game::analyser::AnalyserScene;
using game::analyser::AnalysisResultData;
using game::analyser::AnalysisResultPanel;
using platform::LogType;
using Strings = std::vector<std::string>;

std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

constexpr const char* kSheet = "Level\tSpawners\r\n1\tAcorn1\r\n2\tAcorn1, Pebble1\r\n";

TEST(AnalyserPanelText, TheIterationsTextGivesACountOfAtLeastOne) {
    constexpr int32_t huge = std::numeric_limits<int32_t>::max();
    const struct {
        const char* text;
        int32_t count;
    } cases[] = {
        {"", 1}, {"abc", 1}, {"-2", 1}, {"0", 1}, {"3.5", 1}, {"2x", 1}, {"1", 1}, {" 7 ", 7}, {"+12", 12},
        {"1000", 1000}, {"1001", 1001},
        // Too large for a count is still too large, never one iteration.
        {"99999999999", huge}, {"999999999999999999999999", huge}, {"-99999999999", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(AnalizerPanel::ParseIterations(c.text), c.count) << '"' << c.text << '"';
}

TEST(AnalyserPanelText, RechargesAreWrittenInMapOrderAndTheElapsedTimeAsHoursMinutesSeconds) {
    platform::Dictionary<std::string, int32_t> counts;
    counts["PebbleSpawner2"] = 3;
    counts["AcornSpawner1"] = 0;
    EXPECT_EQ(AnalizerPanel::LogRechargesData(counts), "PebbleSpawner2:3, AcornSpawner1:0, ");
    platform::Dictionary<std::string, float> means;
    means["AcornSpawner1"] = 125.5f;
    means["PebbleSpawner1"] = 1.f / 3.f;
    EXPECT_EQ(AnalizerPanel::LogRechargesData(means), "AcornSpawner1:125.5, PebbleSpawner1:0.3333333, ");
    EXPECT_EQ(AnalizerPanel::LogRechargesData(platform::Dictionary<std::string, float>{}), "");

    const struct {
        float seconds;
        const char* text;
    } times[] = {{0.f, "00:00:00"}, {0.99f, "00:00:00"}, {271.f, "00:04:31"}, {3599.9f, "00:59:59"},
                 {3600.f, "01:00:00"}, {360000.f, "100:00:00"}, {-5.f, "00:00:00"}};
    for (const auto& c : times) EXPECT_EQ(AnalizerPanel::ElapsedTime(c.seconds), c.text) << c.seconds;
}

TEST(AnalyserPanelText, TheResultViewShowsTheTenTextsWithoutNotifying) {
    platform::harness::TestRuntime t;
    auto view = platform::GameObject::Create("Results")->AddComponent<AnalysisResultPanel>();
    int notified = 0;
    const auto input = [&](const char* name) {
        auto field = platform::GameObject::Create(name)->AddComponent<platform::InputField>();
        field->onValueChanged.AddListener([&notified](const std::string&) { ++notified; });
        return field;
    };
    view->_energySpendedForMergeOrders = input("a");
    view->_averageEnergyForMergeOrder = input("b");
    view->_medianEnergyForMergeOrder = input("c");
    view->_averageEnergyForCommonOrderByDifficulty = input("d");
    view->_medianEnergyForCommonOrderByDifficulty = input("e");
    view->_commonOrdersCompletionByDifficulty = input("f");
    view->_averageCoinsForCommonOrderByDifficulty = input("g");
    view->_spawnersRecharges = input("h");
    view->_spawnersRechargeTime = input("i");
    view->_coinsReceived = input("j");

    AnalysisResultData data;
    data.EnergySpendedForMergeOrders = 40.5f;
    data.AverageEnergyForMergeOrder = 13.5f;
    data.MedianEnergyForMergeOrder = 12.f;
    data.AverageEnergyForCommonOrderByDifficulty = {1.5f, 2.f, 0.f};
    data.MedianEnergyForCommonOrderByDifficulty = {1.f, 2.f, 3.f};
    data.CommonOrdersCompletionByDifficulty = {4.f, 0.5f, 0.f};
    data.AverageCoinsForCommonOrderByDifficulty = {10.f, 20.25f, std::numeric_limits<float>::quiet_NaN()};
    data.SpawnersRechargeMap["AcornSpawner1"] = 2.f;
    data.SpawnersRechargeTimeMap["AcornSpawner1"] = 7200.f;
    data.SpawnersRechargeTimeMap["PebbleSpawner1"] = 0.f;
    data.CoinsReceived = 125.5f;
    view->ShowAnalysis(data);

    EXPECT_EQ(view->_energySpendedForMergeOrders->text(), "EnergySpendedForMergeOrders: 40.5");
    EXPECT_EQ(view->_averageEnergyForMergeOrder->text(), "AverageEnergyForMergeOrder: 13.5");
    EXPECT_EQ(view->_medianEnergyForMergeOrder->text(), "MedianEnergyForMergeOrder: 12");
    EXPECT_EQ(view->_averageEnergyForCommonOrderByDifficulty->text(),
              "AverageEnergyForCommonOrderByDifficulty low:1.5, com:2, high:0");
    EXPECT_EQ(view->_medianEnergyForCommonOrderByDifficulty->text(),
              "MedianEnergyForCommonOrderByDifficulty low:1, com:2, high:3");
    EXPECT_EQ(view->_commonOrdersCompletionByDifficulty->text(),
              "CommonOrdersCompletionByDifficulty low:4, com:0.5, high:0");
    EXPECT_EQ(view->_averageCoinsForCommonOrderByDifficulty->text(),
              "AverageCoinsForCommonOrderByDifficulty low:10, com:20.25, high:NaN");
    EXPECT_EQ(view->_spawnersRecharges->text(), "AcornSpawner1:2, ");
    EXPECT_EQ(view->_spawnersRechargeTime->text(), "AcornSpawner1:7200, PebbleSpawner1:0, ");
    EXPECT_EQ(view->_coinsReceived->text(), "CoinsReceived: 125.5");
    EXPECT_EQ(notified, 0);
}

// The analyser's scene over the sample configuration, the tables written to a folder of the
// test's own.
class AnalyserPanel : public ::testing::Test {
protected:
    void SetUp() override {
        out = std::filesystem::temp_directory_path() /
              ("analyser-panel-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
    }
    void TearDown() override { std::filesystem::remove_all(out); }

    AnalyserScene Build(const std::string& url = {}) {
        AnalyserScene scene = AnalyserScene::Build(SourcePath("content/analyser"), url);
        scene.panel->_outputFolder = out.string();
        t.Step();
        return scene;
    }

    // The driver is one of a kind: the next scene needs this one gone.
    void Drop(AnalyserScene& scene) {
        const auto drop = [](auto& handle) {
            if (handle) platform::Object::Destroy(handle->gameObject());
        };
        drop(scene.panel);
        drop(scene.table);
        drop(scene.driver);
        drop(scene.root);
        drop(scene.pool);
        drop(scene.registry);
        t.Step();
    }

    static std::string Label(const AnalyserScene& scene) { return scene.panel->_analizeTableButtonText->text(); }
    bool Wrote() const { return !std::filesystem::is_empty(out); }

    // A second a frame, so that the running label's clock moves from frame to frame.
    static platform::harness::HarnessConfig SecondFrames() {
        platform::harness::HarnessConfig config;
        config.runtime.frameDelta = 1.0;
        return config;
    }

    platform::harness::TestRuntime t{SecondFrames()};
    std::filesystem::path out;
};

TEST_F(AnalyserPanel, ARunIsRefusedWithTheReasonInTheLogAndTheLabel) {
    constexpr const char* kUrl = "https://sheets.example/analyser/export?format=tsv";
    auto& fake = platform::http::Http::Fake();
    const struct {
        const char* name;
        std::function<void(AnalyserScene&)> arrange;
        const char* iterations;
        const char* why;
    } cases[] = {
        {"no table given", [](AnalyserScene&) {}, "2", "no experiment table (its download failed or none was given)"},
        {"a table holding only its header", [](AnalyserScene& s) { s.table->SetTableText("Level\tSpawners\r\n\r\n"); },
         "2", "the experiment table holds no experiments"},
        {"rows without a level", [](AnalyserScene& s) { s.table->SetTableText("Level\tSpawners\r\nx\tAcorn1\r\n"); },
         "2", "the experiment table holds no experiments"},
        {"too many iterations", [](AnalyserScene& s) { s.table->SetTableText(kSheet); }, "1001",
         "at most 1000 iterations, not 1001"},
        {"too many experiments in all",
         [](AnalyserScene& s) {
             std::string sheet = "Level\tSpawners\r\n";
             for (int row = 0; row < 1001; ++row) sheet += "1\tAcorn1\r\n";
             s.table->SetTableText(sheet);
         },
         "1000", "at most 1000000 experiments in a run, not 1001000"},
        {"the table still downloading",
         [&](AnalyserScene& s) {
             fake.Answer(kUrl, kSheet);
             fake.Hold(kUrl);
             s.table->_tableUrl = kUrl;
             s.table->DownloadTableData();
         },
         "2", "the experiment table is still downloading"},
        {"a failed download",
         [&](AnalyserScene& s) {
             fake.Script(kUrl, platform::http::FakeHttpAnswer::Status(404, kSheet));
             s.table->_tableUrl = kUrl;
             s.table->DownloadTableData();
             ASSERT_TRUE(t.RunUntil([&] { return !s.table->IsDownloading(); }, 10));
         },
         "2", "no experiment table (its download failed or none was given)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyserScene scene = Build();
        c.arrange(scene);
        scene.panel->_iterationsInput->set_text(c.iterations);
        t.log().Clear();
        EXPECT_FALSE(scene.panel->AnalyzeTableConditions());
        EXPECT_FALSE(scene.panel->IsRunning());
        EXPECT_EQ(scene.panel->Refusal(), c.why);
        EXPECT_EQ(Label(scene), std::string("Refused: ") + c.why);
        EXPECT_TRUE(t.log().Contains(LogType::Error, std::string("The table run is refused: ") + c.why)) << t.log().Dump();
        t.StepFrames(3);
        EXPECT_FALSE(Wrote());
        fake.Release(kUrl);
        Drop(scene);
    }
}

TEST_F(AnalyserPanel, ADriverThatRefusesTheCopyEndsTheRunWithTheReasonOnTheLabel) {
    // A configuration folder without tables: the driver refuses every run.
    AnalyserScene scene = AnalyserScene::Build(SourcePath("content/analyser/missing"));
    scene.panel->_outputFolder = out.string();
    t.Step();
    scene.table->SetTableText(kSheet);
    scene.panel->_iterationsInput->set_text("3");
    scene.panel->_analizeTableButtonText->set_text("something else");
    t.log().Clear();
    EXPECT_FALSE(scene.panel->AnalyzeTableConditions());
    EXPECT_FALSE(scene.panel->IsRunning());
    EXPECT_EQ(Label(scene), "Refused: the analyser refused the experiments");
    EXPECT_EQ(scene.panel->Refusal(), "the analyser refused the experiments");
    EXPECT_TRUE(t.log().Contains(LogType::Error, "The table run ends: the analyser refused iteration 0")) << t.log().Dump();
    EXPECT_FALSE(t.log().Contains(LogType::Error, "Iteration 0 completed"));
    t.StepFrames(5);
    EXPECT_EQ(Label(scene), "Refused: the analyser refused the experiments");
    EXPECT_FALSE(scene.panel->LastRunWritten());
    EXPECT_FALSE(Wrote());
    Drop(scene);
}

// The panel's lines of a run: the iteration lines and the tables' closing line, in order.
Strings RunLines(const platform::LogCapture& log) {
    Strings lines;
    for (const std::string& text : log.Texts(LogType::Error))
        if (text.rfind("Iteration ", 0) == 0 || text.rfind("Table Analysiscomplete", 0) == 0) lines.push_back(text);
    return lines;
}

std::string Read(const std::filesystem::path& path) {
    return std::filesystem::exists(path) ? platform::File::ReadAllText(path.string()) : std::string("(none)");
}

constexpr int kRunFrames = 2000000;

TEST_F(AnalyserPanel, IterationsRunOneAfterAnotherThenTheTablesAreWrittenAndASecondRunStartsAgain) {
    AnalyserScene scene = Build();
    ASSERT_TRUE(scene.table->SetTableText(platform::File::ReadAllText(SourcePath("content/analyser/experiments.tsv"))));
    scene.panel->_iterationsInput->set_text("3");
    t.log().Clear();
    ASSERT_TRUE(scene.panel->AnalyzeTableConditions()) << t.log().Dump();
    EXPECT_TRUE(scene.panel->IsRunning());
    EXPECT_EQ(scene.panel->IterationsCount(), 3);
    // A press while it runs is refused and the run goes on.
    EXPECT_FALSE(scene.panel->AnalyzeTableConditions());
    EXPECT_EQ(scene.panel->Refusal(), "a run is going on");
    EXPECT_TRUE(scene.panel->IsRunning());
    ASSERT_TRUE(t.RunUntil([&] { return !scene.panel->IsRunning(); }, kRunFrames));

    const std::string table = "Table Analysiscomplete, data saved to path: " + (out / "analysis.csv").string();
    EXPECT_EQ(RunLines(t.log()), (Strings{"Iteration 0 completed, starting 1", "Iteration 1 completed, starting 2",
                                          "Iteration 2 completed, starting 3", table}));
    EXPECT_TRUE(scene.panel->LastRunWritten());
    EXPECT_EQ(scene.panel->OrdersPath(), (out / "orders.csv").string());
    EXPECT_EQ(scene.panel->AnalysisPath(), (out / "analysis.csv").string());
    EXPECT_EQ(Label(scene), AnalizerPanel::IdleLabel);
    const std::string orders = Read(out / "orders.csv");
    const std::string analysis = Read(out / "analysis.csv");
    EXPECT_NE(orders.find("GenIndex;"), std::string::npos);
    // One line per experiment row after the header.
    EXPECT_EQ(std::count(analysis.begin(), analysis.end(), '\n'), 5) << analysis;

    // One iteration with the same seed: from the first copy again, so the orders of the first
    // iteration come out the same; the averages are those of that one copy.
    scene.panel->_iterationsInput->set_text("");
    t.log().Clear();
    ASSERT_TRUE(scene.panel->AnalyzeTableConditions()) << t.log().Dump();
    ASSERT_TRUE(t.RunUntil([&] { return !scene.panel->IsRunning(); }, kRunFrames));
    EXPECT_EQ(RunLines(t.log()), (Strings{"Iteration 0 completed, starting 1", table}));
    EXPECT_EQ(Read(out / "orders.csv"), orders);
    Drop(scene);
}

TEST_F(AnalyserPanel, TheLabelShowsTheRunningLevelAndTheElapsedVirtualTime) {
    AnalyserScene scene = Build();
    ASSERT_TRUE(scene.table->SetTableText(kSheet));
    scene.panel->_iterationsInput->set_text("2");
    ASSERT_TRUE(scene.panel->AnalyzeTableConditions()) << t.log().Dump();
    const float start = platform::Time::realtimeSinceStartup();
    // Frame by frame the level and the seconds move on.
    int frames = 0;
    std::string last;
    while (scene.panel->IsRunning() && frames < 100000) {
        t.Step();
        ++frames;
        if (!scene.panel->IsRunning()) break;
        // The level as the panel saw it this frame: the driver may move on later in the frame.
        last = Label(scene);
        const std::string elapsed = AnalizerPanel::ElapsedTime(platform::Time::realtimeSinceStartup() - start);
        ASSERT_TRUE(last == "Current level:1\n" + elapsed || last == "Current level:2\n" + elapsed) << last;
    }
    EXPECT_GT(frames, 2);
    EXPECT_EQ(last.rfind("Current level:", 0), 0u) << last;
    EXPECT_NE(last.substr(last.size() - 8), "00:00:00") << last;
    ASSERT_TRUE(t.RunUntil([&] { return !scene.panel->IsRunning(); }, kRunFrames));
    EXPECT_EQ(Label(scene), AnalizerPanel::IdleLabel);
    Drop(scene);
}

TEST_F(AnalyserPanel, TablesThatCannotBeWrittenEndTheRunWithTheIdleLabel) {
    AnalyserScene scene = Build();
    ASSERT_TRUE(scene.table->SetTableText(kSheet));
    scene.panel->_iterationsInput->set_text("1");
    scene.panel->_outputFolder = (out / "no-such-folder").string();
    t.log().Clear();
    ASSERT_TRUE(scene.panel->AnalyzeTableConditions()) << t.log().Dump();
    ASSERT_TRUE(t.RunUntil([&] { return !scene.panel->IsRunning(); }, kRunFrames));
    EXPECT_FALSE(scene.panel->LastRunWritten());
    EXPECT_EQ(Label(scene), AnalizerPanel::IdleLabel);
    EXPECT_TRUE(t.log().Contains(LogType::Error, "The result tables could not be written to " +
                                                     (out / "no-such-folder").string()))
        << t.log().Dump();
    EXPECT_FALSE(t.log().Contains(LogType::Error, "Table Analysiscomplete"));
    Drop(scene);
}

}  // namespace
