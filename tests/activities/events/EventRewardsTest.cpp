// The personal reward walk, the finishing sequence by place (statistic actions, analytics and
// closing conversation), the save lock around the reward windows, a window dropped mid-sequence,
// a missing closing conversation, a record that disappears while its finishing runs, and the
// button's mark.

#include <string>
#include <type_traits>
#include <vector>

#include "platform/log/Log.h"
#include "services/analytics/ProgressAnalyticData.h"
#include "tests/activities/events/EventsFixture.h"
#include "tests/services/analytics/AnalyticsRecorder.h"

namespace {

using namespace events_test;
using game::ActionType;
using game::EventStatus;

// Thresholds 10, 20, 30, 40 giving 1, 2, 3, 4 gems.
Ref<game::EventTrackableData> WithRewards(Ref<game::EventTrackableData> record, int32_t index) {
    // Reward i lands at list position i - 1, and the index names the last reward handed out. So -1
    // means none has been given, 0 means the 10-point reward is gone, and 3 means all four are.
    for (uint32_t i = 1; i <= 4; ++i) {
        game::EventPersonalRewardTrackable reward;
        reward.MinScore = 10 * i;
        reward.Resources.elements.emplace_back(game::ResourceType::Gem, static_cast<double>(i));
        record->PersonalRewards.push_back(reward);
    }
    record->PersonalRewardIndex = index;
    return record;
}

// Drops the resource type, so comparisons against it check amounts and their order only.
std::vector<double> Values(const game::ResourceList& list) {
    std::vector<double> values;
    for (const game::Resource& r : list.elements) values.push_back(r.value);
    return values;
}

// One row: the stored index, the score and the "all" switch go in; the amounts, the new index and
// the progress numbers are expected back.
struct Walk {
    const char* name;
    int32_t stored, score;
    bool all;
    std::vector<double> rewards;
    int32_t index;
    float current, need;
};

class PersonalRewardWalk : public EventsFixture, public ::testing::WithParamInterface<Walk> {};

TEST_P(PersonalRewardWalk, GivesTheEarnedUnclaimedRewards) {
    const Walk& w = GetParam();
    // Announced at 10:00, started at 11:00 and running at noon. The returned record can be ignored
    // because the saved config keeps it, and the walk finds it there by EventId.
    WithRewards(AddEvent(Noon.AddHours(-2), Noon.AddHours(-1), 24), w.stored);
    float current = 0, need = 0;
    // No row expects 99, so a walk that leaves the index unwritten fails even when nothing is
    // earned.
    int32_t index = 99;
    const game::ResourceList result = game::EventsHelper::GetPersonalReward(EventId, w.score, w.all, current, need, index);
    EXPECT_EQ(Values(result), w.rewards) << w.name;
    EXPECT_EQ(index, w.index) << w.name;
    EXPECT_FLOAT_EQ(current, w.current) << w.name;
    EXPECT_FLOAT_EQ(need, w.need) << w.name;
}

// With index 0 and score 35, taking all gives rewards 2 and 3 and moves the index to 2; progress
// is then 35 - 30 = 5 of 40 - 30 = 10. Taking only the next one gives reward 2, and progress stays
// measured from threshold 10: 25 of 10, which is past full. With score 20 the reward at 20 counts
// as earned, leaving 0 of 10 towards 30. After the last reward there is no next threshold, and the
// pair becomes 1 of 1.
INSTANTIATE_TEST_SUITE_P(
    Walks, PersonalRewardWalk,
    ::testing::Values(Walk{"below the first threshold", -1, 5, true, {}, -1, 5, 10},
                      Walk{"below the first threshold, next only", -1, 5, false, {}, -1, 5, 10},
                      Walk{"above three with index 0, all: one list", 0, 35, true, {2, 3}, 2, 5, 10},
                      Walk{"above three with index 0, next only: shown full", 0, 35, false, {2}, 1, 25, 10},
                      Walk{"exactly on a threshold earns it", -1, 20, true, {1, 2}, 1, 0, 10},
                      Walk{"everything handed out", 3, 100, true, {}, 3, 1, 1}));

TEST_F(EventsFixture, HasPersonalRewardFollowsTheServerScore) {
    // Index 1 means the rewards at 10 and 20 are gone, so the next one needs 30.
    const Ref<game::EventTrackableData> record = WithRewards(AddEvent(Noon.AddHours(-2), Noon.AddHours(-1), 24), 1);
    // Marking the start conversation as already shown keeps it out of this run.
    record->StartedCutsceneShowed = true;
    Run(0.2);
    // The score comes from an asynchronous server call, so the task gets two frames to finish. One
    // still pending after that reads as false.
    auto has = [&] {
        platform::Task<bool> task = game::EventsHelper::HasPersonalReward();
        runtime.StepFrames(2);
        return task.IsCompleted() && task.Result();
    };
    client->score = 29;
    EXPECT_FALSE(has());
    client->score = 30;
    EXPECT_TRUE(has());
    // Index 3 is the last reward, so even a score of 1000 has nothing left to earn.
    record->PersonalRewardIndex = 3;
    client->score = 1000;
    EXPECT_FALSE(has());

    // A group id past 32 bits: the server is asked with its low bits, and the log says so.
    record->GroupID = (uint64_t{1} << 32) + 5;
    record->PersonalRewardIndex = 1;
    EXPECT_TRUE(has());
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "group id 4294967301 does not fit 32 bits"))
        << runtime.log().Dump();
}

// A final place with the number of actions of each type it must record and the conversation it
// must play.
struct Finish {
    uint32_t place;
    int finishActions, prizeActions;
    const char* conversation;
};

class FinishByPlace : public EventsFixture, public ::testing::WithParamInterface<Finish> {};

TEST_P(FinishByPlace, RecordsTheActionsAndPlaysTheClosingConversation) {
    const Finish& f = GetParam();
    analytics_test::AnalyticsRecorder analytics;
    // Started 26 hours ago and 24 hours long, so it ended two hours before noon and the first
    // evaluation finishes it. Index 3 leaves no personal reward to pay.
    const Ref<game::EventTrackableData> record = WithRewards(AddEvent(Noon.AddHours(-30), Noon.AddHours(-26), 24), 3);
    // Must be set before any frame runs, because the finishing asks the server for this list and
    // takes place and score from it.
    client->myEvents = {Message(f.place, 45.7f)};
    Run(0.2);
    // No personal reward left: only the final window.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->title(), "gui/CommonRewardTitleBefore");
    // The sequence waits on the window; completing it lets the statistics, the save and the
    // analytics follow in the next frames.
    windows[0]->Complete();
    Run(0.1);
    EXPECT_EQ(Actions(ActionType::FinishEvent), f.finishActions);
    EXPECT_EQ(Actions(ActionType::FinishEventWithPrize), f.prizeActions);
    EXPECT_TRUE(record->RewardRecieved);
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock());
    using Finished = game::EventFinishAnalyticData;
    const auto sent = analytics.Named("event_finish");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get(Finished::KeyEventName), "ZPA");
    // 45.7 is cut to 45, not rounded to 46.
    EXPECT_EQ(sent[0].Get(Finished::KeyScore), "45") << "the whole score";
    EXPECT_EQ(sent[0].Get(Finished::KeyLadderScore), std::to_string(f.place));
    // The closing conversation and the release are checked after three more seconds of frames.
    Run(3);
    EXPECT_EQ(LastConversation(), f.conversation);
    EXPECT_EQ(Status(), -2);  // released
    // Comparing the whole vector also proves that the server was told exactly once.
    EXPECT_EQ(client->finished, std::vector<uint32_t>{static_cast<uint32_t>(GroupId)});
}

// Place 0 is the edge case: it records the prize action like places 1 and 3 but plays the passive
// conversation. Places 7 and 12 both miss the prize and differ only in the conversation. The rows
// don't pin the exact borders, which lie somewhere between 3 and 7 for the prize and between 7 and
// 12 for the conversation.
INSTANTIATE_TEST_SUITE_P(Places, FinishByPlace,
                         ::testing::Values(Finish{1, 1, 1, "events/zpa/cs_first"}, Finish{3, 1, 1, "events/zpa/cs_prize"},
                                           Finish{0, 1, 1, "events/zpa/cs_passive"},
                                           Finish{7, 1, 0, "events/zpa/cs_passive"},
                                           Finish{12, 1, 0, "events/zpa/cs_active"}));

TEST_F(EventsFixture, AMissingClosingConversationIsLoggedAndTheEventIsStillReleased) {
    // Replaces the database loaded in SetUp with one that has an actor but no conversations. Place
    // 1 below then asks for a title that can't be found.
    ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(
        R"({"actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}], "conversations": []})"));
    const Ref<game::EventTrackableData> record = WithRewards(AddEvent(Noon.AddHours(-30), Noon.AddHours(-26), 24), 3);
    client->myEvents = {Message(1, 45)};
    Run(0.2);
    ASSERT_EQ(windows.size(), 1u);
    windows[0]->Complete();
    Run(3);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "events/zpa/cs_first")) << runtime.log().Dump();
    EXPECT_TRUE(record->RewardRecieved);
    EXPECT_EQ(Actions(ActionType::FinishEvent), 1);
    // The entity is gone, so the failed conversation didn't stop the release that comes at the end
    // of the sequence.
    EXPECT_EQ(Status(), -2);
}

TEST_F(EventsFixture, FinishingPaysTheLeftPersonalRewardsInOneWindowUnderTheSaveLock) {
    const Ref<game::EventTrackableData> record = WithRewards(AddEvent(Noon.AddHours(-30), Noon.AddHours(-26), 24), 0);
    // 35.9 passes the thresholds 20 and 30 but not 40, so with index 0 two rewards are due.
    client->myEvents = {Message(2, 35.9f)};
    Run(0.2);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Values(windows[0]->resources()), (std::vector<double>{2, 3}));
    EXPECT_EQ(windows[0]->title(), "gui/PersonalRewardTitle");
    // The lock is already held while the first window waits for the player.
    EXPECT_TRUE(contexts->playerData()->hasSaveDataLock());
    windows[0]->Complete();
    Run(0.2);
    // The index moves only once the window is completed, and straight to 2, past both paid
    // rewards.
    EXPECT_EQ(record->PersonalRewardIndex, 2);
    // Two rewards, but a single report to the server carrying the last index.
    EXPECT_EQ(client->personalRewards, (std::vector<std::pair<uint32_t, int32_t>>{{static_cast<uint32_t>(GroupId), 2}}));
    ASSERT_EQ(windows.size(), 2u);
    // Held for the final window too; it goes only when that one is completed.
    EXPECT_TRUE(contexts->playerData()->hasSaveDataLock());
    windows[1]->Complete();
    Run(0.2);
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock());
    EXPECT_TRUE(record->RewardRecieved);
}

// Each paid window is followed by a forced write of Resources, Events and Merge, taken after the
// record says what was paid, so a restart neither pays again nor loses the reward.
TEST_F(EventsFixture, EachPaidWindowIsForcedToDiskWithTheRecordAlreadyUpToDate) {
    const Ref<game::EventTrackableData> record = WithRewards(AddEvent(Noon.AddHours(-30), Noon.AddHours(-26), 24), 0);
    client->myEvents = {Message(2, 35)};
    // A copy of the record's state at the moment a save is requested. Reading the record after the
    // frames have run would show the later state and prove nothing about order.
    struct Forced {
        game::DataTypes parts;
        int32_t index;
        bool rewarded;
    };
    std::vector<Forced> forced;
    auto& added = contexts->playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->OnEntityAdded;
    // Kept as one named Handler so that the guard below can remove the very handler that was
    // added.
    const std::remove_reference_t<decltype(added)>::Handler recorder = [&](auto*, game::PlayerDataEntity* e, int, auto*) {
        // Ordinary save requests pass through here as well; only the forced ones are kept.
        if (e->saveData()->force) forced.push_back({e->saveData()->value, record->PersonalRewardIndex, record->RewardRecieved});
    };
    added += recorder;
    // The recorder refers to locals of this test, while the event belongs to the fixture's
    // contexts and outlives them. The destructor also runs when an ASSERT leaves the test early,
    // and it runs before those locals are destroyed because the guard is declared last.
    struct Unsubscribe {
        decltype(added)& event;
        const std::remove_reference_t<decltype(added)>::Handler& handler;
        ~Unsubscribe() { event -= handler; }
    } unsubscribe{added, recorder};

    Run(0.2);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(forced.empty()) << "nothing is forced while the personal window waits";
    windows[0]->Complete();
    Run(0.2);
    ASSERT_EQ(forced.size(), 1u);
    EXPECT_EQ(static_cast<int>(forced[0].parts), 336);
    EXPECT_EQ(forced[0].index, 2);
    // The first write already holds the personal rewards but not the final one, so a restart from
    // it still owes the final window.
    EXPECT_FALSE(forced[0].rewarded);

    ASSERT_EQ(windows.size(), 2u);
    windows[1]->Complete();
    Run(0.2);
    ASSERT_EQ(forced.size(), 2u);
    EXPECT_EQ(static_cast<int>(forced[1].parts), 336);
    EXPECT_TRUE(forced[1].rewarded);
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock());
    // The release and its statistics follow the written save.
    EXPECT_EQ(Actions(ActionType::FinishEvent), 1);
}

TEST_F(EventsFixture, ADroppedWindowReleasesTheLockAndALaterRunPaysOnce) {
    const Ref<game::EventTrackableData> record = WithRewards(AddEvent(Noon.AddHours(-30), Noon.AddHours(-26), 24), 0);
    client->myEvents = {Message(2, 35)};
    Run(0.2);
    ASSERT_EQ(windows.size(), 1u);
    // Dropping ends the window without the player completing it, so the sequence must stop without
    // paying.
    windows[0]->Drop();
    Run(0.2);
    // Nothing paid: the lock is gone, the record as before, no final window, no release.
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock());
    EXPECT_EQ(record->PersonalRewardIndex, 0);
    EXPECT_FALSE(record->RewardRecieved);
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(Actions(ActionType::FinishEvent), 0);
    // Staying in Finished lets a later evaluation start the sequence again.
    EXPECT_EQ(Status(), static_cast<int>(EventStatus::Finished));

    // The next evaluation tries again; the final window is dropped this time.
    Entity()->ReplaceEventData(EventId, true);
    Run(0.2);
    // The list grows with each window opened and never shrinks. The personal window comes again
    // because the index is still 0.
    ASSERT_EQ(windows.size(), 2u);
    windows[1]->Complete();
    Run(0.2);
    ASSERT_EQ(windows.size(), 3u);
    windows[2]->Drop();
    Run(0.2);
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock());
    // What was paid in the completed personal window stays paid, although the final window after
    // it was dropped.
    EXPECT_EQ(record->PersonalRewardIndex, 2);
    EXPECT_FALSE(record->RewardRecieved);

    // And again: the personal rewards are not paid twice; only the final window comes.
    Entity()->ReplaceEventData(EventId, true);
    Run(0.2);
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(windows[3]->title(), "gui/CommonRewardTitleBefore");
    windows[3]->Complete();
    Run(0.2);
    EXPECT_TRUE(record->RewardRecieved);
    EXPECT_EQ(Actions(ActionType::FinishEvent), 1);
    // Three runs, but one report to the server, from the run whose personal window was completed.
    EXPECT_EQ(client->personalRewards.size(), 1u);
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock());
}

TEST_F(EventsFixture, ARecordRemovedWhileItsFinishingWaitsIsSkippedWithALogLine) {
    WithRewards(AddEvent(Noon.AddHours(-30), Noon.AddHours(-26), 24), 0);
    client->myEvents = {Message(2, 35)};
    Run(0.2);
    ASSERT_EQ(windows.size(), 1u);
    // A refresh no longer finds the event on the server and drops its record.
    game::TrackableConfig::Saved()->Events.Remove(EventId);
    // Completing the window wakes a sequence that began while the record existed, so it has to
    // notice here that the record is gone.
    windows[0]->Complete();
    Run(0.2);
    EXPECT_EQ(windows.size(), 1u);
    // The lock must be given back on this early way out as well, not only after a full payment.
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock());
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, "no record any more"));
}

TEST_F(EventsFixture, ACollectedPersonalRewardReopensTheEventWindowAfterItsWindow) {
    const Ref<game::EventTrackableData> record = WithRewards(AddEvent(Noon.AddHours(-2), Noon.AddHours(-1), 24), -1);
    record->StartedCutsceneShowed = true;
    Run(0.2);
    // A score of 25 passes 10 and 20, yet only the first reward is given, because collecting
    // during the event takes one at a time. The window is up before any frame runs.
    game::EventsHelper::FinishPersonalReward(EventId, 25).Forget();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Values(windows[0]->resources()), std::vector<double>{1});
    windows[0]->Complete();
    // The leaderboard load stands for the event window opening. It hasn't happened 0.6 seconds
    // after the reward window closes, but has 0.2 seconds later.
    Run(0.6);
    EXPECT_EQ(record->PersonalRewardIndex, 0);
    EXPECT_EQ(client->leaderBoardCalls, 0);
    Run(0.2);
    EXPECT_EQ(client->leaderBoardCalls, 1);
}

TEST_F(EventsFixture, MarkUIShowsAndHidesTheActiveEventsButtonMark) {
    AddEvent(Noon.AddHours(-2), Noon.AddHours(-1), 24)->StartedCutsceneShowed = true;
    Run(0.2);
    ASSERT_TRUE(Button());
    game::EventsHelper::MarkUI(true);
    EXPECT_TRUE(Button()->IsMarked());
    game::EventsHelper::MarkUI(false);
    EXPECT_FALSE(Button()->IsMarked());
}

TEST_F(EventsFixture, AnEarnedPersonalRewardMarksTheButtonAndAReEvaluationNeverClearsIt) {
    Ref<game::EventTrackableData> record = WithRewards(AddEvent(Noon.AddHours(-2), Noon.AddHours(-1), 24), -1);
    record->StartedCutsceneShowed = true;
    // Set before the first evaluation, which reads the score; 5 is below the first threshold of
    // 10.
    client->score = 5;
    Run(0.2);
    ASSERT_TRUE(Button());
    EXPECT_FALSE(Button()->IsMarked());

    client->score = 10;
    // Putting the same data back changes nothing in it but makes the status system evaluate the
    // event again.
    Entity()->ReplaceEventData(EventId, true);
    Run(0.2);
    EXPECT_TRUE(Button()->IsMarked());

    // The score read later no longer earns it (the reward was taken elsewhere): the mark stays
    // until the event window's own handling clears it.
    client->score = 0;
    Entity()->ReplaceEventData(EventId, true);
    Run(0.2);
    EXPECT_TRUE(Button()->IsMarked());
}

}  // namespace
