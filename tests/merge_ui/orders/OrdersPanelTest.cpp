/*
 * Puts orders into an OrdersPanel on a running merge board and checks which cards appear, in what
 * order, when they count as ready and when they run out. Orders enter through AddOrder, and the
 * active cards are read back as raw order pointers, so comparisons are by identity and not by
 * content. Time has two independent controls: StepFixed lets cards and queue update, while
 * WallClock::Jump moves the clock that termination and appear times are measured against. A jump
 * therefore shows its effect on timed orders after some steps. Orders the panel reports as run out
 * are collected in one list by a delegate that is attached in SetUp and detached in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/engine/LevelEditorLink.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/orders/OrdersIcons.h"
#include "platform/render/Texture.h"
#include "testkit/audio/AudioRecorder.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "merge_ui/TutorialManager.h"
#include "board/engine/Project.h"
#include "merge/orders/OrderData.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/orders/OrderTab.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "merge_ui/orders/OrdersSlotHighlight.h"
#include "platform/time/WallClock.h"
#include "tests/merge/MergeFixture.h"
#include "testkit/FakeLevelEditor.h"

namespace {

using game::orders::ItemData;
using game::orders::OrderData;
using game::orders::OrdersPanel;
using game::orders::OrderTab;
using game::orders::OrderType;
namespace samples = game::samples;

// Order times are absolute DateTime ticks of 100 nanoseconds, so Now() + 2 * TicksPerSecond is a
// moment two seconds ahead.
constexpr int64_t TicksPerSecond = 10'000'000;

int64_t Now() { return platform::DateTime::Now().Ticks(); }

class OrdersPanelTest : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        // The session is started before the panel component is created, so the panel comes up on a
        // running merge board.
        StartMergeSession();
        panel = platform::GameObject::Create("OrdersPanel")->AddComponent<OrdersPanel>();
        panel->OrderTerminated += onTerminated;
    }
    // The panel is still needed to detach the handler, so that happens before the board is torn
    // down. SetUp and TearDown must stay a matching pair, because one test calls them itself to
    // rebuild the fixture.
    void TearDown() override {
        panel->OrderTerminated -= onTerminated;
        MergeBoard::TearDown();
    }

    // Sets only the type and the items. Timing, customer and tutorial fields keep their defaults,
    // and a test that needs them must fill them in before AddOrder.
    static platform::Ref<OrderData> Order(std::vector<ItemData> items, OrderType type = OrderType::Merge) {
        auto order = platform::MakeRef<OrderData>();
        order->OrderType = type;
        order->Items = std::move(items);
        return order;
    }
    // Follows the order of Tabs(), so the result also shows the sorting. Inactive cards are
    // skipped, since a freed card may remain in the list.
    std::vector<const OrderData*> Shown() const {
        std::vector<const OrderData*> shown;
        for (const auto& tab : panel->Tabs())
            if (tab->IsActive) shown.push_back(tab->Order().get());
        return shown;
    }
    // Counts repeated marks instead of testing for one, because an item carries one
    // completed-order mark for every shown order that wants it.
    static int Marks(const game::AMergeContent* item) {
        const auto& marks = item->SlotIndications();
        return static_cast<int>(std::count(marks.begin(), marks.end(), game::SlotIndication::IsCompletedOrder));
    }

    static game::PlayerDataContext& data() { return *game::Contexts::sharedInstance()->playerData(); }
    // Meta tutorial steps of that id asked for.
    static int Requested(const std::string& id) {
        int n = 0;
        for (game::MetaDataEntity* e :
             *game::Contexts::sharedInstance()->metaData()->GetGroup(game::MetaDataMatcher::TutorialStep()))
            if (e->tutorialStep()->id == id) ++n;
        return n;
    }

    platform::Handle<OrdersPanel> panel;
    // Holds bare pointers, so the test must keep its own reference to an order as long as it
    // compares against this list.
    std::vector<const OrderData*> terminated;
    // Stored as a member so that TearDown can remove the same delegate that SetUp added.
    platform::Delegate<void(const platform::Ref<OrderData>&)> onTerminated =
        [this](const platform::Ref<OrderData>& order) { terminated.push_back(order.get()); };
};

// Compare works like a sort comparator: a negative result puts x before y, zero leaves them equal.
// The pairs use bare tabs without a panel, so only the tabs' state and the board decide.
TEST_F(OrdersPanelTest, CardsCompareByActivityKindReadinessAndReadyItems) {
    // A berry of grade 1 is on the board: orders asking for it are ready, jam ones are not.
    ItemAt(samples::BerryName, 0, 0, 1);
    const ItemData berry("BerryElement", 1, 1);
    const ItemData jam("JamElement", 1, 1);
    struct Card {
        OrderType type;
        std::vector<ItemData> items;
        bool active = true;
    };
    struct Case {
        const char* name;
        Card x, y;
        // -1 means x stands above y, 1 means below and 0 means equal. In "ready above missing" x
        // wants jam and y wants the berry on the board, so x sinks and the value is 1.
        int expected;  // sign
        // The kind rules ask about x and y in a fixed sequence, so some pairs are decided one
        // way only.
        bool oneWay = false;
    };
    const std::vector<Case> cases = {
        {"active above inactive", {OrderType::Merge, {jam}}, {OrderType::Merge, {berry}, false}, -1},
        {"two inactive are equal", {OrderType::Merge, {berry}, false}, {OrderType::Meta, {jam}, false}, 0},
        {"spawner help tutorial on top", {OrderType::Merge, {berry}}, {OrderType::OneTimeSpawnerEventHelpTutorial, {jam}}, 1},
        {"earn coins above others", {OrderType::MetaBuilding, {jam}}, {OrderType::Merge, {berry}}, -1},
        {"two earn coins are equal", {OrderType::MetaSimpleAction, {berry}}, {OrderType::DecorationState, {jam}}, 0},
        {"tutorial order above merge", {OrderType::ForcelyAddedForTutorial, {jam}}, {OrderType::Merge, {berry}}, -1},
        {"two tutorial orders are equal", {OrderType::ForcelyAddedForTutorial, {jam}}, {OrderType::ForcelyAddedForTutorial, {berry}}, 0},
        {"ready above missing", {OrderType::Merge, {jam}}, {OrderType::Merge, {berry}}, 1},
        {"injure action above merge", {OrderType::MetaInjureAction, {jam}}, {OrderType::Merge, {jam}}, -1},
        {"merge below injure action", {OrderType::Merge, {jam}}, {OrderType::MetaInjureAction, {jam}}, 1},
        {"one-time spawner event below merge", {OrderType::OneTimeSpawnerEvent, {jam}}, {OrderType::Merge, {jam}}, 1, true},
        {"spawner help above timed", {OrderType::OneTimeSpawnerEventHelp, {jam}}, {OrderType::MergeTerminable, {jam}}, -1},
        {"timed above merge", {OrderType::MergeTerminable, {jam}}, {OrderType::Merge, {jam}}, -1},
        {"more ready items first", {OrderType::Merge, {berry, jam}}, {OrderType::Merge, {jam, jam}}, -1},
        {"equal merge orders", {OrderType::Merge, {jam}}, {OrderType::Merge, {jam}}, 0},
    };
    for (const Case& c : cases) {
        // New tabs for every case keep readiness from leaking from one pair into the next.
        OrderTab x, y;
        x.IsActive = c.x.active;
        y.IsActive = c.y.active;
        x.UpdateOrder(Order(c.x.items, c.x.type));
        y.UpdateOrder(Order(c.y.items, c.y.type));
        const int result = OrderTab::Compare(&x, &y);
        // Only the sign is part of the contract. The expression folds any result into -1, 0 or 1:
        // for -7 it is 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.name;
        if (c.oneWay) continue;
        const int reversed = OrderTab::Compare(&y, &x);
        // Swapping the arguments must flip the sign, otherwise a sort could depend on the order of
        // insertion. Equal pairs stay 0 either way.
        EXPECT_EQ((reversed > 0) - (reversed < 0), -c.expected) << c.name << " (reversed)";
    }
}

TEST_F(OrdersPanelTest, SortingPutsCardsInComparisonOrderAndKeepsEqualOnesInPlace) {
    auto first = Order({ItemData("JamElement", 1, 1)});
    auto second = Order({ItemData("JamElement", 2, 1)});
    auto coins = Order({ItemData("JamElement", 1, 2)}, OrderType::MetaSimpleAction);
    auto timed = Order({ItemData("ShellElement", 1, 1)}, OrderType::MergeTerminable);
    // The cards are added in an order that differs from the expected one: the coin order comes
    // last and must climb to the top, and the timed one must pass both merge orders.
    for (const auto& order : {first, second, timed, coins}) panel->AddOrder(order);

    // Earning coins beats timed, and timed beats merge. The two merge orders compare equal, so
    // they keep the order in which they were added.
    EXPECT_EQ(Shown(), (std::vector<const OrderData*>{coins.get(), timed.get(), first.get(), second.get()}));
    // The panel has five slots and four orders, so the last slot stays hidden.
    EXPECT_EQ(panel->SlotsVisible(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(panel->LastSortDuration(), 0.f) << "no slide without a finished first load";
}

TEST_F(OrdersPanelTest, TimedCardReportsRunningOutOncePerOrder) {
    auto order = Order({ItemData("JamElement", 1, 1)}, OrderType::MergeTerminable);
    // A forced order counts down straight away. An unforced one would first ask for the
    // "terminable" lesson and hold its countdown.
    order->WasStartedForcely = true;
    order->LiveTimeSeconds = 60;
    order->TerminationTime = Now() + 2 * TicksPerSecond;
    panel->AddOrder(order);
    // The clock has not reached the end two seconds ahead, so stepping alone must not report
    // anything.
    StepFixed(2);
    EXPECT_TRUE(terminated.empty());

    platform::WallClock::Jump(platform::TimeSpan::FromSeconds(5));
    // Thirty steps with an expired card give it many chances to report again; the list must still
    // hold one entry.
    StepFixed(30);
    EXPECT_EQ(terminated, (std::vector<const OrderData*>{order.get()})) << "the card stays active, one report";

    // The card is freed and reused for an equal order, which reports on its own.
    panel->RemoveOrder(order);
    // The removed card needs steps to hide before it can take the next order.
    StepFixed(2);
    EXPECT_TRUE(Shown().empty());
    // Same content as the first order but a different object, so a "reported" state tied to the
    // card or to equal content would swallow its report.
    auto again = Order({ItemData("JamElement", 1, 1)}, OrderType::MergeTerminable);
    again->WasStartedForcely = true;
    again->LiveTimeSeconds = 60;
    // The end is already now, so steps without a clock jump are enough.
    again->TerminationTime = Now();
    panel->AddOrder(again);
    StepFixed(10);
    EXPECT_EQ(terminated, (std::vector<const OrderData*>{order.get(), again.get()}));
}

TEST_F(OrdersPanelTest, TheFirstUnforcedTimedOrderAsksForItsLessonAndRunsOutOnceItIsDone) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "in the level editor" : "in the game");
        // The framework has already run SetUp for this test, so each pass tears that board down
        // first and builds a new one. The last SetUp is paired with the framework's own TearDown.
        TearDown();
        SetUp();
        // SetUp does not empty this list, so the report from the previous pass has to be dropped
        // by hand.
        terminated.clear();
        // The editor switch is set before the manager exists and before the order is added, so the
        // whole lesson logic sees the same mode.
        testkit::SetLevelEditor(editor);
        auto tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = tutorials;
        auto order = Order({ItemData("JamElement", 1, 1)}, OrderType::MergeTerminable);
        order->LiveTimeSeconds = 60;
        // WasStartedForcely is left unset here, which is what makes the card ask for the lesson.
        order->TerminationTime = Now() + 60 * TicksPerSecond;
        panel->AddOrder(order);
        StepFixed(2);
        EXPECT_EQ(Requested("terminable"), 1);
        // In the editor nobody plays the lesson, so the test does not complete it there; the check
        // after this block still expects it to be complete.
        if (!editor) {
            // The countdown stays full while the lesson runs.
            platform::WallClock::Jump(platform::TimeSpan::FromSeconds(90));
            StepFixed(5);
            EXPECT_TRUE(terminated.empty());
            // The lesson's step ends: the meta tutorial completes the board tutorial.
            tutorials->CompleteTutorial("terminable");
        }
        // True in both modes: in the game through the call above, in the editor without any help
        // from the test.
        EXPECT_TRUE(tutorials->IsTutorialComplete("terminable"));
        // These steps let the card notice the finished lesson while its countdown is still full.
        // Only then does a jump of 61 seconds exceed the 60 seconds of life.
        StepFixed(2);
        platform::WallClock::Jump(platform::TimeSpan::FromSeconds(61));
        StepFixed(30);
        EXPECT_EQ(terminated, (std::vector<const OrderData*>{order.get()})) << "the order runs out";
        // The switch is global, so it is put back for the tests that follow.
        testkit::SetLevelEditor(false);
    }
}

TEST_F(OrdersPanelTest, TheFirstQuestOrderReadyAsksForItsLessonOnce) {
    auto tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
    registry->TutorialManager = tutorials;
    // With the berry on the board the quest order is ready as soon as it is added, so the quest
    // name is the only thing that differs between the two attempts.
    ItemAt(samples::BerryName, 0, 0, 1);
    auto quest = platform::MakeRef<game::orders::QuestOrderData>();
    quest->OrderType = OrderType::MetaSimpleAction;
    quest->Items = {ItemData("BerryElement", 1, 1)};
    quest->QuestName = "ch0/q2";
    panel->AddOrder(quest);
    EXPECT_EQ(Requested("Order1Complete"), 0) << "another quest's order";
    panel->RemoveOrder(quest);
    // Gives the card time to let go of the order, since the same object is added again under
    // another quest name.
    StepFixed(2);
    quest->QuestName = "ch0/q1";
    panel->AddOrder(quest);
    // At least one, because the card may repeat its request while the lesson is unfinished. The
    // exact count matters only after completion.
    EXPECT_GE(Requested("Order1Complete"), 1);
    tutorials->CompleteTutorial("Order1Complete");
    // Taken after the lesson is completed, so any later increase can come only from the extra
    // check below.
    const int before = Requested("Order1Complete");
    panel->Tabs()[0]->CheckCompletion();
    EXPECT_EQ(Requested("Order1Complete"), before) << "a finished lesson is not asked for again";
}

TEST_F(OrdersPanelTest, ACardShowsItsCustomerAndItemsAndSoundsItsActions) {
    testkit::AudioRecorder audio;
    // The assistant's portraits, as the scene sets them.
    auto assistant = platform::GameObject::Create("Orders")->AddComponent<game::orders::OrdersAssistant>();
    game::orders::OrdersIcons& icons = assistant->Icons();
    // Two portraits are enough to tell an index in range from one past the end: customer 1 and
    // customer 7 both give the second.
    icons._customerIcons = {platform::Sprite::Named("customer_0"), platform::Sprite::Named("customer_1")};
    icons._minionsIcons = {{platform::Sprite::Named("minion_0"), "Bob"}};
    icons._vexaIcon = platform::Sprite::Named("vexa");
    icons._traderIcon = platform::Sprite::Named("trader");
    // Shows one order, reads the portrait's name from the card that holds it, and removes the
    // order again. The result is "none" when no card holds the order or the card has no portrait.
    const auto portrait = [&](OrderType type, int32_t customer) {
        auto order = Order({ItemData("JamElement", 1, 1)}, type);
        // Must be set before AddOrder, since the portrait is read right after it without any step
        // in between.
        order->Customer = customer;
        panel->AddOrder(order);
        const OrderTab* card = nullptr;
        for (const auto& tab : panel->Tabs())
            if (tab->IsActive && tab->Order() == order) card = tab.get();
        const std::string name = card && card->CustomerIcon ? card->CustomerIcon->name : "none";
        panel->RemoveOrder(order);
        // Without these steps the cards of successive calls could pile up, and the later checks
        // expect the next order on the first card.
        StepFixed(2);
        return name;
    };
    EXPECT_EQ(portrait(OrderType::Merge, 1), "customer_1");
    EXPECT_EQ(portrait(OrderType::Merge, 7), "customer_1") << "past the end: the last portrait";
    EXPECT_EQ(portrait(OrderType::MetaSimpleAction, 0), "vexa");
    EXPECT_EQ(portrait(OrderType::MetaBuilding, 3), "minion_0");
    EXPECT_EQ(portrait(OrderType::OneTimeSpawnerEventHelp, 0), "trader");

    // An item shows its template's icon of its grade and opens its information.
    auto* berry = ItemAt(samples::BerryName, 0, 0, 1);
    auto order = Order({ItemData("BerryElement", 1, 1), ItemData("Coin", 1, 50)}, OrderType::MetaSimpleAction);
    // Ten coins leave the 50-coin item unmet while the berry is present, so the coins alone hold
    // the card back.
    data().ReplaceCoins(10);
    panel->AddOrder(order);
    OrderTab& card = *panel->Tabs()[0];
    ASSERT_EQ(card.Order(), order);
    ASSERT_TRUE(card.Items()[0].Icon);
    // Icons are indexed from zero, so grade 1 is icon 0.
    EXPECT_EQ(card.Items()[0].Icon, berry->GetIcon(0).get());
    card.Items()[0].OnClicked();
    EXPECT_TRUE(audio.WasPlayed("click"));
    EXPECT_FALSE(card.IsReady) << "10 coins of 50";
    // The coins change: the coin item counts again and the card turns ready.
    audio.Clear();
    // Nothing is stepped or checked by hand: replacing the coin balance is enough for the card to
    // count again, and 60 covers the 50 it asks for.
    data().ReplaceCoins(60);
    EXPECT_TRUE(card.IsReady);
    EXPECT_TRUE(card.AnimatorReady);
    EXPECT_TRUE(audio.WasPlayed("special_offer"));
    card.OnCompleteButton();
    EXPECT_TRUE(audio.WasPlayed("count_coins_back"));
}

TEST_F(OrdersPanelTest, ReadyTimedCardIsFrozenAndDoesNotRunOut) {
    ItemAt(samples::BerryName, 0, 0, 1);
    auto order = Order({ItemData("BerryElement", 1, 1)}, OrderType::MergeTerminable);
    order->WasStartedForcely = true;
    order->LiveTimeSeconds = 60;
    order->TerminationTime = Now() + 2 * TicksPerSecond;
    panel->AddOrder(order);
    // The order is ready on arrival, so AddOrder itself already stamps the freeze moment. Zero
    // means not frozen.
    EXPECT_GT(order->FreezeTime, 0);

    // Ten seconds is well past the end two seconds ahead, so only the freeze keeps the order from
    // being reported.
    platform::WallClock::Jump(platform::TimeSpan::FromSeconds(10));
    StepFixed(5);
    EXPECT_TRUE(terminated.empty());

    // Not ready again: the end moves later by the time spent ready.
    const int64_t end = order->TerminationTime;
    // About ten seconds here, so an end that lay two seconds after the start moves to about
    // twelve. The later comparison is exact, so the clock must not move between this read and
    // CheckCompletion.
    const int64_t frozenFor = Now() - order->FreezeTime;
    // Swaps the item on the card for one the board lacks, leaving the order and the berry alone.
    // The check is then called by hand to make the card lose its readiness.
    panel->Tabs()[0]->Items()[0].UpdateItem(ItemData("JamElement", 1, 1));
    panel->Tabs()[0]->CheckCompletion();
    EXPECT_EQ(order->FreezeTime, 0);
    EXPECT_EQ(order->TerminationTime, end + frozenFor);
}

TEST_F(OrdersPanelTest, CardFollowsTheBoardWhenItsItemLeavesOrChangesGrade) {
    auto* berry = ItemAt(samples::BerryName, 0, 0, 1);
    // Asks for grade 2 while the berry has grade 1, so the card starts out not ready.
    auto order = Order({ItemData("BerryElement", 2, 1)});
    panel->AddOrder(order);
    OrderTab& card = *panel->Tabs()[0];
    EXPECT_FALSE(card.IsReady);

    berry->set_Layer(2);
    // The grade was set directly on the item, so the test raises the layer event itself to make
    // the card look at the board again.
    game::Project::ContentLayerChanged().Invoke(berry);
    EXPECT_TRUE(card.IsReady);

    berry->Kill();
    // Leaving the board is followed through steps, unlike the layer event above, whose effect is
    // checked at once.
    StepFixed(5);
    EXPECT_FALSE(card.IsReady);
}

TEST_F(OrdersPanelTest, QueuedOrdersAppearWhenACardFreesOrTheirTimeComes) {
    std::vector<platform::Ref<OrderData>> orders;
    // Five orders take all five cards. Their counts run from 1 to 5, so no two have the same
    // content.
    for (int i = 0; i < 5; ++i) {
        orders.push_back(Order({ItemData("JamElement", 1, i + 1)}));
        panel->AddOrder(orders.back());
    }
    auto waiting = Order({ItemData("ShellElement", 1, 1)});
    panel->AddOrder(waiting);
    // The sixth order is neither refused nor shown but parked in AppearingOrders.
    ASSERT_EQ(panel->AppearingOrders().size(), 1u) << "no free card";
    StepFixed(3);
    EXPECT_EQ(panel->AppearingOrders().size(), 1u) << "still no card: it waits";

    // Freeing any card will do. The waiting order takes it during the next steps, which empties
    // the queue and brings the shown count back to five.
    panel->RemoveOrder(orders[2]);
    StepFixed(3);
    EXPECT_TRUE(panel->AppearingOrders().empty());
    EXPECT_EQ(Shown().size(), 5u);
    EXPECT_NE(std::find(Shown().begin(), Shown().end(), waiting.get()), Shown().end());

    // An order whose appear time is ahead waits for the clock.
    panel->RemoveOrder(orders[0]);
    // A free card is available from here on, so the next order can be held back only by its own
    // appear time.
    StepFixed(2);
    auto later = Order({ItemData("ShellElement", 2, 1)});
    later->AppearTime = Now() + 30 * TicksPerSecond;
    panel->AddOrder(later);
    StepFixed(5);
    EXPECT_EQ(panel->AppearingOrders().size(), 1u);
    // Thirty-one seconds passes the appear time set thirty seconds ahead, and the steps after it
    // let the queue notice.
    platform::WallClock::Jump(platform::TimeSpan::FromSeconds(31));
    StepFixed(2);
    EXPECT_TRUE(panel->AppearingOrders().empty());
    // The appear time is cleared once the order is shown, so a stored order would not wait a
    // second time.
    EXPECT_EQ(later->AppearTime, 0);
    EXPECT_NE(std::find(Shown().begin(), Shown().end(), later.get()), Shown().end());
}

TEST_F(OrdersPanelTest, OrderOfATutorialStepAppearsOnceTheStepCompletes) {
    registry->TutorialManager = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
    int changes = 0;
    // Counts only the data changes raised without an owner, so changes announced on behalf of a
    // particular object do not disturb the total.
    platform::Delegate<void(game::AObject*)> counter = [&changes](game::AObject* owner) {
        if (!owner) ++changes;
    };
    game::Project::DataChanged() += counter;
    auto order = Order({ItemData("JamElement", 1, 1)});
    order->TutorialStep = "Order2Info";
    panel->AddOrder(order);
    StepFixed(3);
    // Free cards are plentiful here; the unfinished tutorial step is all that keeps the order
    // back.
    EXPECT_TRUE(Shown().empty());

    TutorialManagerOf(*registry)->CompleteTutorial("Order2Info");
    StepFixed(3);
    EXPECT_EQ(Shown(), (std::vector<const OrderData*>{order.get()}));
    // The condition is erased when the order appears, and that change to the order is announced
    // once, as the counter shows.
    EXPECT_TRUE(order->TutorialStep.empty());
    EXPECT_EQ(changes, 1);
    // The counter captures a local variable and the event outlives the test, so it has to be
    // removed here.
    game::Project::DataChanged() -= counter;
}

TEST_F(OrdersPanelTest, BoardMarksExactlyTheWantedUncoveredItems) {
    auto* wanted = ItemAt(samples::BerryName, 0, 0, 1);
    auto* covered = ItemAt(samples::BerryName, 1, 0, 1);
    CoverOver(1, 0, 1);
    auto* otherGrade = ItemAt(samples::BerryName, 2, 0, 2);
    auto* otherName = ItemAt(samples::JamName, 3, 0, 1);
    // Guards the setup: if the cover were missing, the covered berry would be a wanted one and its
    // zero marks would mean nothing.
    ASSERT_TRUE(covered->IsUnderCover());
    auto order = Order({ItemData("BerryElement", 1, 1)});
    // Shares the berry with the first order and adds a shell the board lacks. Marks therefore
    // follow single items and do not wait for the whole order to be ready.
    auto same = Order({ItemData("BerryElement", 1, 1), ItemData("ShellElement", 1, 1)});
    panel->AddOrder(order);

    EXPECT_EQ(Marks(wanted), 1);
    EXPECT_EQ(Marks(covered), 0);
    EXPECT_EQ(Marks(otherGrade), 0);
    EXPECT_EQ(Marks(otherName), 0);

    panel->AddOrder(same);
    EXPECT_EQ(Marks(wanted), 2) << "one mark per order wanting it";
    // The mark disappears right away, before the card itself has hidden.
    panel->RemoveOrder(order);
    EXPECT_EQ(Marks(wanted), 1) << "the other order still wants it";
    StepFixed(2);  // the removed order's card hides

    // A grade change re-evaluates the element: grade 2 is wanted by no shown order.
    registry->FieldAssistant->IsReady = true;
    wanted->set_Layer(2);
    // Called by hand for this one item, because set_Layer alone changes the grade without telling
    // the highlight. Only the order for a berry of grade 1 and a shell is still shown, so grade 2
    // earns nothing.
    panel->SlotHighlight()->LayerChangedHandler(wanted);
    EXPECT_EQ(Marks(wanted), 0);

    // The full refresh marks exactly what the shown orders want now.
    wanted->set_Layer(1);
    // Here no layer handler is called after the grade goes back to 1; the full refresh has to find
    // the item on its own. One mark and not two shows that it replaces old marks instead of adding
    // to them.
    panel->UpdateVisual();
    EXPECT_EQ(Marks(wanted), 1);
    EXPECT_EQ(Marks(covered), 0);
    EXPECT_EQ(Marks(otherGrade), 0);
}

}  // namespace
