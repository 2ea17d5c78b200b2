// The ratings journal on the virtual clock: points through the ceilings, the own world's
// regressions, the promo period turning at 21:00, the other worlds' random moves, the saved text
// (and a broken one) and the player's place.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/journal/Journal.h"
#include "activities/journal/JournalPositionView.h"
#include "board/engine/ConsequentRandom.h"
#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/SharedContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/time/WallClock.h"
#include "services/time/ServerTime.h"

namespace {

using game::Journal;
using game::JournalData;
using game::RatingData;
using game::ReputationStatus;
using platform::DateTime;
using platform::DateTimeKind;

// The kind is fixed to Local so that a date stored through ToFileTime can be compared with the
// local dates the journal reads back.
DateTime Local(int y, int mo, int d, int h, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Local); }

// Holds a journal of three worlds and starts each test at noon on 10 March 2026. Tests move time
// only by setting the wall clock, and often write straight into journal.Data() to reach a state
// without playing up to it.
class JournalTest : public ::testing::Test {
protected:
    // Declared before the journal because members are built in declaration order, so the runtime
    // exists when the journal is constructed and outlives it.
    platform::harness::TestRuntime runtime;

    // The player's world has to come first, since Own() and the world index 0 passed to
    // ChangeRating both mean that entry. Its score of -1 marks a journal that has not been
    // started, which is different from a started one at 0.
    static std::vector<RatingData> Defaults() {
        return {{Journal::PlayerWorldId, -1, ReputationStatus::Ruines},
                {"Lumenvale", 50, ReputationStatus::AbandonedPark},
                {"Brassport", 10, ReputationStatus::RustySplendor}};
    }

    // One ceiling per status, lowest first: 100 points leave Ruines, 200 more leave AbandonedPark,
    // 300 more leave RustySplendor. An absolute rating adds the ceilings already passed to the
    // score, so AbandonedPark with 50 stands at 150.
    Journal journal{Defaults(), {100, 200, 300}};

    void SetUp() override {
        platform::WallClock::Set(Local(2026, 3, 10, 12));
        journal.Load();
    }
    // Looks the entry up anew on each call, so it stays right after a load or a test replaces the
    // whole Ratings vector. A reference kept across such a replacement would not.
    RatingData& Own() { return journal.Data().Ratings[0]; }
};

TEST_F(JournalTest, ChangeRatingMovesThroughTheCeilings) {
    struct Case {
        const char* name;
        ReputationStatus status;
        int score;
        int value;
        ReputationStatus expectedStatus;
        int expectedScore;
    };
    // Points carry over a ceiling in both directions. 90 + 30 = 120 passes 100 and leaves 20 in
    // the next status; 20 - 30 = -10 steps down and borrows that 100, giving 90. The 350 case
    // spends 100, then 200, and keeps 50.
    const Case cases[] = {
        {"up past the first ceiling", ReputationStatus::Ruines, 90, 30, ReputationStatus::AbandonedPark, 20},
        {"back down", ReputationStatus::AbandonedPark, 20, -30, ReputationStatus::Ruines, 90},
        {"floored at 0 of the first status", ReputationStatus::Ruines, 10, -30, ReputationStatus::Ruines, 0},
        {"two statuses at once", ReputationStatus::Ruines, 0, 350, ReputationStatus::RustySplendor, 50},
        {"the top status keeps adding", ReputationStatus::OtherworldDiamond, 500, 1000,
         ReputationStatus::OtherworldDiamond, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole record is overwritten, so no case starts from the result of the one before.
        Own() = {Journal::PlayerWorldId, c.score, c.status};
        platform::LogCapture log;
        journal.ChangeRating(c.value, 0);
        EXPECT_EQ(Own().Status, c.expectedStatus);
        EXPECT_EQ(Own().Score, c.expectedScore);
    }
}

TEST_F(JournalTest, AStatusWithoutACeilingIsTheTopAndIsLogged) {
    // Three ceilings only: status 3 has none and must not climb to the top at once.
    Own() = {Journal::PlayerWorldId, 0, ReputationStatus::ChaoticCarcase};
    // The capture has to be in place before ChangeRating, which is what writes the error.
    platform::LogCapture log;
    journal.ChangeRating(40, 0);
    EXPECT_EQ(Own().Status, ReputationStatus::ChaoticCarcase);
    EXPECT_EQ(Own().Score, 40);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "has no ceiling"));
}

// Each regression takes a fifth of the score: 100 becomes 80, then 64. RatingRegressCount
// remembers how many have been applied since the last promo, so a later run adds only those newly
// due.
TEST_F(JournalTest, RegressionsComeAfterThreeDaysAndOneMorePerDay) {
    journal.Data().LastPromo = Local(2026, 3, 10, 12).ToFileTime();
    journal.Data().LastOtherWorldsUpdate = Local(2026, 3, 20, 0).ToFileTime();  // keep the others still
    Own() = {Journal::PlayerWorldId, 100, ReputationStatus::Ruines};
    game::RatingsUpdate update(journal);

    platform::WallClock::Set(Local(2026, 3, 13, 11));  // 71 hours
    // Run reports whether it changed anything. At 71 hours the third day is not over, and the
    // other worlds are held still, so there is nothing to do.
    EXPECT_FALSE(update.Run(journal.Data()));
    platform::WallClock::Set(Local(2026, 3, 13, 20));  // 80 hours
    EXPECT_TRUE(update.Run(journal.Data()));
    EXPECT_EQ(Own().Score, 80);
    EXPECT_EQ(journal.Data().RatingRegressCount, 1);
    platform::WallClock::Set(Local(2026, 3, 14, 16));  // 100 hours
    update.Run(journal.Data());
    EXPECT_EQ(Own().Score, 64);
    EXPECT_EQ(journal.Data().RatingRegressCount, 2);

    // From 1 point one regression reaches 0 and none follows, however late.
    Own().Score = 1;
    // The score and the count are set back together; with the old count of 2, two of the
    // regressions due would be taken as already applied. Nine days after the promo several are
    // owed, yet the count stops at 1 because the score has reached 0.
    journal.Data().RatingRegressCount = 0;
    platform::WallClock::Set(Local(2026, 3, 19, 12));
    update.Run(journal.Data());
    EXPECT_EQ(Own().Score, 0);
    EXPECT_EQ(journal.Data().RatingRegressCount, 1);
}

TEST_F(JournalTest, ThePromoTaskPeriodTurnsAt21) {
    struct Case {
        const char* name;
        DateTime lastPromo;
        DateTime now;
        bool due;
    };
    // A period runs from 21:00 to 21:00, not from midnight. 20:00 and 22:00 of one day therefore
    // fall in different periods, while 21:30 and 10:00 the next morning share one, also when a
    // month ends between them.
    const Case cases[] = {
        {"20:00 then 22:00 the same day", Local(2026, 3, 10, 20), Local(2026, 3, 10, 22), true},
        {"both before 21:00", Local(2026, 3, 10, 9), Local(2026, 3, 10, 20, 59), false},
        {"21:30 then 10:00 the next day", Local(2026, 3, 10, 21, 30), Local(2026, 3, 11, 10), false},
        {"20:00 then 10:00 the next day", Local(2026, 3, 10, 20), Local(2026, 3, 11, 10), true},
        {"22:00 on a month's last day, then 10:00 on the first", Local(2026, 3, 31, 22), Local(2026, 4, 1, 10), false},
        {"more than a day: the regress warning", Local(2026, 3, 10, 22), Local(2026, 3, 11, 22, 1), true},
    };
    // Any score from 0 up counts as started; with the default of -1 no case could be due.
    Own().Score = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.Data().LastPromo = c.lastPromo.ToFileTime();
        platform::WallClock::Set(c.now);
        EXPECT_EQ(journal.NeedShowPromoTask(), c.due);
    }
    // The clock and LastPromo still hold the last case, which was due, so the score alone turns
    // the answer to false.
    Own().Score = -1;
    EXPECT_FALSE(journal.NeedShowPromoTask()) << "not started";
}

// Replays the draws by hand and compares the results, so the number, order and bounds of the
// journal's random calls are all pinned. One extra draw for the first world would shift those of
// the second.
TEST_F(JournalTest, PromoteDrawsInItsOrder) {
    // The same seed gives the stream the journal will draw from.
    constexpr int Seed = 77;
    game::ConsequentRandom::Init(Seed);
    std::vector<int> expected;
    for (int world = 1; world <= 2; ++world) {
        const int ceil = journal.GetStatusCeil(static_cast<int>(journal.Data().Ratings[world].Status));
        const int r = game::ConsequentRandom::Range(0, 100);
        int value = 0;
        // The move is a percentage of the ceiling of the world's status, rounded up: a ceiling of
        // 200 and a draw of 3 give 6 points. A first draw above 89 leaves the world where it is
        // and takes no second number.
        if (r <= 69) value = static_cast<int>(std::ceil(ceil * game::ConsequentRandom::Range(1, 5) / 100.0));
        else if (r <= 89) value = -static_cast<int>(std::ceil(ceil * game::ConsequentRandom::Range(1, 2) / 100.0));
        expected.push_back(value);
    }
    // Seeding again rewinds the stream, since the loop above has used it up to here.
    game::ConsequentRandom::Init(Seed);
    // Absolute ratings, 150 and 310 here, are compared instead of scores, so the check also holds
    // if a move carries a world over a ceiling.
    const int before1 = journal.GetAbsoluteRating(1, 50);
    const int before2 = journal.GetAbsoluteRating(2, 10);
    game::RatingsUpdate(journal).Run(journal.Data());
    const RatingData w1 = journal.GetWorldData(1);
    const RatingData w2 = journal.GetWorldData(2);
    EXPECT_EQ(journal.GetAbsoluteRating(static_cast<int>(w1.Status), w1.Score), before1 + expected[0]);
    EXPECT_EQ(journal.GetAbsoluteRating(static_cast<int>(w2.Status), w2.Score), before2 + expected[1]);
    EXPECT_EQ(journal.Data().LastOtherWorldsUpdateDate(), game::ServerTime::Now());
    EXPECT_FALSE(journal.NeedRatingsUpdate()) << "once a day";
}

TEST_F(JournalTest, TheRecordIsKeptAsTextAndABrokenTextStartsFromTheDefaults) {
    journal.ApplyPromo(30);
    game::TrackableConfig* saved = game::TrackableConfig::Saved();
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->JournalData.has_value());

    Journal reread{Defaults(), {100, 200, 300}};
    reread.Load();
    // The start value counts: -1 + 30 = 29. The second journal was built with the defaults, so 29
    // can only come from the saved text.
    EXPECT_EQ(reread.GetWorldData(0).Score, 29);
    EXPECT_EQ(reread.Data().LastPromoDate(), Local(2026, 3, 10, 12)) << "read back as the local date";

    // Cut off in the middle of the array, so it cannot be parsed. The log must quote the text, as
    // the save is overwritten with the defaults straight afterwards.
    saved->JournalData = "{\"Ratings\":[";
    platform::LogCapture log;
    reread.Load();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "{\"Ratings\":["));
    EXPECT_EQ(reread.GetWorldData(0).Score, -1);
    EXPECT_FALSE(reread.IsStarted());
    EXPECT_NE(saved->JournalData.value_or(""), "{\"Ratings\":[") << "the defaults are saved at once";
}

TEST_F(JournalTest, AStoredRecordOutOfRangeIsPutBackAndTheRulesEnd) {
    game::TrackableConfig* saved = game::TrackableConfig::Saved();
    ASSERT_TRUE(saved);
    // A status below the first would step down for ever; a negative date cannot be read.
    saved->JournalData = R"({"Ratings":[{"Id":"Dideredor","Score":-5,"Status":-3},{"Id":"X","Score":2147483647,"Status":99}],)"
                         R"("LastPromo":-7,"RatingRegressCount":-2000000000})";
    platform::LogCapture log;
    journal.Load();
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "out of range"));
    EXPECT_EQ(journal.GetWorldData(0).Status, ReputationStatus::Ruines);
    EXPECT_EQ(journal.GetWorldData(1).Status, Journal::LastStatus);
    EXPECT_EQ(journal.Data().LastPromo, 0);
    // Also lifts the score to 0, which makes the journal count as started for the promo check at
    // the end.
    journal.ChangeRating(-10, 0);
    EXPECT_EQ(journal.GetWorldData(0).Score, 0);
    journal.ChangeRating(100, 1);
    EXPECT_EQ(journal.GetWorldData(1).Score, 2147483647) << "saturated, not wrapped";
    // That this call returns is part of the test: the stored regress count was -2000000000, and
    // the update must not try to work through it.
    game::RatingsUpdate(journal).Run(journal.Data());
    EXPECT_TRUE(journal.NeedShowPromoTask()) << "the unreadable date reads as never promoted";
}

TEST_F(JournalTest, TheRatingDropCutSceneIsQueuedOnce) {
    Own().Score = 10;
    // Two days lie past the one-day warning but short of the three days after which points are
    // lost.
    journal.Data().LastPromo = Local(2026, 3, 8, 12).ToFileTime();  // two days ago: the warning is due
    journal.RatingRegressTutorial(journal.Data());
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(Journal::RatingDropAction));
    EXPECT_TRUE(journal.Data().IsRatingRegressTutotialCompleted);
    const std::string savedText = game::TrackableConfig::Saved()->JournalData.value_or("");
    EXPECT_NE(savedText.find("\"IsRatingRegressTutotialCompleted\":true"), std::string::npos);

    // Empties the queue, so the check below cannot be met by the first entry. The completed flag
    // in the journal's data stays set and is what prevents a second one.
    game::ActivitiesHelper::ResetActivities();
    journal.RatingRegressTutorial(journal.Data());
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(Journal::RatingDropAction)) << "once only";

    // With activities off nothing is queued, though the ratings go on changing.
    journal.Data().IsRatingRegressTutotialCompleted = false;
    // The completed flag was cleared just before, so this setting is the only thing left to hold
    // the cutscene back.
    game::ContextsFlags::set_NoActivities(true);
    journal.RatingRegressTutorial(journal.Data());
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(Journal::RatingDropAction));
    // The setting is changed through a static call, not through the fixture, so it is put back
    // here. An ASSERT placed above this line would leave the test early and skip it.
    game::ContextsFlags::set_NoActivities(false);
}

TEST_F(JournalTest, AReplacedSavedStateIsFollowedAndTheRoutineWaitsForTheStartUp) {
    journal.ApplyPromo(30);
    // Another record comes in (a reload of the save): the routine's run reads it.
    auto replaced = game::TrackableConfig::Default();
    JournalData other;
    other.Ratings = {{Journal::PlayerWorldId, 77, ReputationStatus::RustySplendor}};
    replaced->JournalData = platform::JsonUtility::ToJson(other);
    game::Contexts::sharedInstance()->shared()->ReplaceTrackableConfig(replaced);
    // Taken before Tick, which first switches to the replaced record and would otherwise also
    // stamp this time if it updated the other worlds.
    const int64_t updated = journal.Data().LastOtherWorldsUpdate;
    journal.Tick();
    EXPECT_EQ(journal.GetWorldData(0).Score, 77);
    EXPECT_EQ(journal.Data().LastOtherWorldsUpdate, updated) << "no update before the start-up is ready";
}

TEST_F(JournalTest, SortedTableAndThePlayersPlace) {
    // Lumenvale's 250 lies above its ceiling on purpose. Its absolute rating of 350 would beat
    // Brassport's 310, so the order shows that status is compared first and the score only within
    // one status.
    journal.Data().Ratings = {{Journal::PlayerWorldId, 5, ReputationStatus::RustySplendor},
                              {"Lumenvale", 250, ReputationStatus::AbandonedPark},
                              {"Brassport", 10, ReputationStatus::RustySplendor}};
    const std::vector<RatingData> sorted = journal.GetSortedData();
    EXPECT_EQ(sorted[0].Id, "Brassport");
    EXPECT_EQ(sorted[2].Id, "Lumenvale") << "a higher status first, whatever the scores";
    int position = 0;
    RatingData own;
    journal.GetPlayerData(position, own);
    // Places count from 1: the player's 5 points come second to Brassport's 10 in the same status.
    EXPECT_EQ(position, 2);
    EXPECT_EQ(own.Score, 5);

    // Goes back to the ratings given to the constructor, so the player's journal is unstarted
    // again.
    journal.ResetRatings();
    EXPECT_EQ(journal.GetWorldData(0).Score, -1);
    EXPECT_EQ(journal.GetWorldData(1).Score, 50);
}

TEST_F(JournalTest, PositionViewTexts) {
    EXPECT_EQ(game::JournalPositionView::CountText(journal), "0") << "not started: a negative absolute rating";
    EXPECT_EQ(game::JournalPositionView::StatusToken(ReputationStatus::Ruines), "gui/journal_status_Ruines");
    Own() = {Journal::PlayerWorldId, 20, ReputationStatus::RustySplendor};
    // The two ceilings passed plus the score: 100 + 200 + 20.
    EXPECT_EQ(game::JournalPositionView::CountText(journal), "320");
}

}  // namespace
