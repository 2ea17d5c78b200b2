/*
 * Sends the game's analytics records through a real dispatcher and reads them back from the
 * recorder, which leaves out the common parameters. A table checks each record's event name, the
 * order of its own keys, their text and boxed type, and whether it asked for a flush. The
 * remaining tests cover senders that decide for themselves whether to send: milestones, spawned
 * content and the resource helpers. Records take values such as the level and purchase count from
 * the shared contexts, so these must be set before the record is sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/data/ProductDesc.h"
#include "core/data/Resource.h"
#include "core/meta/MetaDataTypes.h"
#include "core/resources/ContextsResources.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Purchasing.h"
#include "platform/text/Decimal.h"
#include "services/analytics/BoardAnalyticData.h"
#include "services/analytics/CurrencyAnalyticData.h"
#include "services/analytics/FacebookConnectAnalyticData.h"
#include "services/analytics/GoodActionAnalyticData.h"
#include "services/analytics/InteriorActionAnalyticData.h"
#include "services/analytics/NewLevelAnalyticData.h"
#include "services/analytics/PerformanceAnalyticData.h"
#include "services/analytics/ProgressAnalyticData.h"
#include "services/analytics/RateUsAnalyticData.h"
#include "services/analytics/ShopAnalyticData.h"
#include "services/analytics/SkipActionAnalyticData.h"
#include "services/analytics/TechDataAnalyticEvent.h"
#include "services/analytics/TechnicalAnalyticData.h"
#include "services/analytics/VideoAdsAnalyticData.h"
#include "tests/services/analytics/AnalyticsRecorder.h"

namespace analytics_test {
namespace {

using namespace game;

// These texts are compared with what TypeName() returns for a boxed value, so they must match it
// exactly.
constexpr const char* I = "System.Int32";
constexpr const char* F = "System.Single";
constexpr const char* D = "System.Double";
constexpr const char* B = "System.Boolean";
constexpr const char* S = "System.String";

// The recorder installs its fakes and makes the dispatcher in its constructor, so it has to be
// declared after the runtime and the contexts.
class AnalyticsRecords : public ::testing::Test {
protected:
    platform::harness::TestRuntime t;
    platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    AnalyticsRecorder recorder;

    // One frame lets the adapters receive their start answers before a test sends its first
    // record.
    void SetUp() override { t.Step(); }
};

// One expected parameter. The type is checked besides the text because text alone is ambiguous:
// "5" is a string in the new-level record and a double in the hard-currency record.
struct Key {
    std::string name;
    const char* type;
    std::string value;
};

// `send` is a function, so the record is built when the loop reaches it and not when the table is
// filled. `flush` defaults to false, and a case sets it when its record must push the buffers out
// at once.
struct RecordCase {
    const char* label;
    std::function<void()> send;
    std::string event;
    std::vector<Key> keys;
    bool flush = false;
};

TEST_F(AnalyticsRecords, EachRecordSendsItsEventWithItsKeysInOrderBoxedByTypeAndFlushesOnlyWhereItShould) {
    // The ad records send their connection as "True" because the network is made reachable here.
    platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The same source appears in two forms. The soft and hard currency records send the category
    // and item apart in lower case, "questreward" and "main quest". Souls, energy and boosts join
    // them and drop the space, giving "questreward/mainquest".
    const ResourceInfoChange info(ResourceInfoCategory::QuestReward, "Main Quest");
    // The payment record takes its price from the Decimal, so it sends "4.99" and not the
    // localised text with a comma.
    platform::services::Product product{"gems_1", "com.gems_1", true, "T1",
                                        {platform::Decimal::Parse("4.99"), "EUR", "4,99 €"}};
    // Rewards are written as type, element if there is one, an underscore and the amount, joined
    // by slashes. These two become "Coin_100/MergeElementWood1_1".
    ResourceList rewards;
    rewards.elements = {Resource(ResourceType::Coin, 100), Resource(ResourceType::MergeElement, "Wood1", 1)};
    // The functions capture the locals above by reference, which holds because the loop runs while
    // they are alive. Soft and hard currency look alike but differ in the order of their keys and
    // in the type of the value, integer against double. The milestone and the quest are the two
    // cases that flush.
    const std::vector<RecordCase> cases = {
        {"new level", [&] { NewLevelAnalyticData(5, rewards).Send(); }, "new_level",
         {{"new_level", S, "5"}, {"reward_id", S, "Coin_100/MergeElementWood1_1"}}},
        {"ad available", [] { VideoAdsAvailableAnalyticData::Send(VideoAdsAvailableAnalyticData::Result::success); },
         "video_ads_available",
         {{"ad_type", S, "rewarded"}, {"placement", S, ""}, {"connection", B, "True"}, {"result", S, "success"}}},
        {"ad started",
         [] { VideoAdsStartedAnalyticData::Send(VideoAdsStartedAnalyticData::Result::cancel, GamePlacement::Energy); },
         "video_ads_started",
         {{"ad_type", S, "rewarded"}, {"placement", S, "Energy"}, {"connection", B, "True"}, {"result", S, "cancel"}}},
        {"ad watched",
         [] { VideoAdsWatchAnalyticData::Send(VideoAdsWatchAnalyticData::Result::clicked, GamePlacement::Merge); },
         "video_ads_watch",
         {{"ad_type", S, "rewarded"}, {"placement", S, "Merge"}, {"connection", B, "True"}, {"result", S, "clicked"}}},
        {"performance", [] { PerformanceAnalyticData::Send(58.5f, 60, 2, true); }, "scene_performance",
         {{"avg_fps", F, "58.5"}, {"median_fps", I, "60"}, {"spikes", I, "2"}, {"board", B, "True"}}},
        {"rate us", [] { RateUsAnalyticData::Send(); }, "rate_us", {{"show_reason", S, "new_player"}}},
        {"soft currency", [&] { SoftCurrencyAnalyticData(-30, info).Send(); }, "soft_currency",
         {{"category", S, "questreward"}, {"value", I, "-30"}, {"item_id", S, "main quest"}}},
        {"hard currency", [&] { HardCurrencyAnalyticData(5, info).Send(); }, "hard_currency",
         {{"category", S, "questreward"}, {"item_id", S, "main quest"}, {"value", D, "5"}}},
        {"souls", [&] { SoulsCurrencyAnalyticData(2, info).Send(); }, "soul_currency",
         {{"category", S, "questreward/mainquest"}, {"item_id", S, "questreward/mainquest"}, {"value", I, "2"}}},
        {"energy", [&] { GetEnergyAnalyticData(7, info).Send(); }, "get_energy",
         {{"item_id", S, "questreward/mainquest"}, {"value", I, "7"}}},
        {"boost", [&] { GetBoostAnalyticData("Scissors", 2, info).Send(); }, "get_boost",
         {{"boost_type", S, "Scissors"}, {"count", I, "2"}, {"source", S, "questreward/mainquest"}}},
        {"milestone", [] { GoodActionAnalyticData::Send(GoodActionAnalyticType::Intro); }, "prologue",
         {{"action_type", S, "Intro"}}, true},
        {"quest", [] { QuestActionAnalyticData::SendComplete("ch9/q9", QuestType::Plot); }, "quest_action",
         {{"action", S, "complete"}, {"quest_id", S, "ch9/q9"}, {"quest_type", S, "Plot"}, {"reward_id", S, ""},
          {"gold", I, "0"}, {"name", S, ""}},
         true},
        {"daily task", [] { DailyTaskProgressAnalyticData("t1", 0.5f).Send(); }, "daily_task",
         {{"task_id", S, "t1"}, {"progress", F, "0.5"}}},
        {"event action", [] { EventActionAnalyticData("OneTimeSpawner", "auto", "start").Send(); }, "event_action",
         {{"event_name", S, "OneTimeSpawner"}, {"trigger", S, "auto"}, {"action", S, "start"}}},
        {"event finish", [] { EventFinishAnalyticData("ZPA", 40, 3).Send(); }, "event_finish",
         {{"event_name", S, "ZPA"}, {"score", I, "40"}, {"ladder_score", I, "3"}}},
        {"tutorial", [] { TutorialAnalyticData("HintTaskButton").Send(); }, "tutorial",
         {{"step_name", S, "HintTaskButton"}}},
        {"offer", [] { OfferShowAnalyticData::SendRejectOffer("starter"); }, "show_offer",
         {{"offer_id", S, "starter"}, {"show_reason", S, "new_player"}, {"result", S, "Reject"}}},
        {"payment", [&] { PaymentSuccessAnalyticData(product, ProductType::Hard).Send(); }, "payment_succeed",
         {{"inapp_id", S, "gems_1"}, {"currency", S, "EUR"}, {"price", S, "4.99"}, {"inapp_type", S, "Hard"},
          {"is_first_payment", B, "True"}}},
        {"store", [] { StoreOpenAnalyticData(StoreOpenAnalyticData::StoreOpenSource::MainMenu).Send(); },
         "open_store", {{"source", S, "MainMenu"}, {"level", I, "4"}}},
        {"window", [] { OpenWindowAnalyticData("ShopWindow").Send(); }, "open_window", {{"window_id", S, "ShopWindow"}}},
        {"interior", [] { InteriorActionAnalyticData::Send("buy", 2); }, "interior_action",
         {{"action", S, "buy"}, {"choosen_element", I, "2"}}},
        {"tech data", [] { TechDataAnalyticEvent().Send(); }, "tech_data",
         {{"cpu_freq", I, "2000"}, {"cpu_cores", I, "4"}, {"cpu_name", S, "Virtual CPU"}, {"ram", I, "4096"},
          {"gpu_mem", I, "1024"}, {"gpu_name", S, "Null Device"}}},
        {"facebook", [] { FacebookConnectAnalyticData::Send(FacebookConnectAnalyticData::Action::error); },
         "facebook_connect", {{"action", S, "error"}}},
        {"technical", [] { TechnicalAnalyticData::Send(TechnicalAnalyticData::Step::SetupWorld); }, "technical",
         {{"step_name", S, "SetupWorld"}, {"first_start", B, "True"}}},
    };
    // With a purchase count of 1 the payment is reported as the first, and level 4 is what the
    // store record sends. Both are set before the loop because the records are built inside it.
    contexts->playerData()->ReplacePurchaseCounter(1);
    contexts->playerData()->ReplaceLevel(4);
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The recorder keeps the events of all cases, so the count before sending shows that this
        // case added exactly one, and the last event is the one to check.
        const size_t before = recorder.Events().size();
        c.send();
        const auto events = recorder.Events();
        ASSERT_EQ(events.size(), before + 1);
        const AnalyticsRecorder::Sent& sent = events.back();
        EXPECT_EQ(sent.name, c.event);
        std::vector<std::string> keys;
        for (const Key& k : c.keys) keys.push_back(k.name);
        EXPECT_EQ(sent.Keys(), keys);
        for (const Key& k : c.keys) {
            EXPECT_EQ(sent.Get(k.name), k.value) << k.name;
            // Get() gives only text, so the type is read from `all`, which keeps the boxed values.
            // The null check has to come before TypeName() is called on the result.
            const platform::Boxed* value = const_cast<AnalyticsRecorder::Sent&>(sent).all.Find(k.name);
            ASSERT_NE(value, nullptr) << k.name;
            EXPECT_STREQ(value->TypeName(), k.type) << k.name;
        }
        // For the newest event the recorder compares the service's flush count with the count when
        // the event arrived. A flush asked for by this record is therefore visible before another
        // event is sent.
        EXPECT_EQ(sent.flush, c.flush);
    }
}

// Five finished orders give four records, as the fifth has no milestone. The stored counter still
// reaches 5, so it counts orders and not records sent.
TEST_F(AnalyticsRecords, TheMergeOrderMilestonesAreTheFirstFourAndTheCounterKeepsGrowing) {
    for (int i = 0; i < 5; ++i) GoodActionAnalyticData::SendCompleteMergeTask();
    std::vector<std::string> sent;
    for (const auto& e : recorder.Named("prologue")) sent.push_back(e.Get("action_type"));
    EXPECT_EQ(sent, (std::vector<std::string>{"FirstMergeTaskComplete", "SecondMergeTaskComplete",
                                              "ThirdMergeTaskComplete", "ForthMergeTaskComplete"}));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("predefined_order_counter"), 5);
}

// The first six calls carry values that match no milestone, and none may send. The cutscene call
// with 493 then sends exactly one record, which shows that the same sender and recorder do work
// when the value matches.
TEST_F(AnalyticsRecords, MilestonesOutsideTheirTriggersSendNothing) {
    GoodActionAnalyticData::SendCoreTutorial(3);
    GoodActionAnalyticData::SendCutsceneFinish(2);
    GoodActionAnalyticData::SendCompleteTask("ch0/q2");
    GoodActionAnalyticData::Send(GoodActionAnalyticType::None);
    GoodActionAnalyticData::StartBuilding("House");
    GoodActionAnalyticData::SendClickQuestMarker("q");
    EXPECT_TRUE(recorder.Named("prologue").empty());
    GoodActionAnalyticData::SendCutsceneFinish(493);
    ASSERT_EQ(recorder.Named("prologue").size(), 1u);
    EXPECT_EQ(recorder.Named("prologue")[0].Get("action_type"), "FinishRepairTheLamp");
}

// Covers both ways to build the record, with a spawner name and without. Asking for a flush in the
// first call must not get it through either.
TEST_F(AnalyticsRecords, ContentSpawnedNeverLeavesTheDevice) {
    ContentSpawnedAnalyticData("Spawner1", "Wood1", 1, ContentSpawnSource::Spawner).Send(true);
    ContentSpawnedAnalyticData("Wood2", 1, ContentSpawnSource::Merge).Send();
    EXPECT_TRUE(recorder.Named("content_spawned").empty());
}

TEST_F(AnalyticsRecords, TheResourceHelpersSendTheirBalanceRecordsOnceTheDispatcherExists) {
    const ResourceInfoChange info(ResourceInfoCategory::Rewards, "Chest");
    PlayerDataContext& data = *contexts->playerData();
    // The balances get known values before the helpers change them. Energy starts at 50, so after
    // the gain of 4 there is enough to spend 2.
    data.ReplaceCoins(0);
    data.ReplaceGems(0);
    data.ReplaceEnergy(50);
    ContextsResources::AddCoins(*contexts, 100, info);
    ContextsResources::AddGems(*contexts, 3, info);
    ContextsResources::AddEnergy(*contexts, 4, info);
    ContextsResources::AddEnergy(*contexts, -2, info);  // spending is not a gain
    std::vector<std::string> names;
    for (const auto& e : recorder.Events()) names.push_back(e.name);
    // Four changes give three records in the order of the calls. The second energy change is
    // negative and adds nothing to the list.
    EXPECT_EQ(names, (std::vector<std::string>{"soft_currency", "hard_currency", "get_energy"}));
    EXPECT_EQ(recorder.Named("soft_currency")[0].Get("value"), "100");
}

}  // namespace
}  // namespace analytics_test
