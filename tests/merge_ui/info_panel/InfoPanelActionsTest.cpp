// What the info panel's buttons do: selling and taking the sale back, the gems speed-up and
// burst with too few and enough gems, the rewarded ads, and the free speed-up overlay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shop/ShopWindowController.h"
#include "content/merge_ui/SampleChainWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/SharedContext.h"
#include "merge/save/MergeDataProvider.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "ui/windows/WindowsController.h"
#include "core/data/DataTypes.h"
#include "core/generated/PlayerDataContext.h"
#include "merge/contents/SpawnerKinds.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/info/SellConfirm.h"
#include "platform/log/Log.h"
#include "tests/merge_ui/info_panel/InfoPanelFixture.h"
#include "ui/hud/ResourceAnimationCollectorSystem.h"
#include "testkit/ChainWindows.h"
#include "testkit/FakeLevelEditor.h"

namespace merge_test {
namespace {

using game::AMergeContent;

// SaveRequests compares with equality, so a save request that carries this combination plus or
// minus another data type is not counted. Tests that expect one request therefore also check that
// exactly these types were asked for.
constexpr game::DataTypes ResourcesAndMerge = static_cast<game::DataTypes>(272);

// Stands in for the sale confirmation and keeps what the panel passes to Initialize, so a test can
// check it and answer later. It has both bases because the recorded window callback takes an
// IWindow pointer, while Initialize belongs to ISellConfirmWindow.
class ConfirmWindow final : public game::IWindow, public game::ISellConfirmWindow {
public:
    void Initialize(int32_t price_, const std::string& name_, std::function<void(bool)> result_) override {
        price = price_;
        name = name_;
        result = std::move(result_);
    }
    // Stays -1 until Initialize runs, so a comparison with a real price fails if the panel never
    // filled the window.
    int32_t price = -1;
    std::string name;
    // The panel's continuation, called by the test with true for yes and false for no. It is empty
    // before Initialize, and calling an empty std::function throws.
    std::function<void(bool)> result;
};

// Adds to the board what the sale tests need: a count of rewards in flight, an answerable
// confirmation and a short text for what lies in a slot. The tests select a content, press a
// button and compare balances, slots and records before and after.
class InfoPanelActions : public InfoBoard {
protected:
    // The reward fly-ins requested and not landed yet.
    int PendingFlyIns() {
        // Reads the group in the player data context, so requests are counted even in tests that
        // create no collector system and where nothing can land.
        return static_cast<int>(data->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->count());
    }
    // Answers the last sale confirmation the panel opened.
    ConfirmWindow OpenConfirmation() {
        // The callback gets the address of this local, and the filled window is then returned by
        // value. The answer goes through the stored result function, so the window has to exist
        // only while the callback runs.
        ConfirmWindow window;
        // EXPECT and the check after it go together: gtest's ASSERT macros return without a value
        // and cannot be used in a function that returns one. Without the check, back() on an empty
        // vector would be undefined behaviour.
        EXPECT_FALSE(windows->callbacks.empty());
        if (!windows->callbacks.empty()) windows->callbacks.back()(&window);
        return window;
    }
    // Gives name and layer together, such as "ShellElement2" for a ShellElement of layer 2. An
    // empty slot, a block that is no merge content and an item already being destroyed all give
    // "", so a sold item counts as gone while it is still leaving.
    std::string Placed(int x, int y) {
        auto* item = dynamic_cast<AMergeContent*>(SlotAt(x, y)->Block());
        return item && !item->IsDestroying() ? item->name() + std::to_string(item->Layer()) : "";
    }
};

// Follows one sale through its two stages: the press removes the item and requests a fly-in, and
// the collector credits the coins later. The restore then charges the price again, so the balance
// goes 100, 100 + price, 100.
TEST_F(InfoPanelActions, ASaleFliesTheCoinsCreditsThemOnLandingAndCanBeTakenBack) {
    // Run by hand, so the test decides when the coins land. That makes the state between the sale
    // and the credit visible.
    game::ResourceAnimationCollectorSystem flyIns(*contexts);
    flyIns.Initialize();
    auto* shell = ItemAt(game::samples::ShellName, 1, 1, 2);
    const int32_t price = shell->Price();
    // A price of zero would bring up the remove button instead of the coins button, and the rest
    // of the test would say nothing about a sale.
    ASSERT_GT(price, 0);
    Select(shell);
    panel->_singleCoinsButton->Press();
    EXPECT_TRUE(audio.WasPlayed("chain"));
    EXPECT_EQ(Buttons(), "restore");
    EXPECT_EQ(Coins(), 100) << "not before the coins land";
    EXPECT_EQ(PendingFlyIns(), 1);
    EXPECT_EQ(SaveRequests(ResourcesAndMerge), 1);
    // One pass lands the pending reward. No frame has been stepped by the test since the sale, so
    // the change in the balance comes from this call.
    flyIns.Execute();
    EXPECT_EQ(Coins(), 100 + price);
    Settle();
    EXPECT_EQ(Buttons(), "restore") << "the panel stays while the sold item goes";

    panel->_singleRestoreButton->Press();
    EXPECT_EQ(Placed(1, 1), "ShellElement2");
    EXPECT_EQ(Coins(), 100) << "the whole price is taken back";
    // The last recorded change is the restore's, with a negative delta because coins are spent.
    // Its place carries the name without the grade, unlike the gem places such as
    // SpeedUpSpawner_BerrySpawner1.
    EXPECT_EQ(analytics->changes.back(), "coins Merge restore_ShellElement -" + std::to_string(price));
    EXPECT_TRUE(audio.WasPlayed("casset_spin"));
    ASSERT_NE(panel->CurrentElement(), nullptr);
    EXPECT_EQ(panel->CurrentElement()->name(), game::samples::ShellName);
    flyIns.TearDown();
}

// Select merely raises the selection event, but here the merge rule itself holds the selection, so
// the sale also has to clear a slot mark. If that clearing announced an empty slot, the panel
// would take it for a new selection and drop the restore option.
TEST_F(InfoPanelActions, ASaleFromARealBoardSelectionKeepsTheRestoreOption) {
    auto* shell = ItemAt(game::samples::ShellName, 1, 1, 2);
    // The rule's own selection shows the slot's mark and announces the slot.
    mergeRule->ForceSelection(shell->LastSlot());
    Settle();
    ASSERT_EQ(panel->CurrentElement(), shell);
    panel->_singleCoinsButton->Press();
    // Frames have to pass before the check, so that anything the sale sets off later has had its
    // chance to reach the panel.
    Settle();
    EXPECT_EQ(Buttons(), "restore") << "clearing the sold slot's mark must not announce an empty selection";
    panel->_singleRestoreButton->Press();
    EXPECT_EQ(Placed(1, 1), "ShellElement2");
}

// With a price of zero the panel offers "remove" in place of "coins", plays another sound and
// requests no fly-in. The restore still works and charges nothing, so the balance stays at 100
// throughout.
TEST_F(InfoPanelActions, AContentWithoutAPriceIsRemovedSilentlyAndCanStillBeRestored) {
    // Bound by reference, so the zero prices go into the prefab's own configuration and not into a
    // copy. It happens before the item is placed and selected, because the panel chooses between
    // the two buttons on selection.
    auto& shell = *pool->GetPrefab<AMergeContent>(game::samples::ShellName)->Configuration();
    shell._prices = {0, 0};
    auto* item = ItemAt(game::samples::ShellName, 2, 2, 1);
    Select(item);
    EXPECT_EQ(Buttons(), "remove");
    panel->_singleRemoveButton->Press();
    EXPECT_TRUE(audio.WasPlayed("portal_out"));
    EXPECT_FALSE(audio.WasPlayed("chain"));
    EXPECT_EQ(PendingFlyIns(), 0);
    Settle();
    panel->_singleRestoreButton->Press();
    EXPECT_EQ(Placed(2, 2), "ShellElement1");
    EXPECT_EQ(Coins(), 100);
}

// Goes through the three outcomes in order: refused, accepted, and not asked again for the same
// name. The second spawner shares name and grade with the first, which is what lets it go without
// a question.
TEST_F(InfoPanelActions, AChainThatLeadsToASpawnerIsConfirmedOncePerName) {
    // A copy of a higher grade makes the grade 1 spawners sellable. A simple spawner alone on the
    // board gets no coins button, so there would be nothing to press.
    SpawnerAt(4, 4, 2);
    auto* spawner = SpawnerAt(0, 0, 1);
    Select(spawner);
    panel->_singleCoinsButton->Press();
    ASSERT_EQ(windows->shown, std::vector<game::WindowType>{game::WindowType::SellConfirmWindow});
    ConfirmWindow window = OpenConfirmation();
    EXPECT_EQ(window.price, spawner->Price());
    // The term table answers with the term itself, so this shows that the window is given the
    // translated name for this name and grade, not the raw object name.
    EXPECT_EQ(window.name, "merge/info_name_BerrySpawner1");
    EXPECT_EQ(Placed(0, 0), "BerrySpawner1") << "nothing sold before the answer";
    // A refusal must leave the spawner where it is and the sale available, so the same button is
    // pressed again below and the latest callback is answered with yes.
    window.result(false);
    EXPECT_EQ(Placed(0, 0), "BerrySpawner1");
    panel->_singleCoinsButton->Press();
    OpenConfirmation().result(true);
    EXPECT_EQ(Placed(0, 0), "");
    // The next one of that name goes at once.
    auto* next = SpawnerAt(1, 0, 1);
    Select(next);
    // Drops the types recorded for the earlier presses, so an empty list afterwards speaks for
    // this press alone.
    windows->shown.clear();
    panel->_singleCoinsButton->Press();
    EXPECT_TRUE(windows->shown.empty());
    EXPECT_EQ(Placed(1, 0), "");
}

// The answer may come long after the question, when the panel describes something else. The sale
// is bound to the spawner it was asked for: selling whatever is current would remove the shell,
// and selling without a look at the slot would pay for a spawner that is gone.
TEST_F(InfoPanelActions, AConfirmationArrivingAfterTheItemLeftItsSlotSellsNothing) {
    SpawnerAt(4, 4, 2);
    auto* spawner = SpawnerAt(0, 0, 1);
    Select(spawner);
    panel->_singleCoinsButton->Press();
    ConfirmWindow window = OpenConfirmation();
    auto* other = ItemAt(game::samples::ShellName, 2, 2, 1);
    // The selection moves first and the spawner is destroyed after it, so at the time of the
    // answer the panel describes a live, sellable shell. That is the item a wrong sale would hit.
    Select(other);
    spawner->DestroyImmediately(game::HitReason::Unknown);
    platform::LogCapture log;
    window.result(true);
    EXPECT_EQ(Placed(2, 2), "ShellElement1") << "the shell now described is not sold";
    EXPECT_EQ(PendingFlyIns(), 0);
}

// Two ways a restore can meet a taken slot. With free slots around, the blocker moves and the
// shell returns to its own place; with the board full, the restore stops before it touches the
// blocker, the coins or the restore option.
TEST_F(InfoPanelActions, ARestoreIntoATakenSlotMovesTheBlockerOrIsRefusedWhenNothingMakesRoom) {
    auto* shell = ItemAt(game::samples::ShellName, 0, 0, 1);
    Select(shell);
    panel->_singleCoinsButton->Press();
    // Gives the sold shell time to leave the slot, so that the berry can be placed there. Placing
    // it does not select it, so the panel still holds the sale.
    StepFixed(60);
    auto* blocker = ItemAt(game::samples::BerryName, 0, 0, 1);
    panel->_singleRestoreButton->Press();
    EXPECT_EQ(Placed(0, 0), "ShellElement1");
    EXPECT_NE(blocker->LastSlot(), SlotAt(0, 0)) << "the blocker went to the nearest empty slot";
    EXPECT_FALSE(blocker->IsDestroying());

    // A full board and no rewards spawner: the restore is refused and nothing changes.
    Select(dynamic_cast<AMergeContent*>(SlotAt(0, 0)->Block()));
    panel->_singleCoinsButton->Press();
    StepFixed(60);
    // Fills every slot that is empty by now, (0, 0) included, so a berry blocks the restore and
    // has nowhere to go. The wait has to come first: a slot still holding the leaving shell would
    // be skipped and become free afterwards.
    for (game::Slot* slot : Manager().GetAll())
        if (!slot->Block()) ItemAt(game::samples::BerryName, slot->X(), slot->Y(), 1);
    // Taken after the sale, so the comparison below covers the restore alone.
    const int32_t coins = Coins();
    platform::LogCapture log;
    panel->_singleRestoreButton->Press();
    // With no empty slot left, the restore turns to a RewardsSpawner. This board has none, so it
    // ends with this error.
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "RewardsSpawner not found"));
    EXPECT_EQ(Placed(0, 0), "BerryElement1") << "the blocker stays";
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(On(panel->_singleRestoreButton)) << "the restore option stays";
}

// Checks both sides of the limit: price - 1 is refused with nothing taken, and exactly the price
// is enough and leaves 0.
TEST_F(InfoPanelActions, ARestoreNeedsTheCoinsToCoverThePrice) {
    auto* shell = ItemAt(game::samples::ShellName, 0, 0, 2);
    const int32_t price = shell->Price();
    Select(shell);
    panel->_singleCoinsButton->Press();
    // Sets the balance outright, without waiting for the fly-in. What counts is the balance at the
    // time of the restore, not whether the coins from this sale ever arrived.
    data->ReplaceCoins(price - 1);
    platform::LogCapture log;
    panel->_singleRestoreButton->Press();
    EXPECT_EQ(Coins(), price - 1);
    EXPECT_TRUE(On(panel->_singleRestoreButton));
    data->ReplaceCoins(price);
    StepFixed(2);
    panel->_singleRestoreButton->Press();
    EXPECT_EQ(Placed(0, 0), "ShellElement2");
    EXPECT_EQ(Coins(), 0) << "spent coins do not matter while the balance covers the price";
}

// The panel remembers a sale until the next selection of another content. After that
// RemovedContent is null and the button is hidden.
TEST_F(InfoPanelActions, SelectingAnotherSlotEndsTheRestoreAndARestoreWithoutASaleIsLogged) {
    auto* shell = ItemAt(game::samples::ShellName, 0, 0, 1);
    Select(shell);
    panel->_singleCoinsButton->Press();
    Select(ItemAt(game::samples::BerryName, 3, 3, 1));
    EXPECT_EQ(panel->RemovedContent(), nullptr);
    EXPECT_FALSE(On(panel->_singleRestoreButton));
    platform::LogCapture log;
    // Called directly, because the button is hidden by now. The call must end in a logged error
    // and not work on a null content.
    panel->RestoreElement();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Content to restore is empty!"));
}

// A press while an item is being dragged ends the drag and does nothing more. The shell is
// selected and sellable, so without that rule it would be sold.
TEST_F(InfoPanelActions, PressingSellDuringADragOnlyPutsTheDraggedItemBack) {
    auto* shell = ItemAt(game::samples::ShellName, 0, 0, 1);
    auto* dragged = ItemAt(game::samples::BerryName, 2, 0, 1);
    Select(shell);
    // Starts the drag by setting the rule's state, with no pointer input involved.
    mergeRule->set_DraggingItem(dragged);
    panel->_singleCoinsButton->Press();
    EXPECT_EQ(mergeRule->DraggingItem(), nullptr);
    EXPECT_EQ(Placed(0, 0), "ShellElement1");
    EXPECT_EQ(panel->RemovedContent(), nullptr);
}

// With 60 seconds left the speed-up costs 10, and the player has 3. The window is asked for the
// whole price of 10, not the missing 7, the gems stay at 3, and the save request is made although
// nothing was bought.
TEST_F(InfoPanelActions, TooFewGemsOpenTheNoGemsWindowAndThePanelStillRefreshesAndSaves) {
    game::ASpawner* spawner = CoolingSpawner(0, 0, 60);
    data->ReplaceGems(3);
    Select(spawner);
    panel->_singleGemsButton->Press();
    EXPECT_EQ(game::ShopWindowController::NoGemsRequests(), std::vector<int32_t>{10});
    EXPECT_EQ(Gems(), 3);
    EXPECT_EQ(SaveRequests(ResourcesAndMerge), 1);
    EXPECT_EQ(panel->CurrentElement(), spawner);
    EXPECT_FALSE(game::LevelEditorLink::Instance()) << "a plain run never adds the missing gems";
}

// Pays for both gem actions from the starting 50: the speed-up takes 10 and leaves 40, the burst
// takes 5 and leaves 35.
TEST_F(InfoPanelActions, EnoughGemsSpeedUpAndBurstWithTheirExactPlaces) {
    game::ASpawner* spawner = CoolingSpawner(0, 0, 60);
    Select(spawner);
    panel->_singleGemsButton->Press();
    EXPECT_EQ(Gems(), 40);
    EXPECT_TRUE(spawner->HasDrops());
    EXPECT_TRUE(audio.WasPlayed("goal_done"));

    auto* bubble = BubbleAt<game::StandartBubble>(game::samples::StandartBubbleName, 3, 3,
                                                  std::string(game::samples::BerryName), 2);
    // Read before the press, while the bubble is still whole. The fixture's burst prices give 5
    // for a berry of grade 2.
    const int32_t price = bubble->GetBurstPrice();
    ASSERT_GT(price, 0);
    Select(bubble);
    panel->_singleBurstButton->Press();
    EXPECT_EQ(Gems(), 40 - price);
    EXPECT_TRUE(bubble->IsDestroying());
    EXPECT_EQ(panel->CurrentElement(), nullptr);
    // Compares the whole list, so order, places and amounts must match and no other balance change
    // may have been recorded. The 1 after StandartBubble is the bubble's own layer, while the
    // price comes from the berry inside.
    EXPECT_EQ(analytics->changes, (std::vector<std::string>{"gems Merge SpeedUpSpawner_BerrySpawner1 -10",
                                                            "gems Merge BurstMerge_StandartBubble1 -5"}));
}

// Closing an ad and completing it are different events, and the reward hangs on the second. The
// first watch is closed early and leaves the bubble whole and the button usable, and the second
// one bursts it.
TEST_F(InfoPanelActions, AWatchPaysOnlyOnTheAdsCompletionEventForTheContentItWasFor) {
    auto* bubble = BubbleAt<game::ResourceBubble>(game::samples::ResourceBubbleName, 0, 0,
                                                  std::string(game::samples::CoinsElementName), 1);
    Select(bubble);
    panel->_singleWatchButton->Press();
    EXPECT_EQ(ads->shown, std::vector<game::GamePlacement>{game::GamePlacement::BurstBubble});
    ads->Hide();
    EXPECT_FALSE(bubble->IsDestroying()) << "an ad closed early gives nothing";
    panel->_singleWatchButton->Press();
    ads->Complete();
    EXPECT_TRUE(bubble->IsDestroying());

    SpawnerAt(3, 3, 2);
    game::ASpawner* spawner = CoolingSpawner(1, 1, 30);
    Select(spawner);
    // Stops here if the button is hidden, since a press on a button the player cannot see would
    // prove nothing about the offer.
    ASSERT_TRUE(On(panel->_singleWatchPartialSpeedupButton));
    panel->_singleWatchPartialSpeedupButton->Press();
    EXPECT_EQ(ads->shown.back(), game::GamePlacement::SpeedUpSpawner);
    ads->Complete();
    // CoolingSpawner set the drops to zero, so the count now is exactly what the ad gave.
    EXPECT_EQ(spawner->GetLeftDropCount(), game::samples::BerrySpawnerAdsDrops);
}

// Covers the two ways the overlay ends, by its button and by the spawner no longer needing it.
// Each way calls the callback once, so the counter goes 0, 1, 2.
TEST_F(InfoPanelActions, TheFreeSpeedUpOverlayHoldsThePanelAndCallsBackOnce) {
    game::ASpawner* spawner = CoolingSpawner(0, 0, 60);
    int calls = 0;
    panel->ShowSpawnerSpeedupForFreeTutorial(spawner, [&] { ++calls; });
    Settle();
    EXPECT_TRUE(panel->IsSpeedUpTutorialShown());
    EXPECT_FALSE(On(panel->_singleGemsButton));
    EXPECT_EQ(panel->_speedupTutorialLabel->text(), "tutorial_merge/info_button_spawner_partialspeedup");
    Select(ItemAt(game::samples::ShellName, 3, 3, 1));
    EXPECT_EQ(panel->CurrentElement(), spawner) << "selections are ignored while the overlay shows";
    panel->_singleSpeedUpTutorialButton->Press();
    EXPECT_EQ(Gems(), 50) << "free";
    EXPECT_TRUE(spawner->HasDrops());
    EXPECT_FALSE(panel->IsSpeedUpTutorialShown());
    // A second press after the overlay closed. The counter must stay at 1, so the callback has to
    // be let go once it has run.
    panel->_singleSpeedUpTutorialButton->Press();
    EXPECT_EQ(calls, 1);

    // The overlay also ends by itself once the spawner needs no speed-up any more.
    Cool(spawner, 60);
    panel->ShowSpawnerSpeedupForFreeTutorial(spawner, [&] { ++calls; });
    Settle();
    ASSERT_TRUE(panel->IsSpeedUpTutorialShown());
    // Gives the spawner drops from outside, with no press on the overlay's button. A single frame
    // has to be enough for the panel to notice, close the overlay and call back.
    spawner->SetDropsCount(2);
    runtime->Step();
    EXPECT_FALSE(panel->IsSpeedUpTutorialShown());
    EXPECT_EQ(calls, 2);
}

// Here the real window path runs instead of the recorder, from the press to an active item window
// that holds the right content.
TEST_F(InfoPanelActions, TheInfoButtonOpensTheItemWindowOfTheDescribedContent) {
    // The board's chains come from the player's merge provider; the window manager holds the
    // information windows as the game ships them.
    auto provider = platform::MakeRef<game::MergeDataProvider>();
    provider->SetContent(pool);
    data->ReplaceCoreDataProvider(provider);
    // The fixture registered its recording controller in this place. It is removed before the
    // sample windows controller is built on the same contexts.
    contexts->gameUI()->RemoveWindowsController();
    platform::Handle<game::WindowsController> manager = testkit::chain_windows::SampleChainWindowsController(*contexts);

    // Begins after the setup, so the count below covers the selection, the press and the frames in
    // which the window opens.
    platform::LogCapture log;
    Select(BubbleAt<game::StandartBubble>(game::samples::StandartBubbleName, 0, 0,
                                          std::string(game::samples::BerryName), 2));
    panel->_infoButton->Press();
    runtime->StepFrames(3);
    EXPECT_EQ(log.Count(platform::LogType::Error) + log.Count(platform::LogType::Warning), 0) << log.Dump();
    // This flag is static and outlives the test. It is reset ahead of the ASSERT lines, which
    // would leave the function early on a failure.
    game::Contexts::set_IsAddressablesInitialized(false);
    EXPECT_TRUE(audio.WasPlayed("click"));
    platform::Handle<game::BaseWindow> window;
    ASSERT_TRUE(manager->GetWindowInstance(game::WindowType::MergeItemInfo, window));
    auto* item = dynamic_cast<game::CommonMergeItemInfo*>(window.Get());
    ASSERT_TRUE(item);
    EXPECT_TRUE(manager->IsWindowActive(game::WindowType::MergeItemInfo));
    // The selected object is a bubble, but the window has to be about the berry of grade 2 inside
    // it.
    EXPECT_EQ(item->CurrentInfo.Name + std::to_string(item->CurrentInfo.Layer), "BerryElement2");
    EXPECT_TRUE(item->SaveChainElements.empty());
}

}  // namespace
}  // namespace merge_test

namespace merge_test {
namespace {

// Runs the same panel with a level editor present, which changes how sales, missing gems and ad
// rewards are handled. The editor is set after the base setup, once the board and the panel exist.
class InfoPanelInTheEditor : public InfoPanelActions {
protected:
    void SetUp() override {
        InfoPanelActions::SetUp();
        editor = testkit::SetLevelEditor(true);
    }
    testkit::FakeLevelEditor* editor = nullptr;
};

// Takes the three actions that would open a window or an ad in a plain run. In the editor the sale
// asks through the editor's own question, missing gems are added, and the watch button bursts the
// bubble without showing an ad.
TEST_F(InfoPanelInTheEditor, TheEditorAsksItsOwnQuestionAddsMissingGemsAndRewardsAtOnce) {
    SpawnerAt(4, 4, 2);
    Select(SpawnerAt(0, 0, 1));
    panel->_singleCoinsButton->Press();
    EXPECT_TRUE(windows->shown.empty()) << "no confirmation window";
    ASSERT_TRUE(editor->HasQuestion());
    EXPECT_EQ(editor->Question(), "merge/sell_dialog");
    editor->Answer(true);
    EXPECT_EQ(Placed(0, 0), "");

    game::ASpawner* spawner = CoolingSpawner(1, 1, 60);
    data->ReplaceGems(3);
    Select(spawner);
    panel->_singleGemsButton->Press();
    // The balance goes from 3 to 3 + 10 = 13: the full price is added, not the difference, and
    // this press does not spend it.
    EXPECT_EQ(Gems(), 13) << "the price is added, nothing spent";
    EXPECT_TRUE(game::ShopWindowController::NoGemsRequests().empty());

    auto* bubble = BubbleAt<game::ResourceBubble>(game::samples::ResourceBubbleName, 2, 2,
                                                  std::string(game::samples::CoinsElementName), 1);
    Select(bubble);
    panel->_singleWatchButton->Press();
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_TRUE(bubble->IsDestroying());
}

// The ad counterpart of the late confirmation. The first bubble is destroyed while its ad is still
// open and another one is selected, so a reward given to the current content would burst the wrong
// bubble.
TEST_F(InfoPanelActions, AnAdRewardForAContentThatLeftItsSlotGivesNothing) {
    auto* bubble = BubbleAt<game::ResourceBubble>(game::samples::ResourceBubbleName, 0, 0,
                                                  std::string(game::samples::CoinsElementName), 1);
    Select(bubble);
    panel->_singleWatchButton->Press();
    bubble->DestroyImmediately(game::HitReason::Unknown);
    auto* other = BubbleAt<game::ResourceBubble>(game::samples::ResourceBubbleName, 1, 0,
                                                 std::string(game::samples::CoinsElementName), 1);
    Select(other);
    platform::LogCapture log;
    ads->Complete();
    EXPECT_FALSE(other->IsDestroying()) << "the bubble described now is not burst for the earlier ad";
    // The press added a listener for the completion event. If it stayed, a later ad could trigger
    // the reward for this old watch.
    EXPECT_EQ(ads->RewardedAdFinishedCompletely.Count(), 0) << "the controller drops its listeners";
}

}  // namespace
}  // namespace merge_test
