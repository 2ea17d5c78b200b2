/*
 * Sends records and revenue reports through the analytics dispatcher and checks what arrives at
 * three recording fakes. A custom event passes from the record to the dispatcher and on to the
 * buffered service alone, while a revenue report goes to all three, each in its own form. The
 * fakes must be installed before the dispatcher is made, and a frame must pass after Initialize
 * before every adapter has its answer. What is sent before an adapter is ready is not delivered to
 * it later. Developer devices, refused tracking consent and a failed dependency check each hold
 * back delivery, and the last test covers the table that lists developers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/data/StatisticAction.h"
#include "core/data/StatisticData.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/services/FakeServices.h"
#include "platform/time/WallClock.h"
#include "platform/services/Services.h"
#include "services/analytics/AnalyticData.h"
#include "services/analytics/AnalyticsAdapters.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DeveloperListConfig.h"
#include "testkit/audio/AudioRecorder.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "world_ui_audio/ManagerAudioConfig.h"

namespace analytics_test {
namespace {

using game::AnalyticData;
using game::AnalyticsEvents;
using platform::LogType;
namespace services = platform::services;

// A small record with one text and one integer of its own, enough to see that own keys come first
// and keep their types. Passing false makes CanSend refuse, which must stop the record before it
// reaches a service or asks for a flush.
class TestRecord : public AnalyticData {
public:
    explicit TestRecord(bool canSend = true) : AnalyticData(AnalyticsEvents::show_offer), _canSend(canSend) {
        Set("offer_id", "starter");
        Set("count", 3);
    }
    bool CanSend() const override { return _canSend; }

private:
    bool _canSend;
};

// The two ids differ on purpose for the checks: the typed service reports "com.vexa.gems_1" as the
// item name and the attribution service reports "gems_1" as the content type. The amount is a
// Decimal, separate from the localised price text.
services::Product Gems() {
    return {"gems_1", "com.vexa.gems_1", true, "T9", {platform::Decimal::Parse("4.99"), "EUR", "4,99 €"}};
}

// Keeps the order in which the parameters are iterated, so comparing the result checks the order
// of the keys as well as their presence.
std::vector<std::string> KeysOf(const services::EventParameters& p) {
    std::vector<std::string> keys;
    for (const auto& e : p) keys.push_back(e.Key);
    return keys;
}

// The fakes are held by pointer because a test may install a new one and point the member at it.
// They are installed in SetUp, after the runtime member exists and before any test makes a
// dispatcher.
class AnalyticsDispatcher : public ::testing::Test {
protected:
    void SetUp() override {
        typed = &services::InstallFake<services::FakeAnalyticsService>();
        attribution = &services::InstallFake<services::FakeAttributionService>();
        buffered = &services::InstallFake<services::FakeBufferedAnalyticsService>();
        ids = &services::InstallFake<services::FakeAdvertisingIdentifier>();
        contexts = game::Contexts::sharedInstance();
    }
    // The dispatcher made and initialised; the adapters' answers have arrived.
    platform::Handle<game::AnalyticsManager> Start() {
        auto manager = game::AnalyticsManager::Create();
        manager->Initialize();
        t.Step();
        return manager;
    }

    platform::harness::TestRuntime t;
    services::FakeAnalyticsService* typed = nullptr;
    services::FakeAttributionService* attribution = nullptr;
    services::FakeBufferedAnalyticsService* buffered = nullptr;
    services::FakeAdvertisingIdentifier* ids = nullptr;
    platform::Ref<game::Contexts> contexts;
};

// The profile gets a different number for each balance, so a value sent under the wrong key shows
// up.
TEST_F(AnalyticsDispatcher, ACustomEventReachesOnlyTheCustomEventServiceWithItsKeysThenTheCommonOnes) {
    game::PlayerDataContext& data = *contexts->playerData();
    data.SetLevel(7);
    data.SetCoins(250);
    data.SetGems(12);
    data.SetEnergy(40);
    data.SetUserId("u-1");
    data.SetCurrentChapter("ch1");
    data.SetTester(true);
    auto statistics = platform::MakeRef<game::StatisticData>();
    // The order count adds up the amounts of the entries, 4 + 2 = 6, rather than counting two
    // entries. The quest count takes the Story entry of 5 and leaves out the Injury entry of 2.
    statistics->Data[game::ActionType::CompleteOrder].Add(game::ActionParams(4, "a"));
    statistics->Data[game::ActionType::CompleteOrder].Add(game::ActionParams(2, "b"));
    statistics->Data[game::ActionType::CompleteQuest].Add(game::ActionParams(5, "", "Story"));
    statistics->Data[game::ActionType::CompleteQuest].Add(game::ActionParams(2, "", "Injury"));
    statistics->Data[game::ActionType::EnergyUsed].Add(game::ActionParams(33));
    data.SetStatisticData(statistics);
    auto manager = Start();
    // The clock is set before the record is made. One-digit parts of the time are padded, so 4
    // March at 17:08:09 becomes "2026-03-04 17:08:09".
    platform::WallClock::Set(platform::DateTime(2026, 3, 4, 17, 8, 9, platform::DateTimeKind::Local));
    // All adapters must be ready here, otherwise the empty lists of the other two services below
    // would prove nothing about routing.
    for (const auto& a : manager->analyticsList) ASSERT_TRUE(a->IsInitialized()) << static_cast<int>(a->Type());

    TestRecord().Send();

    EXPECT_TRUE(typed->events.empty());
    EXPECT_TRUE(attribution->events.empty());
    ASSERT_EQ(buffered->buffered.size(), 1u);
    const auto& sent = buffered->buffered[0];
    EXPECT_EQ(sent.name, "show_offer");
    // The record's own two keys lead, and the common ones follow in a fixed order. A new common
    // parameter has to be added to this list at its place.
    EXPECT_EQ(KeysOf(sent.parameters),
              (std::vector<std::string>{"offer_id", "count", "client_time", "global_level", "soft_balance", "payer",
                                        "language_settings", "player_id", "sound_settings", "music_settings",
                                        "location_name", "hard_balance", "energy_balance", "is_tester", "play_time",
                                        "order_cnt", "quest_cnt", "inventory_slots", "energy_used"}));
    auto p = sent.parameters;
    EXPECT_EQ(p["offer_id"], platform::Boxed("starter"));
    EXPECT_EQ(p["count"], platform::Boxed(3));
    EXPECT_EQ(p["client_time"], platform::Boxed("2026-03-04 17:08:09"));
    EXPECT_EQ(p["global_level"], platform::Boxed(7));
    EXPECT_EQ(p["soft_balance"], platform::Boxed(250));
    // No purchase was set up in the profile, so the payer value is 0.
    EXPECT_EQ(p["payer"], platform::Boxed(0));
    EXPECT_EQ(p["player_id"], platform::Boxed("u-1"));
    EXPECT_EQ(p["location_name"], platform::Boxed("ch1"));
    EXPECT_EQ(p["hard_balance"], platform::Boxed(12));
    EXPECT_EQ(p["energy_balance"], platform::Boxed(40));
    EXPECT_EQ(p["is_tester"], platform::Boxed(true));
    EXPECT_EQ(p["order_cnt"], platform::Boxed(6));
    EXPECT_EQ(p["quest_cnt"], platform::Boxed(5));  // the injuries are not quests
    EXPECT_EQ(p["energy_used"], platform::Boxed(33));
    EXPECT_EQ(p["inventory_slots"], platform::Boxed(-1));  // no merge data provider
    EXPECT_EQ(buffered->flushes, 0);

    // A flush moves all waiting events from `buffered` to `sent`. The first record was still
    // waiting, so one flush delivers both.
    TestRecord().Send(true);
    EXPECT_EQ(buffered->flushes, 1);
    EXPECT_EQ(buffered->sent.size(), 2u);
}

// The records carry the player's audio switches while the audio manager lives; without it
// both read as off.
TEST_F(AnalyticsDispatcher, TheSoundAndMusicSettingsAreThePlayersSwitches) {
    // `manager` tells whether the audio manager lives, `sound` and `music` are the player's
    // switches, and the two numbers are the settings the record must carry.
    struct Case {
        const char* name;
        bool manager, sound, music;
        int soundSetting, musicSetting;
    };
    // The case without an audio manager has to stay first, because the recorder made for the
    // second case lives until the end of the test. That first case turns both switches on and
    // still expects 0 and 0, so the zeros come from the missing manager.
    const Case cases[] = {
        {"no audio manager", false, true, true, 0, 0},
        {"sound on, music off", true, true, false, 1, 0},
        {"sound off, music on", true, false, true, 0, 1},
        {"both on", true, true, true, 1, 1},
    };
    Start();
    std::optional<testkit::AudioRecorder> audio;
    for (const Case& c : cases) {
        if (c.manager && !audio) audio.emplace();
        game::ManagerAudioConfig::SetSoundEnabledState(c.sound);
        game::ManagerAudioConfig::SetMusicEnabledState(c.music);
        // Emptied for each case, so the single event checked below is the one just sent.
        buffered->buffered.clear();
        TestRecord().Send();
        ASSERT_EQ(buffered->buffered.size(), 1u) << c.name;
        auto p = buffered->buffered[0].parameters;
        EXPECT_EQ(p["sound_settings"], platform::Boxed(c.soundSetting)) << c.name;
        EXPECT_EQ(p["music_settings"], platform::Boxed(c.musicSetting)) << c.name;
    }
}

// Numbers missing from the profile are sent as -1, which keeps an unset balance apart from a real
// 0. The other defaults differ by kind: an empty text for the player, a null for the location,
// false for the tester flag and 0 for the play time.
TEST_F(AnalyticsDispatcher, ASnapshotOfAnEmptyProfileSendsItsDefaults) {
    Start();
    TestRecord().Send();
    ASSERT_EQ(buffered->buffered.size(), 1u);
    auto p = buffered->buffered[0].parameters;
    EXPECT_EQ(p["global_level"], platform::Boxed(-1));
    EXPECT_EQ(p["soft_balance"], platform::Boxed(-1));
    EXPECT_EQ(p["player_id"], platform::Boxed(""));
    EXPECT_TRUE(p["location_name"].IsNull());
    EXPECT_EQ(p["is_tester"], platform::Boxed(false));
    EXPECT_EQ(p["play_time"], platform::Boxed(0));
}

// One report takes three forms. The typed service gets the price as a number, the attribution
// service gets everything as text, and the buffered service gets the Decimal with its currency.
TEST_F(AnalyticsDispatcher, ARevenueReportReachesAllThreeServices) {
    auto manager = Start();
    game::AnalyticParameters extra;
    extra.Add("shop", "bank");
    extra.Add("flag", true);  // a kind the typed service cannot take: dropped there

    manager->SendEventRevenue(Gems(), &extra);

    ASSERT_EQ(typed->events.size(), 1u);
    EXPECT_EQ(typed->events[0].name, "purchase");
    // The extras come after the three standard parameters here. Of the two extras only the text
    // remains, which makes four entries.
    EXPECT_EQ(typed->events[0].parameters,
              (std::vector<services::AnalyticsParameter>{{"currency", platform::Boxed("EUR")},
                                                         {"value", platform::Boxed(4.99)},
                                                         {"item_name", platform::Boxed("com.vexa.gems_1")},
                                                         {"shop", platform::Boxed("bank")}}));
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].name, "af_purchase");
    const auto& text = attribution->events[0].parameters;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& e : text) pairs.emplace_back(e.Key, e.Value);
    // In this service the extras come first and the standard keys after them. The boolean is kept,
    // as the text "True", because every value is sent as text.
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"shop", "bank"},
                                                                       {"flag", "True"},
                                                                       {"af_currency", "EUR"},
                                                                       {"af_revenue", "4.99"},
                                                                       {"af_quantity", "1"},
                                                                       {"af_content_type", "gems_1"}}));
    EXPECT_TRUE(t.log().Contains(LogType::Log, "METRIC: 4.99"));
    ASSERT_EQ(buffered->revenues.size(), 1u);
    EXPECT_EQ(buffered->revenues[0].price, platform::Decimal::Parse("4.99"));
    EXPECT_EQ(buffered->revenues[0].currency, "EUR");
    EXPECT_TRUE(buffered->buffered.empty());  // revenue is no custom event

    // The purchase flow sends no extra parameters.
    manager->SendEventRevenue(Gems());
    // Without extras the standard parameters are left: currency, value and item name for the typed
    // service, and the four "af_" keys for the attribution service.
    EXPECT_EQ(typed->events.back().parameters.size(), 3u);
    EXPECT_EQ(attribution->events.back().parameters.Count(), 4);
}

TEST_F(AnalyticsDispatcher, ADeveloperDeviceSendsNothing) {
    // `sends` is the expected outcome, and isDeveloper must be its opposite.
    struct Case {
        const char* name;
        bool editor;
        std::vector<std::string> developers;  // applied with RefreshDeveloperList; none skips it
        bool refresh;
        bool sends;
    };
    // The running device's own id is read here, so the listed case matches whatever id the runtime
    // supplies.
    const std::string device = platform::SystemInfo::deviceUniqueIdentifier();
    // The editor counts as a developer even after a list without it is applied, so a refresh can
    // add developers but does not clear the editor. Outside the editor the list alone decides, and
    // without a list the device sends.
    const std::vector<Case> cases = {
        {"player", false, {}, false, true},
        {"editor", true, {}, false, false},
        {"editor not listed", true, {"other"}, true, false},
        {"listed device", false, {"other", device}, true, false},
        {"unlisted device", false, {"other"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor flag is set before the dispatcher is made, so it holds from the dispatcher's
        // first step.
        platform::Application::set_isEditor(c.editor);
        typed->events.clear();
        attribution->events.clear();
        buffered->buffered.clear();
        buffered->revenues.clear();
        buffered->flushes = 0;
        auto manager = Start();
        if (c.refresh) manager->RefreshDeveloperList(c.developers);
        EXPECT_EQ(manager->usersData.isDeveloper, !c.sends);

        TestRecord().Send(true);
        manager->SendEventsBuffer();
        manager->SendEventRevenue(Gems());

        const size_t expected = c.sends ? 1u : 0u;
        // The flushes move the event from one list to the other, so the two sizes are added to
        // find it wherever it ended up.
        EXPECT_EQ(buffered->sent.size() + buffered->buffered.size(), expected);
        // Two flushes are expected on a sending device, one asked for by Send(true) and one by
        // SendEventsBuffer.
        EXPECT_EQ(buffered->flushes, c.sends ? 2 : 0);
        EXPECT_EQ(buffered->revenues.size(), expected);
        EXPECT_EQ(typed->events.size(), expected);
        EXPECT_EQ(attribution->events.size(), expected);
        buffered->sent.clear();
        // Each case needs a dispatcher of its own, so the old one is destroyed, and the frame lets
        // that take effect before the next is made.
        platform::Object::Destroy(platform::Handle<platform::Object>(manager->gameObject()));
        t.Step();
    }
}

// Covers three moments: before a dispatcher exists, with one but a record that refuses, and after
// it was destroyed. The empty lists checked after the second send cover the first one too.
TEST_F(AnalyticsDispatcher, ARecordThatMayNotBeSentOrHasNoDispatcherGoesNowhere) {
    TestRecord().Send(true);  // no dispatcher yet
    auto manager = Start();
    TestRecord(false).Send(true);
    EXPECT_TRUE(buffered->buffered.empty());
    EXPECT_TRUE(buffered->sent.empty());
    EXPECT_EQ(buffered->flushes, 0);  // a refused record asks for no flush either

    platform::Object::Destroy(platform::Handle<platform::Object>(manager->gameObject()));
    t.Step();
    // Destroying the dispatcher's object must also remove it from the context, so that a later
    // Send finds none and does nothing.
    EXPECT_FALSE(contexts->plugins()->hasAnalyticsManager());
    TestRecord().Send(true);
    EXPECT_TRUE(buffered->buffered.empty());
}

TEST_F(AnalyticsDispatcher, OnIOSCustomEventsWaitForTheUsersTrackingConsent) {
    using Status = services::TrackingAuthorizationStatus;
    // `initialised` is the expected state of the custom-event adapter once the answer to the
    // tracking request has arrived.
    struct Case {
        platform::RuntimePlatform platform;
        Status status;
        bool initialised;
    };
    const std::vector<Case> cases = {
        {platform::RuntimePlatform::IPhonePlayer, Status::Authorized, true},
        {platform::RuntimePlatform::IPhonePlayer, Status::Denied, false},
        {platform::RuntimePlatform::IPhonePlayer, Status::Restricted, false},
        {platform::RuntimePlatform::IPhonePlayer, Status::NotDetermined, false},
        {platform::RuntimePlatform::Android, Status::Denied, true},  // not asked off iOS
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumInfo<Status>::ToString(c.status));
        platform::Application::set_platform(c.platform);
        // A new fake for each case starts its lists and request count at zero. The member must
        // point to it before the dispatcher is made, and the status must be set before Initialize
        // asks for it.
        buffered = &services::InstallFake<services::FakeBufferedAnalyticsService>();
        buffered->trackingStatus = c.status;
        auto manager = game::AnalyticsManager::Create();
        manager->Initialize();
        TestRecord().Send();  // before the answer: not kept for later
        t.Step();
        TestRecord().Send();

        // Index 2 is the custom-event adapter. Its place in the list is checked by the test of the
        // adapters' order.
        EXPECT_EQ(manager->analyticsList[2]->IsInitialized(), c.initialised);
        EXPECT_EQ(buffered->IsActivated(), c.initialised);
        EXPECT_EQ(buffered->trackingRequests, c.platform == platform::RuntimePlatform::IPhonePlayer ? 1 : 0);
        // Android is ready at once and receives both records, so 2. With consent on iOS the first
        // record is lost and the second arrives, so 1. With any other status in the table neither
        // arrives, so 0.
        EXPECT_EQ(buffered->buffered.size(), c.initialised ? (c.platform == platform::RuntimePlatform::Android ? 2u : 1u) : 0u);
        platform::Object::Destroy(platform::Handle<platform::Object>(manager->gameObject()));
        t.Step();
    }
}

TEST_F(AnalyticsDispatcher, AFailedDependencyCheckIsLoggedAndLeavesTheTypedAdapterOut) {
    typed->dependencyStatus = services::DependencyStatus::UnavailableUpdaterequired;
    auto manager = game::AnalyticsManager::Create();
    manager->Initialize();
    // No frame has passed since Initialize, so the dependency check is unanswered and the typed
    // adapter is not ready, while the other two already take the report.
    manager->SendEventRevenue(Gems());  // before any answer: only the adapters ready at once
    EXPECT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(buffered->revenues.size(), 1u);
    t.Step();

    EXPECT_TRUE(t.log().Contains(LogType::Error, "Firebase DependencyStatus error: UnavailableUpdaterequired"));
    // The list holds adapters by their base type, so a cast is needed to read App(). It stays
    // empty after a failed check, whereas a successful start gives "[DEFAULT]".
    auto* firebase = dynamic_cast<game::AnalyticsFirebase*>(manager->analyticsList[0].get());
    ASSERT_NE(firebase, nullptr);
    EXPECT_FALSE(firebase->IsInitialized());
    EXPECT_EQ(firebase->App(), "");
    manager->SendEventRevenue(Gems());
    EXPECT_TRUE(typed->events.empty());
    // The failure stays within its own adapter: both other services have received the early report
    // and this one.
    EXPECT_EQ(attribution->events.size(), 2u);
    EXPECT_EQ(buffered->revenues.size(), 2u);
}

// Other tests pick adapters by index, so this order is a rule they rely on. The identifier's
// values are set before Start because the dispatcher asks for them while it starts.
TEST_F(AnalyticsDispatcher, TheAdaptersComeInTheirOrderAndTheAdvertisingIdIsLoggedAndKept) {
    ids->advertisingId = "ad-77";
    ids->trackingEnabled = false;
    ids->error = "limited";
    auto manager = Start();
    ASSERT_EQ(manager->analyticsList.size(), 3u);
    EXPECT_EQ(manager->analyticsList[0]->Type(), game::AnalyticType::Firebase);
    EXPECT_EQ(manager->analyticsList[1]->Type(), game::AnalyticType::AppsFlyer);
    EXPECT_EQ(manager->analyticsList[2]->Type(), game::AnalyticType::AppMetrica);
    EXPECT_EQ(dynamic_cast<game::AnalyticsFirebase&>(*manager->analyticsList[0]).App(), "[DEFAULT]");
    EXPECT_TRUE(t.log().Contains(LogType::Log, "advertisingId ad-77 False limited"));
    // The id is kept even though tracking is off and an error came with it. Both are written to
    // the log next to the id.
    EXPECT_EQ(manager->usersData.advertisingId, "ad-77");
    ASSERT_TRUE(contexts->plugins()->hasAnalyticsManager());
    EXPECT_EQ(contexts->plugins()->analyticsManager()->value, manager);
}

// The table first reads two ids and then gets an empty text, a cut-off object and an array with a
// character after it. Each must return false and leave the two ids as they were, so a failed read
// must not clear the table first.
TEST_F(AnalyticsDispatcher, TheDeveloperTableReadsItsIdsAndKeepsThemOnUnreadableText) {
    game::DeveloperListConfig table;
    EXPECT_EQ(table.Type(), game::ConfigType::Developers);
    ASSERT_TRUE(table.OverrideData(R"({"ids":["a","b"]})"));
    EXPECT_EQ(table.config->ids, (std::vector<std::string>{"a", "b"}));
    for (const char* bad : {"", "{\"ids\":[", "[1,2]x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(table.OverrideData(bad));
        EXPECT_EQ(table.config->ids, (std::vector<std::string>{"a", "b"}));
    }
    // Three unreadable texts must leave at least three errors in the log. More are accepted, so
    // the parser may log several for one text.
    EXPECT_GE(t.log().Count(LogType::Error), 3);
}

}  // namespace
}  // namespace analytics_test
