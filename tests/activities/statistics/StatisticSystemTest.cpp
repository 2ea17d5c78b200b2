// The statistic systems over one frame's actions: what enters the totals, what advances the
// collectors, the completion entities, the save, and the clean-up a frame later, which a reset
// of the deferred activity actions must not stop.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities/statistics/StatisticCleanUpSystem.h"
#include "activities/statistics/StatisticSystem.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/StatisticData.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"

namespace {

using game::ActionParams;
using game::ActionType;
using game::CollectorActionParams;
using game::PlayerDataMatcher;

// Drives the two systems by hand instead of through a scene loop, so a test decides when they run
// and can look at the entities between their pass and the frames that follow.
class StatisticSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        statistics = platform::MakeRef<game::StatisticData>();
        // The context and the fixture hold the same record, so tests read totals and collectors
        // straight from `statistics`, even after the component has been removed from the context.
        contexts->playerData()->ReplaceStatisticData(statistics);
        system = platform::MakeRef<game::StatisticSystem>(contexts);
        cleanUp = platform::MakeRef<game::StatisticCleanUpSystem>(contexts);
        // Both systems are activated before a test creates its first action.
        system->Activate();
        cleanUp->Activate();
    }

    // The flag decides whether the action may enter the totals; collectors count it either way.
    game::PlayerDataEntity* Act(ActionType type, ActionParams params, bool flagged) {
        game::PlayerDataEntity* e = contexts->playerData()->CreateAction(type, std::move(params));
        e->set_isStatistic(flagged);
        return e;
    }
    void Collect(ActionType type, CollectorActionParams entry) { statistics->Collectors[type].Params.push_back(entry); }
    // The statistics run first, while the actions still exist. The clean-up does not remove them
    // in this pass: they stay countable after Run and go in the frames stepped later.
    void Run() {
        system->Execute();
        cleanUp->Execute();
    }
    size_t Count(const platform::ecs::Matcher& matcher) {
        return static_cast<size_t>(contexts->playerData()->GetGroup(matcher)->count());
    }
    size_t SaveRequests() { return Count(PlayerDataMatcher::SaveData()); }

    // Declared first, so it is constructed before the references below and destroyed after them.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::StatisticData> statistics;
    platform::Ref<game::StatisticSystem> system;
    platform::Ref<game::StatisticCleanUpSystem> cleanUp;
};

TEST_F(StatisticSystemTest, ActionsEnterTheTotalsAndAdvanceTheMatchingCollectors) {
    struct Case {
        const char* name;
        bool flagged;
        CollectorActionParams collector;
        std::vector<ActionParams> actions;
        int32_t total;          // the totals' count of the merges
        int32_t collected;      // the collector's count
        size_t completions;
        bool saved;
    };
    // The number in a collector is its goal and the optional text is the parameter it accepts. In
    // the last row the goal is 1: the first action brings the count to 1 and the second to 2, and
    // each makes a completion, so the count may pass the goal. A save is requested only in rows
    // where something was counted.
    const std::vector<Case> cases = {
        {"an unflagged action counts for the collector only, and saves", false, {"c", 5}, {ActionParams(2)}, 0, 2, 0,
         true},
        {"a flagged one enters the totals too", true, {"c", 5}, {ActionParams(2)}, 2, 2, 0, true},
        {"a collector with a parameter ignores another", false, {"c", 5, "A"}, {ActionParams(1, "B")}, 0, 0, 0, false},
        {"a collector with a parameter counts its own", false, {"c", 5, "A"}, {ActionParams(1, "A")}, 0, 1, 0, true},
        {"without parameters every action counts", false, {"c", 5}, {ActionParams(1, "A"), ActionParams(1, "B")}, 0, 2,
         0, true},
        {"two actions that reach the goal make two completions", false, {"c", 1}, {ActionParams(1), ActionParams(1)},
         0, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by all rows, so totals and collectors are emptied before each one.
        statistics->Data.Clear();
        statistics->Collectors.Clear();
        Collect(ActionType::ContentMerged, c.collector);
        for (const ActionParams& params : c.actions) Act(ActionType::ContentMerged, params, c.flagged);
        // Read after the actions are created and before the systems run, so only requests made by
        // Run can raise the number.
        const size_t savesBefore = SaveRequests();
        Run();
        // Find gives null when nothing of this type was recorded, which the next line treats as a
        // total of 0.
        const game::ActionData* totals = statistics->Data.Find(ActionType::ContentMerged);
        EXPECT_EQ(totals ? totals->Value() : 0, c.total);
        EXPECT_EQ(statistics->Collectors.Find(ActionType::ContentMerged)->Params.at(0).Count, c.collected);
        EXPECT_EQ(Count(PlayerDataMatcher::ActionCollectorCompleted()), c.completions);
        EXPECT_EQ(SaveRequests() > savesBefore, c.saved);
        // Every entity of the batch, completions included, is gone one frame later.
        runtime.StepFrames(2);
        EXPECT_EQ(Count(PlayerDataMatcher::Action()), 0u);
        EXPECT_EQ(Count(PlayerDataMatcher::ActionCollectorCompleted()), 0u);
        // The test destroys the save requests itself, so the next row begins with none.
        for (auto* e : contexts->playerData()->GetGroup(PlayerDataMatcher::SaveData())->GetEntities()) e->Destroy();
    }
}

// The two "axe" actions share one entry, 1 + 2 = 3. The third has "gold" as its second parameter
// and gets an entry of its own with 1, placed after the first.
TEST_F(StatisticSystemTest, FlaggedActionsMergeByBothParameters) {
    Act(ActionType::ToolsUse, ActionParams(1, "axe"), true);
    Act(ActionType::ToolsUse, ActionParams(2, "axe"), true);
    Act(ActionType::ToolsUse, ActionParams(1, "axe", "gold"), true);
    Run();
    const std::vector<ActionParams>& params = statistics->Data.Find(ActionType::ToolsUse)->Params;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].Count, 3);
    EXPECT_EQ(params[1].Count, 1);
}

TEST_F(StatisticSystemTest, WithoutTheStatisticsRecordNothingIsCounted) {
    // Removes only the context's component; the fixture's reference keeps the record alive, so the
    // checks below can show that it was left untouched.
    contexts->playerData()->RemoveStatisticData();
    Collect(ActionType::ContentMerged, {"c", 1});
    Act(ActionType::ContentMerged, ActionParams(1), true);
    Run();
    EXPECT_EQ(statistics->Data.Find(ActionType::ContentMerged), nullptr);
    EXPECT_EQ(statistics->Collectors.Find(ActionType::ContentMerged)->Params.at(0).Count, 0);
    EXPECT_EQ(Count(PlayerDataMatcher::ActionCollectorCompleted()), 0u);
    // The clean-up has no such condition: the action still goes.
    runtime.StepFrames(2);
    EXPECT_EQ(Count(PlayerDataMatcher::Action()), 0u);
}

TEST_F(StatisticSystemTest, TheCleanUpOutlivesAResetOfTheDeferredActions) {
    // Gives the reset something to stop, so the later IsQueued check proves that it really took
    // effect.
    game::ActivitiesHelper::CreateWaiter("waiting", [] {});
    Act(ActionType::LevelUp, ActionParams(1), false);
    Run();
    // The action is still there after Run, so its removal is pending at the moment of the reset.
    EXPECT_EQ(Count(PlayerDataMatcher::Action()), 1u);
    game::ActivitiesHelper::ResetActivities();
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued("waiting"));
    runtime.StepFrames(2);
    EXPECT_EQ(Count(PlayerDataMatcher::Action()), 0u);
}

}  // namespace
