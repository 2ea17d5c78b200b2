// The photo feed built from the sample templates: the leaderboard rows chosen around the player
// and their cups, the events view of an announced event and its countdown subscription, the
// subscriber rows with their rewards and marks, the notifier, the window's back rule, and the
// avatar window's selection and unlocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/config/SubscriptionsConfig.h"
#include "activities_common/TrackableConfig.h"
#include "activities/events/EventStatusSystem.h"
#include "activities/photofeed/AvatarsConfig.h"
#include "activities/photofeed/IconSelectWindow.h"
#include "activities/photofeed/SubscribersNotifier.h"
#include "activities/photofeed/VoriruredEventsView.h"
#include "activities/photofeed/VoriruredLeaderboardItem.h"
#include "testkit/Loading.h"
#include "ui/buttons/VoriruredMergeHUDButton.h"
#include "activities/photofeed/VoriruredProfileView.h"
#include "activities/photofeed/VoriruredStatisticView.h"
#include "activities/photofeed/VoriruredSubsView.h"
#include "activities/photofeed/VoriruredSubscriber.h"
#include "activities/photofeed/VoriruredWindow.h"
#include "content/activities/SamplePhotoFeed.h"
#include "content/ui/SampleActivities.h"
#include "core/Contexts.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticData.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/resources/CardSaveData.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Dictionary.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "protocol/common.pb.h"
#include "tests/support/HeldAnimation.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/elements/IconNotifier.h"
#include "ui/hud/HUD.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/notebook/GameLoopWindow.h"
#include "activities/photofeed/IconSelectPopup.h"

namespace {

using game::CurrentViewType;
using testsupport::HeldAnimation;
using game::WindowType;
using platform::Handle;

using testkit::NoLoading;

// Fills the shared contexts with player data, sample configs, a HUD and a window controller, so
// the tests open real windows through the controller and read the results from the views and the
// player data.
class PhotoFeed : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        // The flag is static and outlives the fixture, which is why TearDown sets it back to
        // false.
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(platform::MakeRef<NoLoading>());
        game::PlayerDataContext& data = *contexts->playerData();
        data.Init();
        // An empty store means no subscribers, no reward record and no chosen avatar until a test
        // writes them.
        data.ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        statistics = platform::MakeRef<game::StatisticData>();
        // The context and the fixture hold the same object, so a test can add counts through its
        // own reference before it opens a window.
        data.ReplaceStatisticData(statistics);
        contexts->shared()->ReplaceTrackableConfig(platform::MakeRef<game::TrackableConfig>());

        auto rootObject = platform::GameObject::Create("Config");
        root = rootObject->AddComponent<game::ConfigurableRoot>();
        root->VoriruredIcons = game::samples::BuildSampleAvatars();
        root->SubscribersData = game::samples::BuildSampleSubscriptions();
        // The windows and views take their avatars and subscribers from the assets context, so the
        // sample configs must be in it before a window opens.
        root->TryInjectIntoAssetsContext();
        game::samples::AddSamplePhotoFeedTerms(game::LocalizationHelper::DefaultTermTable());

        // The HUD's photo-feed button with its mark.
        auto hudObject = platform::GameObject::Create("HUD");
        hud = hudObject->AddComponent<game::HUD>();
        auto buttonObject = platform::GameObject::Create("PhotoFeedButton", platform::TransformKind::Rect);
        buttonObject->AddComponent<platform::Button>();
        hud->VorirUredButton = buttonObject->AddComponent<game::VoriruredMergeHUDButton>();
        // The button and its notifier sit on one object, while the mark itself is a separate Badge
        // object, whose active state HudMarked reads.
        hud->VorirUredButton->_notifier = buttonObject->AddComponent<game::IconNotifier>();
        hud->VorirUredButton->_notifier->_target = platform::GameObject::Create("Badge");
        contexts->gameUI()->ReplaceHUD(hud);

        game::WindowsConfig config;
        game::samples::AddSamplePhotoFeedWindows(config);
        game::samples::RegisterSampleActivities();
        game::samples::AddSampleActivityWindows(config);
        // The config is moved into the controller, so the sample windows have to be added to it
        // before this point.
        controller = game::WindowsController::Create(std::move(config));
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // Showing a window takes several steps, so this polls until the instance exists and reports
    // itself shown, up to a limit of 50. A failure is only recorded and the handle may come back
    // null, which is why callers assert on it. IsShown is already true while the opening animation
    // runs, so the status may still be Showing on return.
    Handle<game::VoriruredWindow> OpenWindow() {
        controller->Show(WindowType::VoriruredWindow);
        Handle<game::VoriruredWindow> window;
        runtime.RunUntil(
            [&] {
                Handle<game::BaseWindow> shown;
                controller->GetWindowInstance(WindowType::VoriruredWindow, shown);
                // The controller hands out the base type. The cast gives the feed's own type, and
                // the test before IsShown covers a handle that is still empty.
                window = platform::HandleCast<game::VoriruredWindow>(shown);
                return window && window->IsShown();
            },
            50);
        EXPECT_TRUE(window && window->IsShown()) << runtime.log().Dump();
        return window;
    }
    // Opens the avatar window, then gives it the current avatar id and the config. The cells and
    // the selection come from that Init, so the statistics and any stored record must be in place
    // before this is called.
    Handle<game::IconSelectWindow> OpenIconWindow(int32_t currentId) {
        controller->Show(WindowType::IconSelectWindow);
        Handle<game::IconSelectWindow> window;
        runtime.RunUntil(
            [&] {
                Handle<game::BaseWindow> shown;
                controller->GetWindowInstance(WindowType::IconSelectWindow, shown);
                window = platform::HandleCast<game::IconSelectWindow>(shown);
                return window && window->IsShown();
            },
            50);
        EXPECT_TRUE(window) << runtime.log().Dump();
        // The check above does not stop the helper, so a missing window is skipped here and the
        // null handle goes back to the caller.
        if (window) window->Init(currentId, root->VoriruredIcons);
        return window;
    }
    // Takes the first wrapper of the given type. The result is null both when no wrapper has that
    // type and when its view is of another class than T.
    template <class T>
    T* ViewOf(game::VoriruredWindow& window, CurrentViewType type) {
        for (const auto& wrapper : window._views)
            if (wrapper.Type == type) return dynamic_cast<T*>(wrapper.View.Get());
        return nullptr;
    }
    // An empty record leaves the stored one untouched; to clear it, a test writes the key itself.
    void SetSubscribers(int32_t count, const std::string& record) {
        contexts->playerData()->SetIntValue("SubscriptionsCount", count);
        if (!record.empty()) contexts->playerData()->SetStringValue("SubscriptionsData", record);
    }
    std::string StoredRecord() { return contexts->playerData()->GetStringValue("SubscriptionsData", ""); }
    bool HudMarked() { return hud->VorirUredButton->_notifier->_target->activeSelf(); }

    // Players come in order of place with falling scores: index 0 has identifier 100, place 1,
    // score 50 and the name P1, and index 23 has place 24. Keep count at 51 or below, since beyond
    // that 50 - i is negative and wraps in the unsigned cast.
    static morv::common::LeaderBoard Board(int count) {
        morv::common::LeaderBoard board;
        for (int i = 0; i < count; ++i) {
            morv::common::LeaderBoardPlayer* player = board.add_players();
            player->set_identifier(static_cast<uint64_t>(100 + i));
            player->set_place(static_cast<uint32_t>(i + 1));
            player->set_score(static_cast<uint64_t>(50 - i));
            player->set_nickname("P" + std::to_string(i + 1));
            player->set_avatar_id(1);
        }
        return board;
    }

    // Declared first, so the runtime outlives the contexts, the handles and the controller during
    // teardown.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::StatisticData> statistics;
    Handle<game::ConfigurableRoot> root;
    Handle<game::HUD> hud;
    Handle<game::WindowsController> controller;
};

// Positions count from zero, and the top three always show. From position 6 on, the player's row
// is framed by its neighbours; up to position 5 the player is already among the first six, so
// those are shown as they are.
TEST(PhotoFeedRows, TheRowsSurroundThePlayerBelowTheTopThree) {
    struct Case {
        int32_t player;
        int32_t count;
        std::vector<int32_t> rows;
    };
    // Player 7 of 20 gives 6, 7 and 8 after the top three, while player 5 gives 3, 4 and 5 rather
    // than 4, 5 and 6. For player 10 of 11 the row below would be position 11, past the end, so
    // five rows remain.
    const Case cases[] = {
        {7, 20, {0, 1, 2, 6, 7, 8}},
        {5, 20, {0, 1, 2, 3, 4, 5}},
        {6, 20, {0, 1, 2, 5, 6, 7}},
        {10, 11, {0, 1, 2, 9, 10}},  // the last player: no row below
        {0, 4, {0, 1, 2, 3}},        // not on the board, or first, of a short board
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::VoriruredEventsView::RowPositions(c.player, c.count), c.rows) << c.player << " of " << c.count;
}

TEST_F(PhotoFeed, RowsShowPlacesCupsAndNamesAndAnAnnouncedEventShowsOnlyItsCountdown) {
    Handle<game::VoriruredWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    // The state, the board and the entity are given to the view by hand below, not through the
    // window's event source.
    window->SetEventsActive(false);
    auto* view = ViewOf<game::VoriruredEventsView>(*window, CurrentViewType::Events);
    ASSERT_NE(view, nullptr);

    // Announced: no rows, the countdown to the start only.
    game::OffersEntity* entity = contexts->offers()->CreateEntity();
    entity->AddEventData(7, false);
    entity->AddEventStatusData(game::EventStatus::Announcement);
    // Thirty players are far more than the six rows shown and reach past place 24, where the cups
    // change.
    auto board = platform::MakeRef<morv::common::LeaderBoard>(Board(30));
    view->SetState(game::VoriruredEventViewState::Announced);
    view->SetEventData(board, entity);
    // The board passed in is full, so the hidden rows follow from the announced state and not from
    // missing data.
    for (const auto& row : view->_itemsPool) EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_TRUE(view->_announcementRoot->activeSelf());
    EXPECT_FALSE(view->_root->activeSelf());
    // The countdown is a static event that sends its text to whoever has subscribed; invoking it
    // by hand stands for one tick.
    game::EventStatusSystem::TimerUpdate().Invoke("00:59");
    EXPECT_EQ(view->_AnnouncementTimer->text(), "00:59");
    // The end timer must stay blank, or the view would be showing both countdowns at once.
    EXPECT_EQ(view->_timer->text(), "");

    // Started: the rows, and the countdown moves to the end timer without a second handler.
    entity->ReplaceEventStatusData(game::EventStatus::Started);
    view->SetState(game::VoriruredEventViewState::Activated);
    // The board is edited in place, and the view sees the change when the same reference is passed
    // to it again.
    morv::common::LeaderBoard& players = *board;
    players.mutable_players(23)->set_nickname("");  // place 24, nameless
    view->SetEventData(board, entity);
    game::EventStatusSystem::TimerUpdate().Invoke("12:00");
    EXPECT_EQ(view->_timer->text(), "12:00");
    // The announcement label keeps its old text, which proves that its handler was removed when
    // the end timer's was added.
    EXPECT_EQ(view->_AnnouncementTimer->text(), "00:59");
    int shown = 0;
    // Unused rows stay in the pool switched off, so the active ones are counted instead of the
    // pool's size.
    for (const auto& row : view->_itemsPool) shown += row->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 6) << "the player is not on the board: the first six";
    // The first row holds index 0 of the board: place 1, score 50, name P1 and avatar 1. It is not
    // the local player's, hence the plain row background and the hidden player icon.
    game::VoriruredLeaderboardItem& first = *view->_itemsPool[0];
    EXPECT_EQ(first._positionCount->text(), "1");
    EXPECT_EQ(first._rewardCount->text(), "50");
    EXPECT_EQ(first._description->text(), "P1");
    EXPECT_EQ(first._cup->spriteName(), "cup_gold");
    EXPECT_EQ(first._icon->spriteName(), "avatar_1");
    EXPECT_FALSE(first._playerIcon->gameObject()->activeSelf());
    EXPECT_EQ(first._back->spriteName(), "row_other");

    // Cups by place, and a generated name for the nameless player.
    game::VoriruredLeaderboardItem& item = first;
    // Places 1 to 3 have their own cups, the plain one runs up to 24, and from 25 there is none.
    // Both sides of that edge are tried, and place 0 gets the plain cup as well.
    struct CupCase {
        uint32_t place;
        const char* cup;
    };
    for (const CupCase& c : {CupCase{2, "cup_silver"}, CupCase{3, "cup_bronze"}, CupCase{4, "cup_plain"},
                             CupCase{24, "cup_plain"}, CupCase{25, "cup_none"}, CupCase{0, "cup_plain"}}) {
        // Copied from the nameless player, so the name has to be generated again each time and the
        // board itself stays as it was.
        morv::common::LeaderBoardPlayer player = players.players(23);
        player.set_place(c.place);
        player.set_avatar_id(12345);  // no such avatar
        item.SetData(player);
        EXPECT_EQ(item._cup->spriteName(), c.cup) << c.place;
        EXPECT_EQ(item._icon->spriteName(), "avatar_default");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check. The rest of the generated name is left open.
        EXPECT_EQ(item._description->text().rfind("First", 0), 0u) << item._description->text();
    }

    // Disabled, the view leaves the countdown.
    view->gameObject()->SetActive(false);
    EXPECT_FALSE(view->TimerUpdateEnabled());
    game::EventStatusSystem::TimerUpdate().Invoke("11:59");
    // The label still shows the earlier tick, so the 11:59 sent after the view was disabled did
    // not reach it.
    EXPECT_EQ(view->_timer->text(), "12:00");
    EXPECT_FALSE(runtime.log().Contains(platform::LogType::Error, "")) << runtime.log().Dump();
}

// One window goes through four loads in a row: no event, a board that fails, a board that arrives
// and a finished event. Each expectation builds on what the load before it left on the view.
TEST_F(PhotoFeed, LoadingTheEventShowsNoEventABoardOrTheNoNetworkWindow) {
    Handle<game::VoriruredWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    auto* view = ViewOf<game::VoriruredEventsView>(*window, CurrentViewType::Events);
    // The source is shared by all feed windows and is changed through this reference, so it has to
    // be cleared at the end.
    game::VoriruredWindow::EventSource& source = game::VoriruredWindow::Events();

    window->SetEventsActive(true);  // no events code installed: no event
    runtime.Step();
    EXPECT_TRUE(view->_disabledRoot->activeSelf());

    game::OffersEntity* entity = contexts->offers()->CreateEntity();
    entity->AddEventData(9, false);
    entity->AddEventStatusData(game::EventStatus::Started);
    std::vector<uint64_t> asked;
    platform::Ref<morv::common::LeaderBoard> answer;
    // The event is handed back through the reference parameter, and the return value says whether
    // there is one.
    source.getActiveEvent = [&](game::OffersEntity*& found) {
        found = entity;
        return true;
    };
    // The task is already complete. It reads answer at the time of the call, so assigning answer
    // later changes what the next load gets; null stands for a failed load.
    source.loadLeaderBoard = [&](uint64_t id) {
        asked.push_back(id);
        return platform::Task<platform::Ref<morv::common::LeaderBoard>>::FromResult(answer);
    };
    window->SetEventsActive(true);  // the board fails to load: the events view keeps its content
    runtime.Step();
    // The board was asked for once, with the id 9 that the entity's event data carries.
    EXPECT_EQ(asked, std::vector<uint64_t>{9});
    EXPECT_TRUE(view->_disabledRoot->activeSelf());
    // The sample lists no such window: the manager reports the request it could not serve.
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "type: NoInternet")) << runtime.log().Dump();

    // Three players are fewer than the six rows a full board would show, so three rows appear.
    answer = platform::MakeRef<morv::common::LeaderBoard>(Board(3));
    window->SetEventsActive(true);
    runtime.Step();
    EXPECT_TRUE(view->_root->activeSelf());
    EXPECT_FALSE(view->_disabledRoot->activeSelf());
    int shown = 0;
    for (const auto& row : view->_itemsPool) shown += row->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);

    entity->ReplaceEventStatusData(game::EventStatus::Finished);
    // If the finished event did load, it would get a null board and raise the count of requests to
    // three. The two expected are the failed load and the good one.
    answer = nullptr;
    window->SetEventsActive(true);  // a finished event changes nothing and loads nothing
    runtime.Step();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(view->_root->activeSelf());
    // The two functions refer to this test's local variables, so leaving them installed would let
    // a later test call into variables that no longer exist.
    source = {};
}

// The second of three rewards is still open. Collecting it saves the record at once, but both
// marks stay until the gem's flight reports that it has landed.
TEST_F(PhotoFeed, UncollectedSubscribersStandFirstAndCollectingTheLastUnmarksBothMarks) {
    // Stored before the window opens, because the HUD mark and the rows are worked out from these
    // values.
    SetSubscribers(3, R"({"GainedRewards":[true,false,true]})");
    Handle<game::VoriruredWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    window->SetSubsActive();
    auto* subs = ViewOf<game::VoriruredSubsView>(*window, CurrentViewType::Subs);
    ASSERT_NE(subs, nullptr);
    ASSERT_EQ(subs->Rows().size(), 3u);
    // Only the middle row, whose entry in the record is false, offers the button.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(subs->Rows()[static_cast<size_t>(i)]->_subscribeButton->gameObject()->activeSelf(), i == 1) << i;
    // Rows() keeps the order of the subscribers, so index 1 still finds this row although it
    // stands first on screen. The sorting touches only the sibling order.
    const Handle<game::VoriruredSubscriber>& second = subs->Rows()[1];
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 0) << "the row still to collect stands first";
    EXPECT_EQ(second->_login->text(), "otto");
    EXPECT_EQ(second->_name->text(), "Otto");
    EXPECT_FALSE(subs->_noSubsRoot->activeSelf());
    EXPECT_TRUE(subs->_iconNotifier->_target->activeSelf());
    EXPECT_TRUE(HudMarked());

    second->_subscribeButton->onClick.Invoke();
    // The reward counts as taken from the press on, before the animation has run.
    EXPECT_EQ(StoredRecord(), R"({"GainedRewards":[true,true,true]})");
    EXPECT_FALSE(second->_subscribeButton->gameObject()->activeSelf());
    EXPECT_TRUE(HudMarked()) << "until the gem has landed";

    // The HUD's collector is not running here: the flight is landed by hand.
    auto flights = contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities();
    // One press makes exactly one flight.
    ASSERT_EQ(flights.size(), 1u);
    const auto& flight = *flights[0]->collectResourceAnimation();
    EXPECT_EQ(flight.resource.type, game::ResourceType::Gem);
    EXPECT_EQ(flight.resource.value, 1.0);
    EXPECT_EQ(flight.reason.Category, game::ResourceInfoCategory::Offer);
    // The reason names the row's own object as the place the gem came from.
    EXPECT_EQ(flight.reason.PlaceIdentifier, second->gameObject()->name());
    // Running the callback by hand is what clears both marks, since no uncollected reward is left
    // in the record.
    flight.onComplete();
    EXPECT_FALSE(subs->_iconNotifier->_target->activeSelf());
    EXPECT_FALSE(HudMarked());
}

TEST_F(PhotoFeed, CollectingPastTheEndOfTheRecordFillsTheGapAndABrokenRecordCountsAsEmpty) {
    // The text is not valid JSON, so the rows must come up with nothing collected and the fault
    // must reach the log.
    SetSubscribers(5, "{not json");
    Handle<game::VoriruredWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    window->SetSubsActive();
    auto* subs = ViewOf<game::VoriruredSubsView>(*window, CurrentViewType::Subs);
    ASSERT_EQ(subs->Rows().size(), 5u);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "subscribers' record cannot be read"));
    for (const auto& row : subs->Rows()) EXPECT_FALSE(row->RewardCollected());

    contexts->playerData()->SetStringValue("SubscriptionsData", "");
    // Opening the tab again reads the record afresh, now as an empty one.
    window->SetSubsActive();
    // Position 4 lies past the end of an empty record, so positions 0 to 3 are filled with false
    // before the last entry is set to true.
    subs->Rows()[4]->Subscribe();
    subs->Rows()[4]->Subscribe();  // a second press pays nothing more
    EXPECT_EQ(StoredRecord(), R"({"GainedRewards":[false,false,false,false,true]})");
}

// The length of the record counts, not its values. Three entries for three subscribers give no
// mark although two are uncollected, while two entries for three subscribers do.
TEST_F(PhotoFeed, TheNotifierMarksOnlyWhileSubscribersOutnumberTheRecord) {
    struct Case {
        int32_t count;
        const char* record;
        bool marked;
    };
    const Case cases[] = {
        {3, R"({"GainedRewards":[true,false,false]})", false},
        {3, R"({"GainedRewards":[true,false]})", true},
        {3, "", true},
        {0, "", false},
    };
    for (const Case& c : cases) {
        // Both keys are written for each case, so nothing carries over from the one before.
        contexts->playerData()->SetStringValue("SubscriptionsData", c.record);
        contexts->playerData()->SetIntValue("SubscriptionsCount", c.count);
        auto object = platform::GameObject::Create("Notifier");
        // The object stays inactive until its badge is assigned, because the notifier works out
        // its mark when it is switched on.
        object->SetActive(false);
        Handle<game::SubscribersNotifier> notifier = object->AddComponent<game::SubscribersNotifier>();
        notifier->_target = platform::GameObject::Create("Badge");
        object->SetActive(true);
        EXPECT_EQ(notifier->_target->activeSelf(), c.marked) << c.count << " " << c.record;
    }
}

// The controller's back request is first used up by the Subs tab, which turns to Profile. Only a
// back on Profile closes the window.
TEST_F(PhotoFeed, BackOnSubsReturnsToProfileAndAgainClosesTheWindow) {
    Handle<game::VoriruredWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurrentView(), CurrentViewType::Profile);
    window->SetSubsActive();
    runtime.Step();
    // The request counts as handled even though the window stays open.
    EXPECT_TRUE(controller->TryToHideTopWindow());
    runtime.Step();
    EXPECT_EQ(window->CurrentView(), CurrentViewType::Profile);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(ViewOf<game::VoriruredProfileView>(*window, CurrentViewType::Profile)->gameObject()->activeSelf());
    EXPECT_FALSE(ViewOf<game::VoriruredSubsView>(*window, CurrentViewType::Subs)->gameObject()->activeSelf());
    controller->TryToHideTopWindow();
    // Closing takes several steps, so the test waits until the controller no longer lists the
    // window.
    runtime.RunUntil([&] { return !controller->IsWindowActive(WindowType::VoriruredWindow); }, 100);
    EXPECT_FALSE(controller->IsWindowActive(WindowType::VoriruredWindow));

    // A translated tab title with a broken placeholder shows as it is.
    game::LocalizationHelper::DefaultTermTable().Set("gui/PhotoFeedSubs", "Subs {1");
    // The window is closed by now, but its instance still exists and can switch tabs, which is
    // what sets the titles.
    window->SetSubsActive();
    // The opening brace is never closed, so formatting fails. The title falls back to the raw term
    // and the problem is logged.
    EXPECT_EQ(window->_views[2]._title->text(), "Subs {1");
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "is no format"));
    // The other tab's title is not affected by the broken term.
    EXPECT_EQ(window->_views[0]._title->text(), "Profile");
}

// A close that comes while any window is still opening or closing is dropped: it neither closes
// the feed nor turns the Subs view back to Profile.
TEST_F(PhotoFeed, CloseIsIgnoredWhileTheWindowOpensOrCloses) {
    // Added to the template before the window is created, so the instance carries its own copy,
    // which then holds the opening and the closing until Finish is called.
    platform::Content::GetTemplate(game::samples::PhotoFeedWindowName)->AddComponent<HeldAnimation>();
    Handle<game::VoriruredWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    Handle<HeldAnimation> animation = window->gameObject()->GetComponent<HeldAnimation>();
    ASSERT_TRUE(animation);

    // Opening: the close is dropped and the feed finishes opening.
    ASSERT_EQ(window->Status(), game::ElementStatus::Showing);
    // Dropped, not queued: once the animation finishes, the window ends up Shown and does not
    // start to close.
    window->Close();
    animation->Finish();
    // Gives a wrongly remembered close the time to take effect before the status is checked.
    runtime.StepSeconds(0.5);
    EXPECT_EQ(window->Status(), game::ElementStatus::Shown);
    ASSERT_TRUE(controller->IsWindowActive(WindowType::VoriruredWindow)) << "the close was dropped";

    // Open, a close closes; while it closes, a back on Subs no longer turns it to Profile.
    window->SetSubsActive();
    window->Close();
    ASSERT_EQ(window->Status(), game::ElementStatus::Hiding);
    // On an open Subs tab a back would turn to Profile. Once the window is hiding, that detour no
    // longer applies.
    EXPECT_TRUE(window->ClosableByBack());
    // A second close during the hide changes nothing, so the view is still Subs.
    window->Close();
    EXPECT_EQ(window->CurrentView(), CurrentViewType::Subs);
    // Releases the hide animation; until then the window would stay in Hiding and the wait below
    // would run out.
    animation->Finish();
    runtime.RunUntil([&] { return !controller->IsWindowActive(WindowType::VoriruredWindow); }, 100);
    EXPECT_FALSE(controller->IsWindowActive(WindowType::VoriruredWindow));
}

// The info button opens a window that serves several explanations, so the test checks both the
// type it was opened with and which of its elements are visible.
TEST_F(PhotoFeed, TheInfoButtonOpensTheCupsExplanation) {
    Handle<game::VoriruredWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    window->SetEventsActive(false);
    runtime.Step();
    auto* view = ViewOf<game::VoriruredEventsView>(*window, CurrentViewType::Events);
    // The button is an optional link from the template, so it is checked before the click below.
    ASSERT_TRUE(view && view->infoButton);
    view->infoButton->onClick.Invoke();
    Handle<game::GameLoopWindow> loop;
    runtime.RunUntil(
        [&] {
            Handle<game::BaseWindow> shown;
            controller->GetWindowInstance(WindowType::GameLoopWindow, shown);
            loop = platform::HandleCast<game::GameLoopWindow>(shown);
            return loop && loop->IsShown();
        },
        50);
    ASSERT_TRUE(loop) << runtime.log().Dump();
    EXPECT_EQ(loop->currentType, game::GameLoopWindowType::VoriruredCup);
    // Visible roots are counted in two groups: at least one must belong to the cup explanation and
    // none to another type.
    int cupShown = 0, othersShown = 0;
    for (const auto& wrapper : loop->elements)
        for (const auto& element : wrapper.roots)
            if (element.root && element.root->activeSelf())
                ++(wrapper.WindowType == game::GameLoopWindowType::VoriruredCup ? cupShown : othersShown);
    EXPECT_GT(cupShown, 0);
    EXPECT_EQ(othersShown, 0);
}

// No statistic has been recorded here, so the avatar for completed orders is locked. Clicking it
// brings up the hint popup, and the selection stays on id 1 until an available cell is clicked.
TEST_F(PhotoFeed, ALockedAvatarShowsItsHintAndKeepsTheSelection) {
    Handle<game::IconSelectWindow> window = OpenIconWindow(1);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->SelectedIcon());
    EXPECT_EQ(window->SelectedIcon()->ID, 1);
    const auto& cells = window->Icons();
    // The cells follow the order of the config, not the ids: position 0 bears id 8, while
    // positions 1 and 2 bear ids 1 and 2.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_FALSE(cells[game::samples::SampleOrdersAvatarPosition]->IsAvailable);
    cells[game::samples::SampleOrdersAvatarPosition]->Click();
    EXPECT_TRUE(window->iconSelectPopup->gameObject()->activeSelf()) << "the hint";
    EXPECT_EQ(window->SelectedIcon()->ID, 1);
    cells[2]->Click();
    EXPECT_EQ(window->SelectedIcon()->ID, 2);
    // The check mark moves with the selection, leaving the old cell and appearing on the new one.
    EXPECT_FALSE(cells[1]->checker->activeSelf());
    EXPECT_TRUE(cells[2]->checker->activeSelf());
    // Applying writes the selected avatar to the player data.
    window->ApplyNewIcon();
    EXPECT_EQ(contexts->playerData()->GetIntValue("PlayerIconIndex", 0), 2);
}

TEST_F(PhotoFeed, AReachedStatisticUnlocksItsAvatarAndIsStoredByPosition) {
    // Three opened chests are just enough for this avatar, and they must be recorded before the
    // window's Init looks at the statistics.
    statistics->Data[game::ActionType::OpenChest].Add(game::ActionParams(3));
    Handle<game::IconSelectWindow> window = OpenIconWindow(8);
    ASSERT_TRUE(window);
    const int chests = game::samples::SampleChestsAvatarPosition;
    EXPECT_TRUE(window->Icons()[static_cast<size_t>(chests)]->IsAvailable);
    EXPECT_FALSE(window->Icons()[game::samples::SampleOrdersAvatarPosition]->IsAvailable);
    const game::TrackableConfig& saved = *contexts->shared()->trackableConfig()->value;
    bool stored = false;
    // The entry has to exist and be true.
    EXPECT_TRUE(saved.AvatarsData->Avatars.TryGetValue(chests, stored) && stored);
    EXPECT_FALSE(saved.AvatarsData->Avatars.ContainsKey(4 + 100)) << "keyed by position, not id";
    // Only the avatar unlocked by a statistic is recorded. The cell at position 2, which can be
    // selected with no statistic at all, gets no entry.
    EXPECT_EQ(saved.AvatarsData->Avatars.Count(), 1);
}

// Unlocks come from the statistics or from an earlier run's record (keyed by cell position); only
// a new unlock asks for a save of Events.
TEST_F(PhotoFeed, UnlocksComeFromTheStatisticOrTheStoredPositionAndANewOneSavesEvents) {
    const int chests = game::samples::SampleChestsAvatarPosition;
    const int orders = game::samples::SampleOrdersAvatarPosition;
    struct Case {
        const char* name;
        int openedChests;
        std::vector<int> storedBefore;
        bool chestsOpen, ordersOpen;
        std::vector<int> storedAfter;
        int eventSaves;
    };
    // Two chests are one short and three are enough. In the last case the orders avatar comes from
    // the stored record and the chests avatar from the statistic, so only the chests one is new
    // and one save is asked for.
    const std::vector<Case> cases = {
        {"one chest short", 2, {}, false, false, {}, 0},
        {"the chests reached", 3, {}, true, false, {chests}, 1},
        {"stored in an earlier run", 0, {orders}, false, true, {orders}, 0},
        {"stored and reached", 5, {orders}, true, true, {orders, chests}, 1},
    };
    // The window is opened once and initialised again for each case, so Init must work out every
    // unlock afresh and keep none from the case before.
    Handle<game::IconSelectWindow> window = OpenIconWindow(8);
    ASSERT_TRUE(window);
    game::PlayerDataContext& data = *contexts->playerData();
    for (const Case& c : cases) {
        statistics = platform::MakeRef<game::StatisticData>();
        if (c.openedChests > 0) statistics->Data[game::ActionType::OpenChest].Add(game::ActionParams(c.openedChests));
        data.ReplaceStatisticData(statistics);
        auto saved = platform::MakeRef<game::TrackableConfig>();
        saved->AvatarsData = platform::MakeRef<game::AvatarsData>();
        // Puts the record of an earlier run in place, keyed by cell position.
        for (int position : c.storedBefore) saved->AvatarsData->Avatars.Set(position, true);
        contexts->shared()->ReplaceTrackableConfig(saved);
        // Save requests are entities of their own. Those left by opening the window or by the last
        // case are removed, so the count below belongs to this Init alone.
        for (game::PlayerDataEntity* e : data.GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities()) e->Destroy();

        // Init does the whole job: it unlocks the cells, writes the record and asks for the save.
        window->Init(8, game::samples::BuildSampleAvatars());
        EXPECT_EQ(window->Icons()[static_cast<size_t>(chests)]->IsAvailable, c.chestsOpen) << c.name;
        EXPECT_EQ(window->Icons()[static_cast<size_t>(orders)]->IsAvailable, c.ordersOpen) << c.name;
        const game::TrackableConfig& after = *contexts->shared()->trackableConfig()->value;
        ASSERT_TRUE(after.AvatarsData) << c.name;
        std::vector<int> stored;
        // Positions are collected in rising order, so the expected lists must be written that way
        // too; hence orders before chests in the last case.
        for (int position = 0; position < 5; ++position) {
            bool unlocked = false;
            if (after.AvatarsData->Avatars.TryGetValue(position, unlocked) && unlocked) stored.push_back(position);
        }
        EXPECT_EQ(stored, c.storedAfter) << c.name;
        // Also catches an entry outside the five cells or one stored as false, which the loop
        // above would pass over.
        EXPECT_EQ(after.AvatarsData->Avatars.Count(), static_cast<int>(c.storedAfter.size())) << c.name;
        // Requests to save other kinds of data are allowed and are not counted.
        int eventSaves = 0;
        for (game::PlayerDataEntity* e : data.GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->value == game::DataTypes::Events) ++eventSaves;
        EXPECT_EQ(eventSaves, c.eventSaves) << c.name;
    }
}

TEST_F(PhotoFeed, AStoredIdNoCellBearsSelectsTheSecondCellAndAOneEntryConfigItsOnlyCell) {
    Handle<game::IconSelectWindow> window = OpenIconWindow(0);  // no sample avatar has id 0
    ASSERT_TRUE(window && window->SelectedIcon());
    EXPECT_EQ(window->SelectedIcon()->Index, 1);

    auto single = platform::MakeRef<game::AvatarsConfig>();
    // The only entry bears id 8, so the id 42 given below matches nothing. The usual fallback, the
    // second cell, does not exist either, which leaves the first.
    single->_data.push_back(root->VoriruredIcons->_data[0]);
    window->Init(42, single);
    ASSERT_TRUE(window->SelectedIcon());
    EXPECT_EQ(window->SelectedIcon()->Index, 0);
    // The cells made for the five sample avatars are kept for reuse. Those the shorter config does
    // not need are switched off, not removed.
    EXPECT_FALSE(window->Icons()[1]->gameObject()->activeSelf());
}

TEST_F(PhotoFeed, TheHudButtonStandsByItsNeighbourAndOpensTheFeedOnlyOffTheBoard) {
    auto neighbour = platform::GameObject::Create("Notebook");
    // The neighbour decides the place: inactive as it is here, it puts the button at the first
    // position, 10.
    neighbour->SetActive(false);
    auto object = platform::GameObject::Create("Feed", platform::TransformKind::Rect);
    // Switched on only after the fields are set, because the button takes its position at that
    // moment.
    object->SetActive(false);
    object->AddComponent<platform::Button>();
    Handle<game::VoriruredMergeHUDButton> button = object->AddComponent<game::VoriruredMergeHUDButton>();
    button->windowType = WindowType::VoriruredWindow;
    button->_firstPosition = 10.f;
    button->_secondPosition = 90.f;
    button->_positionLeftObject = neighbour;
    auto* rect = static_cast<platform::RectTransform*>(object->transform());
    // A height other than zero shows that moving the button changes x and leaves y alone.
    rect->anchoredPosition = {0.f, 7.f};
    object->SetActive(true);
    EXPECT_EQ(rect->anchoredPosition.x, 10.f);
    EXPECT_EQ(rect->anchoredPosition.y, 7.f);
    // Passing true picks the second position, 90.
    button->ReplacePosition(true);
    EXPECT_EQ(rect->anchoredPosition.x, 90.f);
    EXPECT_EQ(rect->anchoredPosition.y, 7.f);

    // The button has to survive the scene change, since it is clicked in the new scene.
    platform::Object::DontDestroyOnLoad(object);
    // The scene is registered with an empty builder, because only its name matters here.
    platform::SceneManager::RegisterScene(game::SceneNames::Merge, [] {});
    platform::SceneManager::LoadScene(game::SceneNames::Merge);
    runtime.Step();
    // Without this check the test could pass for the wrong reason, as no window opens if the scene
    // was never entered.
    ASSERT_TRUE(game::SceneNames::IsCoreScene());
    button->OnClickAction();
    // A second is enough time for a window to appear if the click had asked for one.
    runtime.StepSeconds(1.0);
    EXPECT_FALSE(controller->IsWindowActive(WindowType::VoriruredWindow)) << "nothing on the board";
}

TEST_F(PhotoFeed, TheStatisticsBlockShowsItsNineCountsUnderTheirTokens) {
    // Orders are counted by kind as well as in total: 4 hard and 2 timed ones give 6 in the first
    // row, with 4 and 2 in the rows after it.
    statistics->Data[game::ActionType::CompleteOrder].Add(game::ActionParams(4, "MergeHard"));
    statistics->Data[game::ActionType::CompleteOrder].Add(game::ActionParams(2, "MergeTerminable"));
    statistics->Data[game::ActionType::ToolsUse].Add(game::ActionParams(3));
    statistics->Data[game::ActionType::DecorationOpened].Add(game::ActionParams(9));
    game::CardSaveData cards;
    // Two of the three cards have their first flag set, and the Cards row shows 2.
    cards.cards = {game::CardSave(true, false, {}), game::CardSave(false, false, {}), game::CardSave(true, true, {})};
    contexts->playerData()->SetStringValue(game::CardsCollectionKey, cards.ToJson());

    auto object = platform::GameObject::Create("Statistics");
    object->SetActive(false);
    Handle<game::VoriruredStatisticView> view = object->AddComponent<game::VoriruredStatisticView>();
    auto rowObject = platform::GameObject::Create("Row");
    Handle<game::TitleWithCount> row = rowObject->AddComponent<game::TitleWithCount>();
    row->_titleElement = platform::GameObject::Create("Title")->AddComponent<platform::TextLabel>();
    row->_countElement = platform::GameObject::Create("Count")->AddComponent<platform::TextLabel>();
    // Both labels become children of the row, so copies made from this template bring their own
    // labels along.
    row->_titleElement->transform()->SetParent(rowObject->transform(), false);
    row->_countElement->transform()->SetParent(rowObject->transform(), false);
    view->_rowTemplate = row;
    // The view builds its rows when it is switched on, so the template, the statistics and the
    // cards must be in place before this.
    object->SetActive(true);

    // The index is part of the check, since GetElement finds a row by its position. Counts with no
    // recorded statistic show as 0 and keep their row.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Orders", "6"}, {"Hard orders", "4"}, {"Timed orders", "2"}, {"Tools used", "3"}, {"Chests", "0"},
        {"Coins", "0"},  {"Cards", "2"},       {"Collections", "0"},  {"Decorations", "9"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        Handle<game::TitleWithCount> element = view->GetElement(static_cast<int32_t>(i));
        ASSERT_TRUE(element) << i;
        EXPECT_EQ(element->_titleElement->text(), expected[i].first) << i;
        EXPECT_EQ(element->_countElement->text(), expected[i].second) << i;
    }
}

TEST(PhotoFeedAvatars, LookupsClampPastTheEndAndFallBackToTheDefault) {
    platform::Ref<game::AvatarsConfig> config = game::samples::BuildSampleAvatars();
    // The config has five entries, so 99 is cut back to the last one, which bears id 4.
    EXPECT_EQ(config->GetDataByIndex(99).id, 4);
    EXPECT_EQ(config->GetDataByIndex(0).id, 8);
    EXPECT_EQ(config->GetDataById(3).id, 3);
    // Comparing addresses shows that the config returns its own default entry by reference, not a
    // copy with equal fields.
    EXPECT_EQ(&config->GetDataById(77), &config->_defaultSpriteInfo);
    game::AvatarsConfig empty;
    // An empty config has no last entry to fall back on, so even position 0 gives the default.
    EXPECT_EQ(&empty.GetDataByIndex(0), &empty._defaultSpriteInfo);
}

}  // namespace
