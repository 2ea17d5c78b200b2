// The merge board's analytics through the dispatcher, read back from the recording services: the open and close records with the
// board state and the session counters (spawners off the board, two grades of one spawner,
// application quit), the first-time milestones, the tools and the coins.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/engine/Project.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/StatisticAction.h"
#include "core/data/Resource.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "services/analytics/BoardAnalyticData.h"
#include "merge_ui/CoreAnalyticController.h"
#include "merge/mode/ResourceCollector.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/WallClock.h"
#include "tests/merge/mode/ModeFixture.h"
#include "tests/services/analytics/AnalyticsRecorder.h"

namespace mode_test {
namespace {

using game::CoreAnalyticController;

using Sent = analytics_test::AnalyticsRecorder::Sent;

// The kind name marks this step as a dialogue. The milestones test also sends a plain ActionInfo
// with a valid index, which must be ignored because it lacks this name.
class DialogStep : public game::ActionInfo {
public:
    std::string_view KindName() const override { return "ActionDialog"; }
};

// Events are raised on the project's own dispatchers, as the game does, and the results are read
// in two places: the sent events in the recorder, and the statistic actions in the player data.
class BoardAnalytics : public MergeScene {
protected:
    void SetUp() override {
        MergeScene::SetUp();
        recorder.emplace();
        analytics = platform::GameObject::Create("Analytics")->AddComponent<CoreAnalyticController>();
    }

    // Creates a free-standing object that is never put on the board, which is how the tests get
    // spawners that are already gone when the board is closed. The grade is applied only to types
    // derived from AMergeContent; for others the argument is ignored.
    template <class T>
    T* Make(const std::string& name, int32_t grade) {
        T* item = platform::GameObject::Create(name)->AddComponent<T>().Get();
        if constexpr (std::is_base_of_v<game::AMergeContent, T>) item->set_Layer(grade);
        return item;
    }
    // Keeps the order of sending and skips events before the cleared index, so a test can look at
    // one phase at a time without resetting the recorder.
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> found;
        for (const Sent& s : recorder->Events())
            if (s.name == name && s.index >= cleared) found.push_back(s);
        return found;
    }
    std::vector<std::string> Prologues() const {
        std::vector<std::string> types;
        for (const Sent& s : Named("prologue")) types.push_back(s.Get("action_type"));
        return types;
    }
    // Reads the action entities in the player data, a separate output from the sent events: a
    // merge, for instance, can leave an action here without a milestone being sent.
    std::vector<game::PlayerDataEntity*> Actions(game::ActionType type) {
        std::vector<game::PlayerDataEntity*> found;
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            if (e->action()->type == type) found.push_back(e);
        return found;
    }

    // Events before this index were looked at already.
    size_t cleared = 0;
    std::optional<analytics_test::AnalyticsRecorder> recorder;
    platform::Handle<CoreAnalyticController> analytics;
};

// The close event starts with these same keys and adds its own after them. Keys are compared as a
// list, so their order matters as well.
const std::vector<std::string> OpenKeys = {"board_id",      "empty_blocks",  "web_elements", "spawners",
                                           "spawner_timer", "spawner_count", "spawner_grade"};

TEST_F(BoardAnalytics, OpenAndCloseCarryTheBoardAndTheSessionCounters) {
    EnterAsNewPlayer();
    ASSERT_TRUE(analytics->IsStarted());
    auto open = Named("open_board");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0].flush);
    EXPECT_EQ(open[0].Keys(), OpenKeys);
    EXPECT_EQ(open[0].Get("board_id").size(), 36u);
    // The id belongs to one opening of the board. The close event must repeat it, which is what
    // lets the two records be matched.
    EXPECT_EQ(open[0].Get("board_id"), analytics->BoardId());
    EXPECT_NE(open[0].Get("empty_blocks"), "0");

    // One spawner dropped on the board but is gone, another was destroyed and is gone.
    auto* dropper = Make<game::SimpleSpawner>("GhostSpawner", 3);
    auto* element = Make<game::SimpleElement>("GhostElement", 1);
    // Two drops by the same spawner add up in one entry, which appears below as the 2 in
    // spawner_elements.
    game::Project::ContentSpawned()(element, dropper, game::SpawnSource::Tap, 1);
    game::Project::ContentSpawned()(element, dropper, game::SpawnSource::Tap, 1);
    // This spawner never dropped anything, so its entry in spawner_elements is 0. It is listed at
    // all only because its destruction was reported.
    game::Project::OnSlotContentDestroyed()(Make<game::SimpleSpawner>("LostSpawner", 2));
    game::Project::ContentMerged()(element);
    auto* tool = Make<game::BursterTool>("BursterTool", 1);
    // The flag has to be set before the event is raised, since a tool is counted only if its last
    // use succeeded.
    tool->LastUsageSuccess = true;
    game::Project::MergeToolUsed()(tool);
    platform::WallClock::Advance(12.7);

    // Stopping the session is what sends the close event; its reason is the name of the enum
    // value.
    game::Project::OnSessionStop()(game::MergeExitReason::ExitButton);
    EXPECT_FALSE(analytics->IsStarted());
    auto close = Named("close_board");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_FALSE(close[0].flush);
    std::vector<std::string> closeKeys = OpenKeys;
    for (const char* k : {"reason", "time", "order_complete", "total_elements", "boosters", "energy",
                          "spawner_elements", "bubbles"})
        closeKeys.push_back(k);
    EXPECT_EQ(close[0].Keys(), closeKeys);
    EXPECT_EQ(close[0].Get("board_id"), open[0].Get("board_id"));
    EXPECT_EQ(close[0].Get("reason"), "ExitButton");
    // 12.7 seconds have passed on the clock, and the fraction is dropped rather than rounded up to
    // 13.
    EXPECT_EQ(std::stoi(close[0].Get("time")), 12);
    // The two drops above do not enter this figure, which reads 1; they are reported per spawner
    // in spawner_elements.
    EXPECT_EQ(close[0].Get("total_elements"), "1");
    EXPECT_EQ(close[0].Get("boosters"), "1");
    EXPECT_EQ(close[0].Get("bubbles"), "0");
    // The board's own spawners come first; the gone ones after them, under full and bare names.
    const std::string spawners = close[0].Get("spawners");
    const std::string tail = "GhostSpawner3/LostSpawner";
    // Must stop the test if it fails: the sizes are unsigned, so the subtraction below would wrap
    // round for a shorter string.
    ASSERT_GE(spawners.size(), tail.size());
    // Only the end of the list is compared, because the board's own spawners come before it. The
    // dropper appears with its grade attached, GhostSpawner3, and the destroyed one as plain
    // LostSpawner, although its grade is 2.
    EXPECT_EQ(spawners.substr(spawners.size() - tail.size()), tail) << spawners;
    const std::string elements = close[0].Get("spawner_elements");
    // The lists run in parallel, separated by slashes: the last two places belong to GhostSpawner
    // with 2 drops and LostSpawner with 0. The grades below follow the same order, 3 and then 2.
    EXPECT_EQ(elements.substr(elements.size() - 4), "/2/0") << elements;
    const std::string grades = close[0].Get("spawner_grade");
    EXPECT_EQ(grades.substr(grades.size() - 4), "/3/2") << grades;
    const std::string counts = close[0].Get("spawner_count");
    EXPECT_EQ(counts.substr(counts.size() - 2), "/1") << counts;

    // Closed: quitting sends nothing more.
    analytics->OnApplicationQuit();
    EXPECT_EQ(Named("close_board").size(), 1u);
}

// Quitting does not go through the session stop, so the controller has to close the board by
// itself and supply the reason.
TEST_F(BoardAnalytics, QuittingWithTheBoardOpenClosesItAsFoldToBackground) {
    EnterAsNewPlayer();
    analytics->OnApplicationQuit();
    auto close = Named("close_board");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].Get("reason"), "FoldToBackground");
    EXPECT_FALSE(analytics->IsStarted());
}

TEST_F(BoardAnalytics, MilestonesAreSentOnceInTheirOrder) {
    // Level starts: the first two are milestones, later ones only count.
    for (int i = 0; i < 3; ++i) game::Project::OnLevelStart()(nullptr);
    EXPECT_EQ(CoreAnalyticController::LevelStartCount(), 3);
    EXPECT_EQ(Prologues(), (std::vector<std::string>{"StartMerge", "SecondStartMerge"}));
    // Moves the starting point past the two start milestones, so that Prologues() is empty again
    // and the next checks see only what follows.
    cleared = recorder->Events().size();

    // A merge before the tutorials are done is no first merge.
    auto* element = Make<game::SimpleElement>("Plain", 1);
    // No milestone comes from this merge, but it still counts as a statistic action. It is one of
    // the four expected at the end, along with the three made after the tutorials.
    game::Project::ContentMerged()(element);
    // Index 0 would be the first tutorial step if this were a dialogue, so only the kind can keep
    // it out. The null action after it must be ignored too.
    game::ActionInfo notDialog;
    notDialog.ActionIndex = 0;
    game::Project::DialogueActionComplete()(&notDialog);
    game::Project::DialogueActionComplete()(nullptr);
    EXPECT_TRUE(Prologues().empty());

    DialogStep step;
    // Five steps give three milestones: 3 matches none, then 0, 1 and 2 send the first, second and
    // third, and the repeated 0 sends nothing. After these the first tutorials count as complete.
    for (int32_t index : {3, 0, 1, 2, 0}) {
        step.ActionIndex = index;
        game::Project::DialogueActionComplete()(&step);
    }
    EXPECT_TRUE(CoreAnalyticController::FirstTutorialsComplete());
    auto* commode = Make<game::SimpleSpawner>("CommodeSpawner", 1);
    game::Project::ContentMerged()(commode);
    // The second merge of the same spawner must not repeat CreationCommodeSpawner. In all, three
    // merges yield two milestones, each sent once.
    game::Project::ContentMerged()(commode);
    game::Project::ContentMerged()(element);
    EXPECT_EQ(Prologues(), (std::vector<std::string>{"FirstMergeTutorialStep", "SecondMergeTutorialStep",
                                                     "ThirdMergeTutorialStep", "CreationCommodeSpawner",
                                                     "FirstMergeAction"}));
    for (const Sent& s : Named("prologue")) EXPECT_TRUE(s.flush);
    // Both milestones are also marked in the player prefs. These outlive the controller, so "once"
    // holds for the player and not just for one session.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("FirstElementAfterTutorialMerged"), 1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("CommodeSpawnerCreated"), 1);
    // Merges make statistic actions, content-spawned records never reach the sink.
    EXPECT_EQ(Actions(game::ActionType::ContentMerged).size(), 4u);
    EXPECT_TRUE(Named("content_spawned").empty());
}

TEST_F(BoardAnalytics, OnlyASuccessfulToolCountsAndCoinsAreTruncated) {
    struct Case {
        const char* name;
        bool success;
        game::AMergeTool* tool;
    };
    // The objects are named a, b and c on purpose: the boost type expected below is the tool's
    // kind, so it cannot have come from the object's name.
    const Case cases[] = {
        {"AmplifierTool", true, Make<game::AmplifierTool>("a", 0)},
        {"SettlerTool", false, Make<game::SettlerTool>("b", 0)},
        {"DuplicatorTool", true, Make<game::DuplicatorTool>("c", 0)},
    };
    for (const Case& c : cases) {
        c.tool->LastUsageSuccess = c.success;
        game::Project::MergeToolUsed()(c.tool);
    }
    auto boosts = Named("use_boost");
    // The settler's use failed, so three uses give two events. The same tool is missing from the
    // statistic actions further down, so both outputs apply the same condition.
    ASSERT_EQ(boosts.size(), 2u);
    EXPECT_EQ(boosts[0].Keys(), std::vector<std::string>{"boost_type"});
    EXPECT_EQ(boosts[0].Get("boost_type"), "AmplifierTool");
    EXPECT_EQ(boosts[1].Get("boost_type"), "DuplicatorTool");
    EXPECT_FALSE(boosts[0].flush);
    auto tools = Actions(game::ActionType::ToolsUse);
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_TRUE(tools[0]->isStatistic());
    EXPECT_EQ(tools[0]->action()->data, game::ActionParams(1, "AmplifierTool", ""));

    // An amount of 7.9 is recorded as 7. The action's data takes whole numbers, and the fraction
    // is cut off, not rounded.
    game::Resource coins(game::ResourceType::Coin, "Coin", 7.9);
    game::ResourceCollector::OnResourceCollect()(coins);
    game::ResourceCollector::OnResourceCollect()(game::Resource(game::ResourceType::Gem, "Gem", 3));
    auto collected = Actions(game::ActionType::CollectCoinsOnBoard);
    // The gems collected just above leave no action of this type, so the one found belongs to the
    // coins.
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0]->action()->data, game::ActionParams(7, "", ""));
}

}  // namespace
}  // namespace mode_test
