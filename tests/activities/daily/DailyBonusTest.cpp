// The seven-day login bonus on the virtual clock: when the window is queued, when the cycle
// starts again, what a claim moves on and schedules, the day titles, the candies' timing, and a
// day without rewards.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities/daily/DailyBonusConfig.h"
#include "activities/daily/DailyBonusCooldownSystem.h"
#include "activities/daily/DailyBonusPopupItem.h"
#include "activities/daily/DailyBonusWindow.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/helpers/TimeHelper.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/loop/Time.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Graphics.h"
#include "services/config/RemoteConfigs.h"
#include "services/player/CooldownSystem.h"
#include "services/time/ServerTime.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "world_ui_audio/TAudio.h"

namespace {

using game::DailyBonusCooldownSystem;
using game::DailyBonusItemStatus;
using game::DailuBonusConfigData;
using platform::DateTime;
using platform::DateTimeKind;

// A local time in March 2026, so a case names only day, hour and minute: Local(11, 9, 31) is 09:31
// on the 11th. The kind is Local because the tests expect the bonus to fall due at 09:30 local
// time.
DateTime Local(int d, int h, int mi = 0) { return DateTime(2026, 3, d, h, mi, 0, DateTimeKind::Local); }

// Each day pays one coin reward of 10 times its one-based number, so index 2 pays 30, which the
// "x30" check relies on. Tests that need an empty day or several rewards edit the returned table
// before setting it.
platform::Ref<DailuBonusConfigData> SevenDays(int days = 7, bool messages = true) {
    auto table = platform::MakeRef<DailuBonusConfigData>();
    for (int i = 0; i < days; ++i) {
        game::ResourceList day;
        day.elements.push_back(game::Resource(game::ResourceType::Coin, 10.0 * (i + 1)));
        table->DailyBonusItems.push_back(day);
    }
    // Passing false leaves the list empty, which is how a test reaches the warning about missing
    // reminder messages.
    if (messages) table->notificationsMessages.push_back({"noti/daily_title", "noti/daily_text", ""});
    return table;
}

class DailyBonusTest : public ::testing::Test {
protected:
    // As a member the runtime is up before SetUp touches the contexts, and it outlasts TearDown.
    platform::harness::TestRuntime runtime;
    // Points at the fake installed by SetUp for the current test; the fixture does not own it.
    platform::services::FakeLocalNotifications* notes = nullptr;

    void SetUp() override {
        // Init comes first because the tests read the index, the claimed flag and the "DailyBonus"
        // timer without checking that they exist.
        Data().Init();
        game::RemoteConfigs::SetConfig(game::ConfigType::DailyBonus, SevenDays());
        notes = &platform::services::InstallFake<platform::services::FakeLocalNotifications>();
    }
    // The configs are reached through static calls, so a table left in place could be seen by the
    // next test.
    void TearDown() override { game::RemoteConfigs::Clear(); }

    static game::PlayerDataContext& Data() { return *game::Contexts::sharedInstance()->playerData(); }
    // Returns a new system over the shared contexts that has not been initialized. A test calls
    // Initialize itself once the clock, timer and index stand as its case needs, because that call
    // decides whether to queue the window and may reset the index.
    static platform::Ref<DailyBonusCooldownSystem> System() {
        return platform::MakeRef<DailyBonusCooldownSystem>(game::Contexts::sharedInstance());
    }
    // The moment the next bonus falls due, not the moment of the last claim.
    static DateTime Timer() { return Data().GetTimer("DailyBonus")->cooldown()->value->DateTime(); }
    static int Index() { return Data().dailyBonusIndex()->rewardIndex; }
    static bool Queued() { return game::ActivitiesHelper::IsQueued(DailyBonusCooldownSystem::ActionId); }

    // A claim at `when`: the window's arrival sets the flag and the system moves the day on.
    static void ClaimAt(DailyBonusCooldownSystem& system, DateTime when) {
        // The clock moves before the system runs because the next due time is worked out from the
        // claim: 23:00 on the 10th gives 09:30 on the 11th. Execute also clears the flag, so the
        // helper can be called again for a later day.
        platform::WallClock::Set(when);
        Data().ReplaceDailyBonusClaimed(true);
        system.Execute();
    }
};

// Each case starts the system once at a chosen time. A claim makes the next bonus due at 09:30 the
// following day, and it stays due for 24 hours; after that the cycle goes back to index 0.
TEST_F(DailyBonusTest, ClockScripts) {
    struct Case {
        const char* name;
        std::optional<DateTime> lastClaim;  // none: never claimed
        int indexBefore;
        DateTime start;
        bool queued;
        int indexAfter;
    };
    // The 23:00 cases sit one minute either side of both limits. The timer is 09:30 on the 11th,
    // so 09:29 is early and 09:31 is due; on the 12th 09:29 still keeps index 1, while 09:31 is
    // past the 24 hours and turns index 4 into 0.
    const Case cases[] = {
        {"never claimed: day 1 is offered", std::nullopt, 3, Local(10, 8), true, 0},
        {"claimed at 23:00, next morning 09:29: nothing yet", Local(10, 23), 1, Local(11, 9, 29), false, 1},
        {"claimed at 23:00, next morning 09:31: due", Local(10, 23), 1, Local(11, 9, 31), true, 1},
        {"claimed at 23:00, the morning after 09:29: still due", Local(10, 23), 1, Local(12, 9, 29), true, 1},
        {"claimed at 23:00, the morning after 09:31: missed, day 1", Local(10, 23), 4, Local(12, 9, 31), true, 0},
        {"two days later: day 1 whatever the index", Local(10, 12), 6, Local(13, 12), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue outlasts a case, so a window queued by the one before would make Queued() true
        // here.
        game::ActivitiesHelper::ResetActivities();
        Data().ReplaceDailyBonusIndex(c.indexBefore);
        // Puts the timer back to the value that the never-claimed case runs with; otherwise the
        // timer set by an earlier case would still count as a claim.
        Data().GetTimer("DailyBonus")->cooldown()->value->set_DateTime(game::TimeHelper::DataConst);
        if (c.lastClaim) {
            // The clock stands at the claim while the timer is set, as it would in play, and only
            // then jumps to the start time.
            platform::WallClock::Set(*c.lastClaim);
            Data().SetTimer("DailyBonus", DailyBonusCooldownSystem::GetNextDayTime(*c.lastClaim));
        }
        platform::WallClock::Set(c.start);
        auto system = System();
        system->Initialize();
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_EQ(Index(), c.indexAfter);
    }
}

TEST_F(DailyBonusTest, TheTimerAt0930QueuesTheWindow) {
    platform::WallClock::Set(Local(10, 23));
    Data().SetTimer("DailyBonus", DailyBonusCooldownSystem::GetNextDayTime(Local(10, 23)));
    platform::WallClock::Set(Local(11, 9, 29));
    auto system = System();
    auto cooldowns = platform::MakeRef<game::CooldownSystem>(game::Contexts::sharedInstance());
    system->Initialize();
    // Without this check a window queued too early would skip the loop and the test would pass
    // without the timer.
    ASSERT_FALSE(Queued());
    // From 09:29 the timer is about 60 one-second steps away; 130 leaves room and still ends the
    // loop if the window never comes. The cooldowns run before the bonus system, so a timer that
    // runs out can be noticed in the same turn.
    for (int i = 0; i < 130 && !Queued(); ++i) {
        cooldowns->Execute();
        system->Execute();
        runtime.StepSeconds(1);
    }
    EXPECT_TRUE(Queued());
    // Shows that the window came from the timer running out and not before it.
    EXPECT_GE(game::ServerTime::Now(), Local(11, 9, 30));
}

TEST_F(DailyBonusTest, AClaimMovesTheDayOnAndSchedulesTheReminderAtTheTimer) {
    // The translation must be there before the claim, since the reminder's body is fixed when it
    // is scheduled. The title is expected exactly as the table gives it.
    game::LocalizationHelper::DefaultTermTable().Set("notif_text_daily", "Your gift is ready");
    auto system = System();
    platform::WallClock::Set(Local(10, 8));
    system->Initialize();
    ClaimAt(*system, Local(10, 23));
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(Data().dailyBonusClaimed()->claimedToday);
    EXPECT_EQ(Timer(), Local(11, 9, 30));
    EXPECT_FALSE(system->claimedProcess());
    // The reminder keeps one number across claims, so the same key shows whether the old one was
    // taken away and whether a new one came.
    const int32_t id = DailyBonusCooldownSystem::NotificationNumber();
    ASSERT_TRUE(notes->scheduled.ContainsKey(id));
    EXPECT_EQ(notes->scheduled.At(id).fireTime, Local(11, 9, 30));
    EXPECT_EQ(notes->scheduled.At(id).title, "noti/daily_title");
    EXPECT_EQ(notes->scheduled.At(id).body, "Your gift is ready");

    // Without reminder texts the old reminder goes and none comes, with a warning.
    auto table = SevenDays(7, false);
    game::RemoteConfigs::SetConfig(game::ConfigType::DailyBonus, table);
    // Captures from here to the end of the test, so it serves both the missing messages and the
    // missing translation.
    platform::LogCapture log;
    // 10:00 on the 11th is past the timer of 09:30 set by the first claim, so this is the next
    // day's claim and not a repeat.
    ClaimAt(*system, Local(11, 10));
    EXPECT_FALSE(notes->scheduled.ContainsKey(id));
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "no reminder messages"));

    // Without a translation of the body the reminder still goes, never with the bare token.
    game::RemoteConfigs::SetConfig(game::ConfigType::DailyBonus, SevenDays());
    // The messages are back in the table, so only the missing term can affect the reminder now.
    game::LocalizationHelper::DefaultTermTable().Remove("notif_text_daily");
    ClaimAt(*system, Local(12, 10));
    ASSERT_TRUE(notes->scheduled.ContainsKey(id));
    EXPECT_EQ(notes->scheduled.At(id).body, "");
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "notif_text_daily"));
}

TEST_F(DailyBonusTest, NoActivitiesOrNoTableRequestNothing) {
    // At this hour a player who never claimed would get the window, as the first clock script
    // shows, so only the flag or the missing table can hold it back.
    platform::WallClock::Set(Local(10, 8));
    game::ContextsFlags::set_NoActivities(true);
    System()->Initialize();
    EXPECT_FALSE(Queued());
    // The flag is static: it is lowered so that the second half tests the missing table alone, and
    // so that it does not reach other tests.
    game::ContextsFlags::set_NoActivities(false);
    game::RemoteConfigs::Clear();
    System()->Initialize();
    EXPECT_FALSE(Queued());
}

TEST_F(DailyBonusTest, ANewerOrEqualVersionReplacesAndAShortTableIsLogged) {
    game::DailyBonusConfig config;
    config.Data->Version = 3;
    platform::LogCapture log;
    // The result tells whether the text could be read, not whether it was taken: version 2 against
    // 3 gives true and leaves the data alone, while the cut-off text at the end gives false.
    EXPECT_TRUE(config.OverrideData(R"({"Version":2,"DailyBonusItems":[]})"));
    EXPECT_EQ(config.Data->Version, 3) << "an older table is ignored";
    // An equal version is enough to replace the table. One day instead of seven is still accepted,
    // and the shortfall is only logged as an error.
    EXPECT_TRUE(config.OverrideData(R"({"Version":3,"DailyBonusItems":[{"elements":[]}]})"));
    EXPECT_EQ(config.Data->DailyBonusItems.size(), 1u);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "1 days of rewards instead of 7"));
    EXPECT_FALSE(config.OverrideData("{\"Version\":"));
}

// A window of seven days, each with a title and two reward slots.
struct WindowFixture {
    platform::Handle<game::DailyBonusWindow> window;
    std::vector<platform::Handle<game::DailyBonusPopupItem>> items;

    WindowFixture() {
        auto root = platform::GameObject::Create("DailyBonusWindow");
        // The window is built inactive because enabling it fills the days, which needs the items
        // wired first. It is still inactive when the constructor ends; a test then either sets the
        // contexts and calls Initialize, or activates the root.
        root->SetActive(false);
        window = root->AddComponent<game::DailyBonusWindow>();
        for (int i = 0; i < 7; ++i) {
            auto day = game::samples::parts::Child(root, "Day" + std::to_string(i + 1));
            auto item = day->AddComponent<game::DailyBonusPopupItem>();
            item->Title = game::samples::parts::Label(day, "Title");
            // Two slots limit what a day can show, not what it pays: the test with three rewards
            // uses this same window and gets all three.
            for (int j = 0; j < 2; ++j) {
                game::DailyItem slot;
                slot.ImageComponent = game::samples::parts::Child(day, "Slot")->AddComponent<platform::Image>();
                slot.TextComponent = game::samples::parts::Label(day, "Count");
                item->Items.push_back(slot);
            }
            items.push_back(item);
        }
        // The list is in day order, so position i stands for bonus index i. The fixture keeps its
        // own copy of the handles for the checks.
        window->_dailyBonusItems = items;
    }
};

TEST_F(DailyBonusTest, DayTitlesAndStatusesForTheThirdDay) {
    game::InMemoryTermTable& terms = game::LocalizationHelper::DefaultTermTable();
    terms.Set("gui/DailyLogin_Today", "Today");
    terms.Set("gui/DailyLogin_Tomorrow", "Tomorrow");
    terms.Set("gui/DailyLogin_ItemTitle", "Day");
    // Index 2 is the third day: the days before it are opened, it waits to be opened and the later
    // ones are closed. "Today" and "Tomorrow" replace the numbered title for positions 2 and 3
    // only.
    Data().ReplaceDailyBonusIndex(2);
    WindowFixture fixture;
    fixture.window->SetContexts(game::Contexts::sharedInstance());
    fixture.window->Initialize();
    struct Expected {
        std::string title;
        DailyBonusItemStatus status;
    };
    const Expected expected[] = {
        {"Day 1", DailyBonusItemStatus::Opened},
        {"Day 2", DailyBonusItemStatus::Opened},
        {"Today", DailyBonusItemStatus::NeedOpen},
        {"Tomorrow", DailyBonusItemStatus::Closed},
        {"Day 5", DailyBonusItemStatus::Closed},
        {"Day 6", DailyBonusItemStatus::Closed},
        {"Day 7", DailyBonusItemStatus::Closed},
    };
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE("day " + std::to_string(i + 1));
        EXPECT_EQ(fixture.items[i]->Title->text(), expected[i].title);
        EXPECT_EQ(fixture.items[i]->Status(), expected[i].status);
    }
    EXPECT_FALSE(fixture.items[2]->Items[1].ImageComponent->gameObject()->activeSelf())
        << "today shows its pictures only when opened";
    // The third day of the table pays 10 * 3 = 30 coins.
    EXPECT_EQ(fixture.items[2]->Items[0].TextComponent->text(), "x30");
    EXPECT_FALSE(fixture.items[2]->Items[1].TextComponent->gameObject()->activeSelf()) << "one reward, one slot";
}

TEST_F(DailyBonusTest, TheEighthCandyWaitsLongestAndTheFirstIsSilent) {
    WindowFixture fixture;
    // The delay grows by 0.15 s for each candy from a base of 1 s, so the eighth, at position 7,
    // waits 2.05 s.
    EXPECT_FLOAT_EQ(fixture.window->CandyDelay(7), 1.f + 0.15f * 7.f);
    // The sound's number is the candy's position, held at 6 for the eighth; position 0 gives an
    // empty name, which means no sound.
    EXPECT_EQ(fixture.window->CandySound(7), "candies_6");
    EXPECT_EQ(fixture.window->CandySound(3), "candies_3");
    EXPECT_EQ(fixture.window->CandySound(0), "");
}

TEST_F(DailyBonusTest, TheClaimFliesTheCandiesAndHidingStopsThem) {
    WindowFixture fixture;
    platform::Handle<platform::GameObject> root(fixture.window->gameObject());
    for (int i = 0; i < 2; ++i) {
        auto candy = game::samples::parts::Child(root, "Candy");
        // The candies start hidden, so finding one active later proves that its flight switched it
        // on.
        candy->SetActive(false);
        fixture.window->_candies.push_back(candy->AddComponent<platform::Image>());
    }
    fixture.window->_candiesTarget =
        platform::Handle<platform::Transform>(game::samples::parts::Child(root, "Target")->transform());
    // Activating the root is enough to fill the days here, without an Initialize call. The fresh
    // player is at index 0, so the first day is the one to open.
    root->SetActive(true);
    EXPECT_EQ(fixture.items[0]->Status(), DailyBonusItemStatus::NeedOpen) << "enabling fills the days";
    fixture.window->OnClaimClicked();
    EXPECT_TRUE(fixture.window->isClaimed());
    // At least one sequence for each of the two candies.
    EXPECT_GE(fixture.window->runningSequences(), 2u);
    // By the delay rule the first candy sets off at 1 s and the second at 1.15 s, so 1.1 s falls
    // just after the first start.
    runtime.StepSeconds(1.1);
    EXPECT_TRUE(fixture.window->_candies[0]->gameObject()->activeSelf()) << "the first candy is on its way";
    // Hiding the window must end its sequences, or they would go on moving candies that are no
    // longer shown.
    root->SetActive(false);
    EXPECT_EQ(fixture.window->runningSequences(), 0u);
}

// Eight candies flown by a claim, heard through the sound manager: the first lands silently, the
// next ones play candies_1 to candies_6, and the eighth again candies_6, 0.15 s apart.
TEST_F(DailyBonusTest, TheFlownCandiesPlayTheirSoundsInTurnAndTheFirstIsSilent) {
    auto home = platform::GameObject::Create("ManagerAudio");
    // The manager stays inactive until its config is set, so it does not wake without one.
    home->SetActive(false);
    platform::Handle<game::ManagerAudio> audio = home->AddComponent<game::ManagerAudio>();
    // The config holds no sounds, so the test relies on OnCall reporting what was asked for and
    // not on clips being heard.
    audio->managerAudioConfig = platform::MakeRef<game::ManagerAudioConfig>();
    home->SetActive(true);
    runtime.Step();
    // Candy sounds are kept with their game time to measure the spacing; the other list keeps the
    // name of every sound played.
    std::vector<std::pair<std::string, float>> candies;
    std::vector<std::string> heard;
    audio->OnCall += [&](game::ManagerAudio::Call call, game::TAudio id) {
        if (call != game::ManagerAudio::Call::Play) return;
        const std::string name = game::TAudioName(id);
        heard.push_back(name);
        // rfind with position 0 matches only at the start, so this is a prefix test.
        if (name.rfind("candies_", 0) == 0) candies.emplace_back(name, platform::Time::time());
    };

    WindowFixture fixture;
    platform::Handle<platform::GameObject> root(fixture.window->gameObject());
    for (int i = 0; i < 8; ++i) {
        auto candy = game::samples::parts::Child(root, "Candy");
        candy->SetActive(false);
        fixture.window->_candies.push_back(candy->AddComponent<platform::Image>());
    }
    fixture.window->_candiesTarget =
        platform::Handle<platform::Transform>(game::samples::parts::Child(root, "Target")->transform());
    root->SetActive(true);
    fixture.window->OnClaimClicked();
    // The last candy waits 2.05 s; six seconds leave time for it to land and for the closing
    // sounds.
    runtime.StepSeconds(6.0);

    std::vector<std::string> names;
    for (const auto& [name, at] : candies) names.push_back(name);
    // Eight candies make seven sounds, because the one at position 0 is silent and position 7
    // repeats the sound of position 6.
    EXPECT_EQ(names, (std::vector<std::string>{"candies_1", "candies_2", "candies_3", "candies_4", "candies_5",
                                               "candies_6", "candies_6"}));
    ASSERT_EQ(candies.size(), 7u);
    // Seven sounds have six gaps of 0.15 s, 0.9 s in all. The tolerance allows for sounds starting
    // on whole frames.
    EXPECT_NEAR(candies.back().second - candies.front().second, 0.15f * 6.f, 0.05f);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "daily_choose"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "dragon_daily_bonus_eat"), heard.end());
}

TEST_F(DailyBonusTest, ClosingClaimsFirstAndAnEmptyDayStillMovesTheCycle) {
    auto table = SevenDays();
    // Empties the day that index 0 offers; the other six keep their rewards.
    table->DailyBonusItems[0].elements.clear();
    game::RemoteConfigs::SetConfig(game::ConfigType::DailyBonus, table);
    Data().ReplaceDailyBonusIndex(0);
    Data().ReplaceDailyBonusClaimed(false);
    WindowFixture fixture;
    fixture.window->SetContexts(game::Contexts::sharedInstance());
    fixture.window->Initialize();

    fixture.window->Close();
    EXPECT_TRUE(fixture.window->isClaimed());
    EXPECT_FALSE(fixture.window->isFinished()) << "the first close only claims";
    // The capture starts after the first close, so the warning has to come from the second one.
    platform::LogCapture log;
    fixture.window->Close();
    EXPECT_TRUE(fixture.window->isFinished());
    // With no rewards there is no fly-in whose landing could mark the day as claimed, so the
    // window has to do it. No system runs in this test, which is why the flag is still up to be
    // checked.
    EXPECT_TRUE(Data().dailyBonusClaimed()->claimedToday) << "a day without rewards still advances";
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "has no rewards"));
}

TEST_F(DailyBonusTest, ADayOfThreeRewardsAdvancesOnceWhenTheyLandApart) {
    auto table = SevenDays();
    // Two of the three rewards are coins, so that the final sum shows both were paid: 5 + 7 = 12.
    table->DailyBonusItems[2].elements = {game::Resource(game::ResourceType::Coin, 5.0),
                                          game::Resource(game::ResourceType::Gem, 1.0),
                                          game::Resource(game::ResourceType::Coin, 7.0)};
    game::RemoteConfigs::SetConfig(game::ConfigType::DailyBonus, table);
    platform::WallClock::Set(Local(10, 12));
    Data().ReplaceDailyBonusIndex(2);
    Data().ReplaceCoins(0);
    Data().ReplaceGems(0);
    auto system = System();
    WindowFixture fixture;
    fixture.window->SetContexts(game::Contexts::sharedInstance());
    fixture.window->Initialize();
    // The claim and the payout are called directly, so the test need not wait for the candies.
    fixture.window->OnClaimClicked();
    fixture.window->OnGetReward();
    fixture.window->OnGetReward();  // a second call takes nothing more

    // The entities are gathered before any lands, because each landing destroys its entity and
    // changes the group.
    std::vector<game::PlayerDataEntity*> flyIns;
    for (auto* e : Data().GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities()) flyIns.push_back(e);
    ASSERT_EQ(flyIns.size(), 3u);
    // Each lands on its own frame, with the system running in between, as the HUD lands them.
    for (game::PlayerDataEntity* e : flyIns) {
        // The request is copied before its entity is destroyed, since the resource, reason and
        // callback are still needed afterwards.
        auto request = *e->collectResourceAnimation();
        e->Destroy();
        game::ContextsResources::AddResource(*game::Contexts::sharedInstance(), request.resource, request.reason);
        EXPECT_EQ(request.reason.Category, game::ResourceInfoCategory::DailyReward);
        // The place is the zero-based index of the claimed day, and it stays "2" for the later
        // rewards although the system runs between landings.
        EXPECT_EQ(request.reason.PlaceIdentifier, "2");
        if (request.onComplete) request.onComplete();
        // Running the system after each landing is the point of the test: if every landing counted
        // as a claim, the index would go from 2 to 5 instead of 3.
        system->Execute();
    }
    EXPECT_EQ(Index(), 3) << "one day forward for the claim";
    EXPECT_EQ(Data().coins()->value, 12);
}

}  // namespace

// Two windows shown for one due day (a second request shown once the first closed): the one
// claimed second pays nothing, whether the first one's candies are still in the air or landed and
// the day moved on, and the cycle moves one day.
TEST_F(DailyBonusTest, ASecondWindowForADayClaimedAlreadyPaysNothing) {
    platform::WallClock::Set(Local(10, 12));
    auto system = System();
    system->Initialize();
    // The index is set after Initialize, which puts a player who never claimed back to 0.
    Data().ReplaceDailyBonusIndex(2);
    Data().ReplaceDailyBonusClaimed(false);
    Data().ReplaceCoins(0);
    std::vector<std::unique_ptr<WindowFixture>> fixtures;
    // All three windows are set up while the day is still due and unclaimed, so each one has the
    // third day to pay and the refusal has to come at the claim.
    for (int i = 0; i < 3; ++i) {
        fixtures.push_back(std::make_unique<WindowFixture>());
        fixtures.back()->window->SetContexts(game::Contexts::sharedInstance());
        fixtures.back()->window->Initialize();
    }
    // Looks the fly-ins up afresh at each call, so the count shows what is in the air at that
    // moment.
    const auto flyIns = [] {
        std::vector<game::PlayerDataEntity*> found;
        for (auto* e : Data().GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities()) found.push_back(e);
        return found;
    };
    // Lands whatever is in the air and then runs the system once. With nothing in the air it still
    // runs the system, so a claim marked without a payout would move the index as well.
    const auto land = [&] {
        for (game::PlayerDataEntity* e : flyIns()) {
            auto request = *e->collectResourceAnimation();
            e->Destroy();
            game::ContextsResources::AddResource(*game::Contexts::sharedInstance(), request.resource, request.reason);
            if (request.onComplete) request.onComplete();
        }
        system->Execute();
    };
    fixtures[0]->window->OnClaimClicked();
    fixtures[0]->window->OnGetReward();
    // The later count is compared with this one, so the check does not depend on how many fly-ins
    // a day makes; it must be above zero or the comparison would prove nothing.
    const size_t paid = flyIns().size();
    ASSERT_GT(paid, 0u);
    platform::LogCapture log;
    // The first window's candies still fly: its claim is on its way.
    Data().ReplaceDailyBonusClaimed(true);
    fixtures[1]->window->OnClaimClicked();
    fixtures[1]->window->OnGetReward();
    EXPECT_EQ(flyIns().size(), paid) << "the second window paid while the first one's candies flew";
    // Takes back the flag raised by hand, so that the day moves on from the first window's own
    // landing.
    Data().ReplaceDailyBonusClaimed(false);
    land();
    const int32_t coins = Data().coins()->value;
    // The claim has been handled: the index went from 2 to 3, and a claim at noon on the 10th puts
    // the next due time at 09:30 on the 11th.
    EXPECT_EQ(Index(), 3);
    // Landed and moved on: the day's timer waits for tomorrow.
    fixtures[2]->window->OnClaimClicked();
    fixtures[2]->window->OnGetReward();
    EXPECT_TRUE(flyIns().empty()) << "the third window paid a day claimed already";
    // Nothing is flying here; this call gives the system a chance to act on anything the third
    // window may have marked.
    land();
    EXPECT_EQ(Index(), 3) << "one day forward for one due day";
    EXPECT_EQ(Data().coins()->value, coins);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "was claimed already"));
}
