// The promotion tab: the slider and labels for the first promotion and for a paid one, the icon
// tier, the purchase and what it spends, records and saves, coins lowered after the slider was
// set, the bar's animation through new statuses with the status window, a status window that
// never shows, and the journal replaced or removed while the bar moves.

#include <functional>

#include "JournalFixture.h"
#include "platform/loop/Time.h"

namespace journaltest {
namespace {

using game::ActionParams;
using game::ActionType;
using game::DataTypes;

// A test sets the player's score, status and coins first and calls Open after that, since the tab
// works out its slider, labels and icon from those values when UpdateData runs.
class JournalPromoTabTest : public JournalFixture {
protected:
    // Each call makes a new tab and overwrites the handle, so a test that loops over cases
    // destroys the old tab's object before it opens the next.
    void Open() {
        tab = BuildPromoTab();
        tab->UpdateData();
    }
    platform::Slider& Slider() { return *tab->_promoSlider; }
    std::string Text(const Handle<platform::TextLabel>& label) { return label->text(); }
    std::string Icon() { return tab->_promoIcon->spriteName(); }
    // True only when the button and the slider are both on. A false result therefore says that at
    // least one of them is off, not that both are.
    bool Interactive() { return tab->_purchaseButton->interactable() && Slider().enabled(); }

    Handle<game::JournalPromoTab> tab;
};

// A score of -1 stands for a world that was never promoted. It is shown as 0/100, and its
// promotion costs nothing even with no coins at hand.
TEST_F(JournalPromoTabTest, TheSliderLabelsAndIconFollowTheCoinsAndTheFirstPromotionIsFree) {
    struct Case {
        const char* name;
        int score;
        int coins;
        float min, max, value;
        const char* price;
        const char* points;
        const char* icon;
        bool canBuy;
        const char* rate;
        const char* next;
    };
    // A point costs 10 coins, and the slider opens at half of what the coins buy. 100 coins reach
    // 10 points, so it opens at 5 for 50 coins. 15 coins reach one point, and the value stays at 1
    // where half would round down to 0. 9 coins reach none, so the range shrinks to 0, the points
    // label is empty and the button is off, though the price still reads 10. The points to the
    // next status are what the score lacks to 100, as in 100 - 40 = 60.
    const Case cases[] = {
        {"first promotion", -1, 0, 1, 13, 13, "free", "+13", "p0", true, "0/100", "AbandonedPark in 100"},
        {"100 coins", 40, 100, 1, 10, 5, "buy 50", "+5", "p2", true, "40/100", "AbandonedPark in 60"},
        {"15 coins", 0, 15, 1, 1, 1, "buy 10", "+1", "p0", true, "0/100", "AbandonedPark in 100"},
        {"fewer than 10 coins", 0, 9, 0, 0, 0, "buy 10", "", "p0", false, "0/100", "AbandonedPark in 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOwn(c.score, ReputationStatus::Ruines);
        SetCoins(c.coins);
        Open();
        EXPECT_EQ(Slider().minValue(), c.min);
        EXPECT_EQ(Slider().maxValue(), c.max);
        EXPECT_EQ(Slider().value(), c.value);
        EXPECT_EQ(Text(tab->_priceLabel), c.price);
        EXPECT_EQ(Text(tab->_scoreLabel), c.points);
        EXPECT_EQ(Icon(), c.icon);
        EXPECT_EQ(tab->_purchaseButton->interactable(), c.canBuy);
        EXPECT_EQ(Text(tab->_rateLabel), c.rate);
        EXPECT_EQ(Text(tab->_statusLabel), "now Ruines");
        EXPECT_EQ(Text(tab->_nextStatusLabel), c.next);
        // Below the last status the rate and status labels are on and the label for the top status
        // is off. Reaching the last status turns all three the other way.
        EXPECT_TRUE(tab->_rateLabel->enabled() && tab->_statusLabel->enabled() && !tab->_maxStatusLabel->enabled());
        // Pressed in every case, the unaffordable one included, so the row with the button off
        // shows that a press on it has no effect.
        tab->_purchaseButton->Press();
        EXPECT_EQ(journal.promos.empty(), !c.canBuy) << "a button that is off buys nothing";
        // The journal belongs to the fixture and outlives the tab, so a promotion left in it would
        // make the next case's empty check fail.
        journal.promos.clear();
        platform::Object::DestroyImmediate(Handle<platform::Object>(tab->gameObject()));
        runtime.StepFrames(1);
    }
}

// Both kinds of promotion pass through the same press. What differs is whether coins are spent,
// and with them the coins record and the save of the resources.
TEST_F(JournalPromoTabTest, APurchaseSpendsTenCoinsAPointAppliesThePointsRecordsAndSaves) {
    struct Case {
        const char* name;
        int score;
        int coins;
        int promo;  // points applied
        int coinsAfter;
        bool resourcesSaved;
        float sliderMaxAfter;
    };
    // The free promotion adds 14 points for a slider at 13, which takes a score of -1 to 13, the
    // number its label promises. Its slider then drops to a maximum of 0, because the next
    // promotion is a paid one and there are no coins. The paid case spends 5 x 10 = 50 of 100
    // coins, and the 50 left reach 5 points again.
    const Case cases[] = {
        {"first promotion: the slider value plus one, for nothing", -1, 0, 14, 0, false, 0},
        {"paid: half of what 100 coins buy", 0, 100, 5, 50, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOwn(c.score, ReputationStatus::Ruines);
        SetCoins(c.coins);
        analytics->coins.clear();
        Open();
        // Cleared after the tab is opened, so that the two sounds expected below can only come
        // from the press.
        audio.Clear();
        tab->_purchaseButton->Press();
        EXPECT_EQ(journal.promos, std::vector<int>{c.promo});
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(audio.Played(), (std::vector<std::string>{"click", "chain"}));
        if (c.resourcesSaved) {
            ASSERT_EQ(analytics->coins.size(), 1u);
            // Spending is recorded as a negative amount, and the place carries the points bought:
            // 5 points are -50 coins at score_5.
            EXPECT_EQ(analytics->coins[0].first, -50);
            EXPECT_EQ(analytics->coins[0].second.Category, game::ResourceInfoCategory::JournalPromo);
            EXPECT_EQ(analytics->coins[0].second.PlaceIdentifier, "score_5");
        } else {
            EXPECT_TRUE(analytics->coins.empty());
            EXPECT_TRUE(Actions(ActionType::CoinsUsed).empty());
        }
        const auto saves = Saves();
        // Looks for the exact pair of data type and force flag, so a forced save of the resources
        // would not pass for the unforced one.
        const auto has = [&](std::pair<DataTypes, bool> s) { return std::find(saves.begin(), saves.end(), s) != saves.end(); };
        EXPECT_EQ(has({DataTypes::Resources, false}), c.resourcesSaved);
        EXPECT_TRUE(has({DataTypes::All, true})) << "a forced save of everything";
        EXPECT_EQ(Actions(ActionType::UpdateRating),
                  (std::vector<std::pair<ActionParams, bool>>{{ActionParams(c.promo), false}}));
        // The range is already recomputed here, before any frame has run, so it comes from the
        // press itself and not from the end of the animation.
        EXPECT_EQ(Slider().maxValue(), c.sliderMaxAfter) << "the slider follows the coins left";
        if (c.sliderMaxAfter > 0) {
            EXPECT_EQ(Slider().value(), 5.0f) << "and keeps the points chosen while they are in reach";
        }
        EXPECT_TRUE(tab->IsAnimating());
        EXPECT_FALSE(Interactive()) << "nothing to press while the bar moves";
        // The limit keeps a bar that never stops from hanging the test. The check after it then
        // reports the failure.
        runtime.RunUntil([&] { return !tab->IsAnimating(); }, 200);
        EXPECT_FALSE(tab->IsAnimating());
        // The requests stay in the player data until something destroys them. Without this the
        // next case would find two rating updates where it expects one.
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            e->Destroy();
        // A forced save left over from this case would let the next one pass without saving
        // anything.
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            e->Destroy();
        journal.promos.clear();
        platform::Object::DestroyImmediate(Handle<platform::Object>(tab->gameObject()));
        runtime.StepFrames(1);
    }
}

// The tab is not told when coins change elsewhere, so its slider can offer more points than the
// coins now pay for. The icon and the purchase both have to cope with that.
TEST_F(JournalPromoTabTest, CoinsSpentAfterTheSliderWasSetKeepTheIconInItsTiersAndRefuseThePurchase) {
    SetOwn(0, ReputationStatus::Ruines);
    SetCoins(100);
    Open();
    struct Case {
        int coins;
        float points;
        const char* icon;
    };
    // 100 coins buying 10 points: 20 coins a tier, the fourth and last; 5 coins buying 9 points
    // would be the 17th tier; no coins leave nothing per tier.
    for (const Case& c : {Case{100, 10, "p4"}, Case{5, 9, "p4"}, Case{0, 10, "p0"}}) {
        SCOPED_TRACE(c.coins);
        // The coins go first, because the icon is worked out when the slider moves. The slider
        // still has its range for 100 coins and so accepts 9 and 10 points, and each value differs
        // from the one before, so each set is a real change.
        SetCoins(c.coins);
        Slider().set_value(c.points);
        EXPECT_EQ(Icon(), c.icon);
    }
    // Five sprites have indices 0 to 4, so 4 is the highest tier whatever the numbers give. A zero
    // as the second or third argument yields tier 0.
    EXPECT_EQ(game::JournalPromoTab::IconTier(100, 5, 5), 4);
    EXPECT_EQ(game::JournalPromoTab::IconTier(50, 0, 5), 0);
    EXPECT_EQ(game::JournalPromoTab::IconTier(50, 100, 0), 0) << "no sprites: the first tier, never an index past them";

    runtime.log().Clear();
    // The slider still stands at 10 points, a price of 100 coins, so 40 coins cannot pay for it.
    // The press must leave the coins, the journal and the bar as they are.
    SetCoins(40);
    tab->_purchaseButton->Press();
    EXPECT_TRUE(journal.promos.empty());
    EXPECT_EQ(Coins(), 40);
    EXPECT_TRUE(Actions(ActionType::UpdateRating).empty());
    EXPECT_FALSE(tab->IsAnimating());
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "nothing bought")) << runtime.log().Dump();
    // 40 coins reach 4 points. The old choice of 10 is out of reach, so the value falls back to
    // half of the maximum, as on a fresh opening.
    EXPECT_EQ(Slider().maxValue(), 4.0f) << "the slider follows the coins again";
    EXPECT_EQ(Slider().value(), 2.0f);
}

// 50 + 160 = 210 points. The first 100 complete Ruines, the next 100 complete AbandonedPark, and
// 10 remain in RustySplendor.
TEST_F(JournalPromoTabTest, CrossingTwoStatusesShowsTheStatusWindowForEachAndGoesOnOnlyAfterItHides) {
    SetOwn(50, ReputationStatus::Ruines);
    SetCoins(2000);
    Open();
    // 2000 coins give a maximum of 200, so 160 is within the slider's range and costs 1600.
    Slider().set_value(160);
    tab->_purchaseButton->Press();
    // The journal has the final status and score as soon as the button is pressed. The bar only
    // catches up with it, one status at a time.
    ASSERT_EQ(journal.ratings[0].Status, ReputationStatus::RustySplendor);
    ASSERT_EQ(journal.ratings[0].Score, 10);
    for (const char* status : {"AbandonedPark", "RustySplendor"}) {
        SCOPED_TRACE(status);
        ASSERT_TRUE(runtime.RunUntil([&] { return static_cast<bool>(StatusWindow()); }, 200)) << runtime.log().Dump();
        EXPECT_EQ(StatusWindow()->coinsTextElement->text(), std::string("new ") + status);
        EXPECT_EQ(Text(tab->_statusLabel), std::string("now ") + status);
        // By the time the window is up the labels have moved on to the new status, and the bar
        // starts it from zero.
        EXPECT_EQ(Text(tab->_rateLabel), "0/100");
        runtime.StepFrames(50);
        EXPECT_TRUE(StatusWindow()) << "the window stays until it is closed";
        EXPECT_EQ(Text(tab->_rateLabel), "0/100") << "the bar waits for the window";
        EXPECT_EQ(tab->_progressBar->fillAmount(), 0.0f);
        StatusWindow()->OnContinueButton();
    }
    runtime.StepFrames(60);
    EXPECT_TRUE(tab->IsAnimating()) << "the last stretch takes its 1.5 s after the window";
    ASSERT_TRUE(runtime.RunUntil([&] { return !tab->IsAnimating(); }, 100));
    EXPECT_FALSE(StatusWindow());
    EXPECT_EQ(Text(tab->_rateLabel), "10/100");
    EXPECT_EQ(Text(tab->_statusLabel), "now RustySplendor");
    EXPECT_FLOAT_EQ(tab->_progressBar->fillAmount(), 0.1f);
    EXPECT_TRUE(Interactive());
    // Two statuses were gained, but neither is the last one, so the completion action must not
    // appear.
    EXPECT_TRUE(Actions(ActionType::CompleteRating).empty());
}

// 90 + 20 = 110 points cross the 100 that FirstAmongEquals needs and lead into the last status.
TEST_F(JournalPromoTabTest, ReachingTheLastStatusRaisesCompleteRatingOnceAndShowsTheFullBar) {
    SetOwn(90, ReputationStatus::FirstAmongEquals);
    SetCoins(1000);
    Open();
    Slider().set_value(20);
    tab->_purchaseButton->Press();
    ASSERT_TRUE(runtime.RunUntil([&] { return static_cast<bool>(StatusWindow()); }, 200));
    EXPECT_EQ(StatusWindow()->coinsTextElement->text(), "new OtherworldDiamond");
    EXPECT_EQ(Actions(ActionType::CompleteRating), (std::vector<std::pair<ActionParams, bool>>{{ActionParams(1), true}}));
    StatusWindow()->OnContinueButton();
    ASSERT_TRUE(runtime.RunUntil([&] { return !tab->IsAnimating(); }, 200));
    // Counted again after the window is closed and the bar has stopped, since a second request
    // could come from that final stretch.
    EXPECT_EQ(Actions(ActionType::CompleteRating).size(), 1u);
    // The 10 points left over do not show as a tenth of the bar: at the last status there is
    // nothing further to climb to, so it is full.
    EXPECT_EQ(tab->_progressBar->fillAmount(), 1.0f);
    EXPECT_FALSE(tab->_rateLabel->enabled());
    EXPECT_FALSE(tab->_statusLabel->enabled());
    EXPECT_TRUE(tab->_maxStatusLabel->enabled());
    EXPECT_EQ(Text(tab->_nextStatusLabel), "top reached");
}

// Turning the object off cuts the routine short, so whatever it would do at its end never happens.
// Enabling the tab has to bring the controls back, or they would stay off.
TEST_F(JournalPromoTabTest, DeactivatingTheTabEndsTheAnimationAndEnablingItTurnsTheControlsBackOn) {
    SetOwn(0, ReputationStatus::Ruines);
    SetCoins(100);
    Open();
    tab->_purchaseButton->Press();
    runtime.StepFrames(5);
    ASSERT_TRUE(tab->IsAnimating());
    tab->gameObject()->SetActive(false);
    tab->gameObject()->SetActive(true);
    EXPECT_FALSE(tab->IsAnimating());
    EXPECT_TRUE(Interactive());
    const float fill = tab->_progressBar->fillAmount();
    runtime.StepFrames(100);
    EXPECT_EQ(tab->_progressBar->fillAmount(), fill) << "the routine ended with the object";
    EXPECT_EQ(journal.ratings[0].Score, 5) << "the journal holds the points all the same";
}

TEST_F(JournalPromoTabTest, AStatusWindowThatNeverShowsHoldsTheBarForThreeSecondsAtMostAndIsLogged) {
    struct Case {
        const char* name;
        // Runs after the tab is open and before the press, and arranges that the tab's request for
        // a status window leads to no new window.
        std::function<void()> dropTheRequest;
    };
    const Case cases[] = {
        {"the status window is already up",
         [&] {
             controller->Show(game::WindowType::StatusUpgradeWindow, game::WindowsController::ShowCallback{},
                              game::WindowSource::Default);
             ASSERT_TRUE(runtime.RunUntil([&] { return static_cast<bool>(StatusWindow()); }, 100));
         }},
        {"the status window cannot be made",
         [&] {
             // A window manager whose status window names no template takes the fixture's place.
             game::WindowProperties lost;
             lost.name = "LostStatusWindow";
             lost.type = game::WindowType::StatusUpgradeWindow;
             lost.assetReference.key = "no/such/window";
             game::WindowsConfig windows;
             windows.windows.push_back(lost);
             // The fixture's own reference is replaced, and it keeps the new manager alive. The
             // game UI is then given a handle to that same manager, so the tab finds it there.
             controller = game::WindowsController::Create(std::move(windows));
             R().gameUI()->ReplaceWindowsController(Handle<game::IWindowsController>(controller.Get()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOwn(90, ReputationStatus::Ruines);
        SetCoins(1000);
        Open();
        Slider().set_value(20);
        c.dropTheRequest();
        runtime.log().Clear();
        // Unscaled time is used so that the measured wait does not depend on the game's time
        // scale.
        const float pressed = platform::Time::unscaledTime();
        tab->_purchaseButton->Press();
        ASSERT_TRUE(runtime.RunUntil([&] { return !tab->IsAnimating(); }, 1000)) << "the bar never waits for ever";
        const float took = platform::Time::unscaledTime() - pressed;
        // With a wait of 3 s and climbs of 1.5 s the run must take at least 3 s and less than 3 +
        // 2 x 1.5 + 0.5 = 6.5 s. The half second is slack for frames.
        EXPECT_GE(took, game::JournalPromoTab::StatusWindowWaitSeconds) << "the window is given its time";
        // The climb to the new status, the wait, and the climb on.
        EXPECT_LT(took, game::JournalPromoTab::StatusWindowWaitSeconds + 2 * game::JournalPromoTab::BarAnimationSeconds + 0.5f);
        EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "did not show")) << runtime.log().Dump();
        EXPECT_EQ(Text(tab->_rateLabel), "10/100");
        EXPECT_EQ(Text(tab->_statusLabel), "now AbandonedPark");
        EXPECT_TRUE(Interactive());
        // Only the first case still has a window up at this point. Closing it keeps it out of the
        // next case.
        if (StatusWindow()) StatusWindow()->OnContinueButton();
        platform::Object::DestroyImmediate(Handle<platform::Object>(tab->gameObject()));
        runtime.StepFrames(5);
    }
}

TEST_F(JournalPromoTabTest, TheBarFollowsTheJournalInPlaceEachFrameAndStopsWhenItGoesAway) {
    SetOwn(0, ReputationStatus::Ruines);
    SetCoins(1000);
    Open();
    Slider().set_value(50);
    tab->_purchaseButton->Press();
    runtime.StepFrames(45);
    ASSERT_TRUE(tab->IsAnimating());
    const float byTheFirst = tab->_progressBar->fillAmount();
    // Makes sure the bar has climbed far enough for the comparison with the second journal to mean
    // something.
    ASSERT_GT(byTheFirst, 0.1f);
    {
        // A journal whose statuses hold twice the points: the same score fills half the bar.
        testkit::FakeJournal replacement;
        // Constructing this journal puts it in the place of the fixture's one, and destroying it
        // at the end of the block leaves no shared journal at all, which the test then asserts.
        replacement.ratings = journal.ratings;
        replacement.ceils.assign(replacement.ceils.size(), 200);
        runtime.StepFrames(1);
        ASSERT_TRUE(tab->IsAnimating());
        // The same score fills half as much against 200 points. The bar also climbs a little
        // during the one frame, so the bound is three quarters and not exactly one half.
        EXPECT_LT(tab->_progressBar->fillAmount(), byTheFirst * 0.75f) << "the bar measures against the journal in place";
        // Cleared while the second journal still exists, so the warning looked for later belongs
        // to its removal.
        runtime.log().Clear();
    }
    ASSERT_EQ(game::Journal::SharedInstance(), nullptr);
    const float fill = tab->_progressBar->fillAmount();
    runtime.StepFrames(1);
    EXPECT_FALSE(tab->IsAnimating()) << "no journal, no bar to move";
    EXPECT_TRUE(Interactive());
    // The bar stays where it stood. With no journal there is nothing to measure a target against.
    EXPECT_EQ(tab->_progressBar->fillAmount(), fill);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "went away")) << runtime.log().Dump();
}

}  // namespace
}  // namespace journaltest
