// The orders assistant on a merge board: loading with the old-save rule, filling with scripted
// and generated orders, completing (rewards, event cups, consumed items, counters and saves),
// the saved state, and item rewards when the board has lost its rewards spawner.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/merge/SampleChests.h"
#include "content/merge/SampleMergeTemplates.h"
#include "ui/buttons/VoriruredMergeHUDButton.h"
#include "content/activities/SamplePhotoFeed.h"
#include "core/contexts/GameUIContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/elements/IconNotifier.h"
#include "ui/hud/HUD.h"
#include "core/Contexts.h"
#include "core/contexts/OffersContext.h"
#include "core/data/DataTypes.h"
#include "merge/contents/SpawnerKinds.h"
#include "services/analytics/OrderActionAnalyticData.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "merge_ui/TutorialManager.h"
#include "platform/log/Log.h"
#include "tests/merge/orders/OrdersFixture.h"

namespace merge_test {
namespace {

using game::DataTypes;
using game::RewardsSpawner;
namespace samples = game::samples;

// Tests that run several rows call TearDown and SetUp themselves at the top of each row. The board
// gtest made for the test is dropped by the first row, and the last row's board is left to gtest's
// own TearDown. Whatever a row needs must be set after its SetUp.
class OrdersAssistantTest : public OrdersBoard {};

// Keeps the board order, so a comparison checks both which scripted orders are present and their
// sequence. A negative index marks an order that is not scripted, and it is skipped.
std::vector<int32_t> PredefinedIndexes(const OrdersAssistant& assistant) {
    std::vector<int32_t> out;
    for (const auto& order : assistant.Orders())
        if (order->PredefinedIndex >= 0) out.push_back(order->PredefinedIndex);
    return out;
}

TEST_F(OrdersAssistantTest, FillsTheBoardWithScriptedOrdersFirstAndCountsOnlyMergeOrders) {
    struct Case {
        const char* name;
        // -1 stands for a save without an index; after the load it reads back as 0. With three
        // scripted orders the valid indexes are 0 to 2, so 3 means one past the last.
        int32_t savedIndex;
        // The -1 entry matches no scripted order, but it keeps the list from being empty. An empty
        // list beside a real index is what the old-save rule reacts to.
        std::vector<int32_t> completed;
        std::vector<OrderType> savedKinds;
        std::vector<int32_t> expectedPredefined;  // scripted orders on the board after the load
        // One entry per request, holding the count asked for. In the last row one saved Merge
        // order fills one of the four places, so a single request for 4 - 1 = 3 is expected. An
        // empty list means the generator was not asked at all.
        std::vector<int32_t> expectedRequests;    // counts asked of the generator
    };
    const std::vector<Case> cases = {
        // A fresh game: the three scripted orders only; nothing generated while they remain.
        {"fresh", -1, {}, {}, {0, 1, 2}, {}},
        // One scripted order left and three free places: still nothing generated.
        {"last scripted", 2, {-1, 0, 1}, {}, {2}, {}},
        // After the sequence: timed, tutorial and meta orders do not count against the four.
        {"finished", 3, {-1, 0, 1, 2},
         {OrderType::Merge, OrderType::MergeTerminable, OrderType::ForcelyAddedForTutorial, OrderType::MetaSimpleAction},
         {}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set before the load, because the load is what puts the scripted orders on the board.
        Predefined(3);
        OrdersSavedData saved;
        saved.PredefinedOrderIndex = c.savedIndex;
        saved.CompletedPredefinedIndexes = c.completed;
        for (OrderType kind : c.savedKinds) saved.Orders.push_back(Order({ItemData("JamElement", 1, 1)}, {}, kind));
        assistant->LoadOrders(saved);

        EXPECT_EQ(PredefinedIndexes(*assistant), c.expectedPredefined);
        EXPECT_EQ(generator->requests, c.expectedRequests);
        EXPECT_EQ(assistant->GetPredefinedOrderIndex(), c.savedIndex < 0 ? 0 : c.savedIndex);
        EXPECT_TRUE(assistant->IsLoaded());
        EXPECT_TRUE(assistant->IsFirstLoadingCompleted());
        // Every order reached the panel, and the panel was refreshed once the load was done.
        EXPECT_EQ(panel->shown.size(), assistant->Orders().size());
        ASSERT_FALSE(panel->calls.empty());
        EXPECT_EQ(panel->calls.back(), "visual");
    }
}

// The same index 2 as in the "last scripted" row above, but with an empty completed list. There
// the list {-1, 0, 1} left order 2 on the board; here order 2 is counted done as well, so no
// scripted order appears.
TEST_F(OrdersAssistantTest, OldSaveWithAnIndexButNoCompletedIndexesCountsTheWholeSequenceDone) {
    Predefined(3);
    OrdersSavedData saved;
    saved.PredefinedOrderIndex = 2;
    assistant->LoadOrders(saved);

    // The index does not read back as the saved 2, nor as 3, which is what finishing the three
    // orders one by one would give.
    EXPECT_EQ(assistant->GetPredefinedOrderIndex(), 100500);
    EXPECT_EQ(assistant->GetActualData().CompletedPredefinedIndexes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(PredefinedIndexes(*assistant).empty());
    // With no scripted and no saved orders, all four places are free and are asked for in one
    // request.
    EXPECT_EQ(generator->requests, (std::vector<int32_t>{4}));
    // The missing history is made with the table's start chance.
    ASSERT_TRUE(assistant->GetActualData().History);
    EXPECT_FLOAT_EQ(assistant->GetActualData().History->ChanceFor2ItemsOrder, 0.35f);
}

// Two loads on the same assistant: the first has no generation table and must leave everything
// untouched, the second has it and must pick up what was kept in between.
TEST_F(OrdersAssistantTest, WithoutTheGenerationTableNothingLoadsAndOfferedOrdersStayCached) {
    game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData, nullptr);
    Predefined(3);
    // Offered before any load has succeeded, so it goes to the cache and not to the board. The
    // failed load that follows must neither place it nor lose it.
    assistant->TryAddOrder(platform::MakeRef<OrderData>(Order({ItemData("ShellElement", 2, 1)}, {}, OrderType::MetaSimpleAction)));
    assistant->LoadOrders(OrdersSavedData());
    EXPECT_FALSE(assistant->IsLoaded());
    EXPECT_TRUE(assistant->Orders().empty());
    EXPECT_EQ(assistant->CachedOrders().size(), 1u);

    // The next load that has the table adds the cached order before the saved ones.
    game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData,
                                   platform::MakeRef<game::MergeOrderGenerationData>());
    OrdersSavedData saved(-1, {Order({ItemData("JamElement", 1, 1)})});
    saved.CompletedPredefinedIndexes = {-1};
    assistant->LoadOrders(saved);
    // A lower bound, because the three scripted orders are set up too and may join the board. The
    // checks below fix just the first two positions: the cached order, then the saved one.
    ASSERT_GE(assistant->Orders().size(), 2u);
    EXPECT_EQ(assistant->Orders()[0]->OrderType, OrderType::MetaSimpleAction);
    EXPECT_EQ(assistant->Orders()[1]->Items[0].Name, "JamElement");
    EXPECT_TRUE(assistant->CachedOrders().empty());
}

// The index stops at the first scripted order that is still open. Completing 1, then 0, then 2
// gives 0, 2 and 3: the second step jumps by two, because order 1 was already done when 0 closed
// the gap.
TEST_F(OrdersAssistantTest, ScriptedIndexMovesOnlyOverAnUnbrokenRunOfCompletedOrders) {
    Predefined(3);
    assistant->LoadOrders(OrdersSavedData());
    ASSERT_EQ(PredefinedIndexes(*assistant), (std::vector<int32_t>{0, 1, 2}));

    assistant->OrderCompletionHandler(OnBoard(1));
    EXPECT_EQ(assistant->GetPredefinedOrderIndex(), 0);
    // IsOrderCompleted counts from one while PredefinedIndex counts from zero. Number 2 is the
    // order with index 1, just completed; number 1 is the order with index 0, still open.
    EXPECT_TRUE(assistant->IsOrderCompleted(2));
    EXPECT_FALSE(assistant->IsOrderCompleted(1));

    assistant->OrderCompletionHandler(OnBoard(0));
    EXPECT_EQ(assistant->GetPredefinedOrderIndex(), 2);
    // Order 2 is still open: no generated order yet.
    EXPECT_TRUE(generator->requests.empty());

    assistant->OrderCompletionHandler(OnBoard(2));
    EXPECT_EQ(assistant->GetPredefinedOrderIndex(), 3);
    // Index 3 is past the end of the sequence and the board is empty, so the generator is asked
    // for all four places at once.
    EXPECT_EQ(generator->requests, (std::vector<int32_t>{4}));
}

TEST_F(OrdersAssistantTest, InitialOrdersAppearAtOnceAndLaterOnesThreeToFiveSecondsOn) {
    Predefined(1);
    assistant->LoadOrders(OrdersSavedData());
    // 0 means the order has no delay. Orders placed by the load itself are not held back.
    for (const auto& order : assistant->Orders()) EXPECT_EQ(order->AppearTime, 0);

    // The scripted order done, the generated ones fill the four places.
    assistant->OrderCompletionHandler(OnBoard(0));
    ASSERT_EQ(assistant->CountMergeOrders(), 4);
    std::vector<int64_t> delays;
    for (int round = 0; round < 12; ++round) {
        // Held by its own reference, not by a reference into the list: completing the order takes
        // it out of Orders() while it is still in use.
        platform::Ref<OrderData> first = assistant->Orders().front();
        // Read before the completion, since the handler sets the new order's time from the current
        // time. The whole-second check below depends on both seeing the same clock value.
        const int64_t now = Now();
        assistant->OrderCompletionHandler(first);
        // The replacement is added at the end of the list, so back() is the order made by this
        // completion.
        const int64_t delay = assistant->Orders().back()->AppearTime - now;
        EXPECT_EQ(delay % TicksPerSecond, 0);
        delays.push_back(delay / TicksPerSecond);
    }
    // Both ends of the range have to turn up in the twelve rounds; delays that merely stay between
    // 3 and 5 would not be enough.
    EXPECT_EQ(*std::min_element(delays.begin(), delays.end()), 3);
    EXPECT_EQ(*std::max_element(delays.begin(), delays.end()), 5);
}

// Each row completes one order that pays 25 coins and an item. Coins fly in directly and the item
// goes into the rewards spawner's queue. A running event adds a second fly-in with cups: 1 for a
// Merge order, 2 for a MergeTerminable one.
TEST_F(OrdersAssistantTest, CompletionPaysCoinsDropsItemRewardsAndEventCupsWhileAnEventRuns) {
    struct Case {
        OrderType kind;
        bool eventActive;
        int32_t cups;  // 0: no cup fly-in
    };
    for (const Case& c : std::vector<Case>{{OrderType::Merge, false, 0},
                                           {OrderType::Merge, true, 1},
                                           {OrderType::MergeTerminable, true, 2}}) {
        // Packs both fields into one number for the failure message: the kind in the tens, the
        // event flag in the units.
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.eventActive);
        TearDown();
        SetUp();
        RewardsSpawner* spawner = KindAt<RewardsSpawner>(4, 4, 1, samples::RewardsSpawnerName);
        // The assistant is told nothing about the event directly. It is put in the shared offers
        // context with the Started status, and the cups must follow from that.
        if (c.eventActive) {
            game::OffersEntity* event = game::Contexts::sharedInstance()->offers()->CreateEntity();
            event->AddEventData(7, false);
            event->AddEventStatusData(game::EventStatus::Started);
        }
        // Without this the freed place would be filled with a generated order, and the check below
        // for an empty board would fail.
        assistant->ToggleGeneration(false);
        assistant->LoadOrders(OrdersSavedData());
        std::vector<OrderData*> raised;
        platform::Delegate<void(OrderData*)> listener = [&raised](OrderData* o) { raised.push_back(o); };
        OrdersAssistant::OnCompleteMergeOrder() += listener;
        // The order asks for no items, so nothing is taken from the board and just the rewards are
        // seen.
        auto order = platform::MakeRef<OrderData>(
            Order({}, {ItemData("CoinsElement", 1, 25), ItemData("BerryElement", 2, 1)}, c.kind));
        assistant->TryAddOrder(order);

        assistant->OrderCompletionHandler(order);

        std::vector<game::Data::UI::CollectResourceAnimationComponent*> flyIns = FlyIns();
        // Coins come first and cups second. The item reward makes no fly-in of this kind, so it
        // does not add to the count.
        ASSERT_EQ(flyIns.size(), c.cups ? 2u : 1u);
        EXPECT_EQ(flyIns[0]->resource.type, game::ResourceType::Coin);
        EXPECT_EQ(flyIns[0]->resource.value, 25);
        EXPECT_EQ(flyIns[0]->reason.PlaceIdentifier, "order");
        EXPECT_EQ(flyIns[0]->fromComponent.Position, (platform::Vector3{7, 8, 0}));
        if (c.cups) {
            EXPECT_EQ(flyIns[1]->resource.type, game::ResourceType::EventCup);
            EXPECT_EQ(flyIns[1]->resource.value, c.cups);
        }
        // One drop whatever the reward's count, flying in from the card.
        EXPECT_EQ(spawner->Queue.Count(), 1);
        EXPECT_EQ(spawner->Queue.Rewards[0].Name, "BerryElement");
        EXPECT_EQ(spawner->Queue.Rewards[0].Layer, 2);
        // The fly-in asks for the merge and resources parts when it lands.
        flyIns[0]->onComplete();
        EXPECT_EQ(SaveRequests(DataTypes::Merge | DataTypes::Resources, false), 1);
        EXPECT_EQ(SaveRequests(DataTypes::Resources, true), 1);
        EXPECT_EQ(data->GetKeyValueInternal("OrdersCompleted"), "1");
        EXPECT_EQ(raised, (std::vector<OrderData*>{order.get()}));
        EXPECT_TRUE(assistant->Orders().empty());
        ASSERT_EQ(panel->removed.size(), 1u);
        EXPECT_EQ(panel->removed[0], order);
        // The delegate is reached through the class and outlives this row's assistant, while the
        // listener holds a reference to this row's local vector. Left in place, it would write to
        // a dead vector on the next row's completion.
        OrdersAssistant::OnCompleteMergeOrder() -= listener;
    }
}

TEST_F(OrdersAssistantTest, NewPhotoFeedSubscribersMarkTheHudsPhotoFeedButton) {
    // The photo feed's designer table (subscribers at 1, 3, 6 and 10 orders) and the HUD's
    // photo-feed button with its badge.
    auto rootObject = platform::GameObject::Create("Config");
    platform::Handle<game::ConfigurableRoot> root = rootObject->AddComponent<game::ConfigurableRoot>();
    root->SubscribersData = samples::BuildSampleSubscriptions();
    root->TryInjectIntoAssetsContext();
    platform::Handle<game::HUD> hud = platform::GameObject::Create("HUD")->AddComponent<game::HUD>();
    auto buttonObject = platform::GameObject::Create("PhotoFeedButton", platform::TransformKind::Rect);
    buttonObject->AddComponent<platform::Button>();
    hud->VorirUredButton = buttonObject->AddComponent<game::VoriruredMergeHUDButton>();
    hud->VorirUredButton->_notifier = buttonObject->AddComponent<game::IconNotifier>();
    hud->VorirUredButton->_notifier->_target = platform::GameObject::Create("Badge");
    hud->VorirUredButton->_notifier->Mark(false);
    // The button is reached through the HUD in the shared UI context, so the HUD has to be
    // registered there before any order completes.
    game::Contexts::sharedInstance()->gameUI()->ReplaceHUD(hud);

    assistant->ToggleGeneration(false);
    assistant->LoadOrders(OrdersSavedData());
    // Completes one more order and returns whether the badge is showing afterwards. It does not
    // clear the badge first, so a mark from an earlier call would still show.
    const auto complete = [&] {
        auto order = platform::MakeRef<OrderData>(Order({}, {ItemData("CoinsElement", 1, 5)}));
        assistant->TryAddOrder(order);
        assistant->OrderCompletionHandler(order);
        return hud->VorirUredButton->_notifier->_target->activeSelf();
    };
    EXPECT_TRUE(complete()) << "the first order brings the first subscriber";
    EXPECT_EQ(data->GetIntValue("SubscriptionsCount", 0), 1);
    // Without clearing the badge, the second completion would return true because of the first
    // one's mark. The third needs no clearing, as the second left the badge off.
    hud->VorirUredButton->_notifier->Mark(false);  // the player looked at the feed
    EXPECT_FALSE(complete()) << "the second brings none";
    EXPECT_TRUE(complete()) << "the third brings the second";
    // Three completed orders have passed the thresholds 1 and 3 but not 6, which gives two
    // subscribers.
    EXPECT_EQ(data->GetIntValue("SubscriptionsCount", 0), 2);
}

// The order asks for a berry that is on the board and offers coins, so a completion treated like a
// merge order's would be visible. The berry must stay, no coins may fly in and the counter must
// stay unset.
TEST_F(OrdersAssistantTest, MetaOrderCompletionOnlyCallsItsOwnCallback) {
    auto* berry = ItemAt(samples::BerryName, 0, 0, 1);
    assistant->ToggleGeneration(false);
    assistant->LoadOrders(OrdersSavedData());
    int callbacks = 0;
    auto order = platform::MakeRef<OrderData>(
        Order({ItemData("BerryElement", 1, 1)}, {ItemData("CoinsElement", 1, 5)}, OrderType::MetaSimpleAction));
    order->OnComplete = [&callbacks](OrderData&) { ++callbacks; };
    // Recording starts before the order is added. The single order_action found below therefore
    // also shows that adding the order sends none.
    analytics_test::AnalyticsRecorder recorder;
    assistant->TryAddOrder(order);

    assistant->OrderCompletionHandler(order);

    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(berry->FreeInPool);
    EXPECT_TRUE(FlyIns().empty());
    EXPECT_EQ(data->GetKeyValueInternal("OrdersCompleted"), "");
    const auto sent = recorder.Named("order_action");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get("action"), "MoveToMeta");
    EXPECT_EQ(sent[0].Get("type"), "MetaSimpleAction");
    // Items are named by element and grade joined together: a BerryElement of grade 1 becomes
    // BerryElement1, and the reward is written the same way.
    EXPECT_EQ(sent[0].Get("name"), "BerryElement1");
    EXPECT_EQ(sent[0].Get("reward_id"), "CoinsElement1");
}

// Three berries of grade 1 are free and two are asked for, so the first two go and the third
// stays. The covered berry and the one of grade 2 do not count as matches, although both come
// earlier on the board.
TEST_F(OrdersAssistantTest, CompletionConsumesOneUncoveredMatchingContentPerAskedUnit) {
    auto* covered = ItemAt(samples::BerryName, 0, 0, 1);
    CoverOver(0, 0, 1);
    auto* otherGrade = ItemAt(samples::BerryName, 1, 0, 2);
    auto* first = ItemAt(samples::BerryName, 2, 0, 1);
    auto* second = ItemAt(samples::BerryName, 3, 0, 1);
    auto* third = ItemAt(samples::BerryName, 4, 0, 1);
    auto* shell = ItemAt(samples::ShellName, 0, 1, 1);
    // Checks the setup itself: if the cover had not taken hold, this berry would be an ordinary
    // match and the expectations below would mean something else.
    ASSERT_TRUE(covered->IsUnderCover());
    assistant->ToggleGeneration(false);
    assistant->LoadOrders(OrdersSavedData());
    // Two berries asked as one item of count 2, and a shell that is not on the board in grade 2.
    auto order = platform::MakeRef<OrderData>(Order({ItemData("BerryElement", 1, 2), ItemData("ShellElement", 2, 1)}));
    assistant->TryAddOrder(order);

    assistant->OrderCompletionHandler(order);

    EXPECT_FALSE(covered->FreeInPool);
    EXPECT_FALSE(otherGrade->FreeInPool);
    EXPECT_TRUE(first->FreeInPool);
    EXPECT_TRUE(second->FreeInPool);
    EXPECT_FALSE(third->FreeInPool);
    // The order wants a shell of grade 2 and the board has one of grade 1. The lower grade is not
    // taken in its place, and the missing item does not stop the order from completing.
    EXPECT_FALSE(shell->FreeInPool);
    EXPECT_TRUE(assistant->Orders().empty());
    // The history keeps one string per completed order, with the items joined by commas. The asked
    // count is not part of it: two berries still read as BerryElement1.
    EXPECT_EQ(assistant->GetActualData().History->PreviousOrders,
              (std::vector<std::string>{"BerryElement1,ShellElement2"}));
}

TEST_F(OrdersAssistantTest, PlannerStateComesBackOnlyWhenGenerationIsOnAtLoad) {
    for (bool generation : {true, false}) {
        SCOPED_TRACE(generation);
        TearDown();
        SetUp();
        OrdersSavedData saved;
        saved.CompletedPredefinedIndexes = {-1};
        game::orders::PlannerSaveData planner;
        planner.CurrentOrderIndex = 5;
        planner.CurrentDifficultList = {{game::orders::TOrderDifficult::High, 12.5f}};
        saved.PlannerSaveData = planner;
        // Must come before the load, because the load decides whether to restore the planner.
        // Switched off, the saved index 5 and its one difficulty entry are dropped, and the state
        // reads as index 0 with an empty list.
        assistant->ToggleGeneration(generation);
        assistant->LoadOrders(saved);

        const auto& actual = assistant->GetActualData().PlannerSaveData;
        ASSERT_TRUE(actual);
        EXPECT_EQ(actual->CurrentOrderIndex, generation ? 5 : 0);
        EXPECT_EQ(actual->CurrentDifficultList.size(), generation ? 1u : 0u);
    }
}

// Six orders of different kinds go on the board and three come back in the saved state, in the
// order they were added. The other three are left out of the save but stay on the board.
TEST_F(OrdersAssistantTest, ActualDataKeepsOnlySavableKindsInBoardOrder) {
    assistant->ToggleGeneration(false);
    assistant->LoadOrders(OrdersSavedData());
    const std::vector<OrderType> kinds = {OrderType::MetaSimpleAction, OrderType::Merge,
                                          OrderType::OneTimeSpawnerEventHelp, OrderType::ForcelyAddedForTutorial,
                                          OrderType::MergeTerminable, OrderType::DecorationState};
    for (OrderType kind : kinds) assistant->TryAddOrder(platform::MakeRef<OrderData>(Order({ItemData("JamElement", 1, 1)}, {}, kind)));

    std::vector<OrderType> saved;
    for (const OrderData& order : assistant->GetActualData().Orders) saved.push_back(order.OrderType);
    EXPECT_EQ(saved, (std::vector<OrderType>{OrderType::Merge, OrderType::ForcelyAddedForTutorial,
                                             OrderType::MergeTerminable}));
    EXPECT_EQ(assistant->Orders().size(), kinds.size());
}

// The item reward has three ways to go: into the spawner already there, into a new one made on the
// first empty slot, or nowhere with an error when the board is full. The coins are paid in each
// case.
TEST_F(OrdersAssistantTest, ItemRewardWithoutRewardsSpawnerGoesToANewOneOnTheFirstEmptySlot) {
    struct Case {
        const char* name;
        bool spawnerOnBoard;
        bool boardFull;
        bool expectNewSpawner;
        bool expectMissingError;
    };
    for (const Case& c : std::vector<Case>{{"spawner on the board", true, false, false, false},
                                           {"no spawner, empty slots", false, false, true, false},
                                           {"no spawner, no empty slot", false, true, false, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.spawnerOnBoard) KindAt<RewardsSpawner>(4, 4, 1, samples::RewardsSpawnerName);
        // The first slots are taken, so the new spawner's slot shows it was looked for in order.
        ItemAt(samples::ShellName, 0, 0, 1);
        ItemAt(samples::ShellName, 1, 0, 1);
        if (c.boardFull)
            for (game::Slot* slot : Manager().GetAllActive())
                if (slot->GetContentInLayersOrder().empty()) ItemAt(samples::JamName, slot->X(), slot->Y(), 1);
        // Found before the completion, while the slot is still empty, by the same walk over the
        // active slots. It stays null on the full board, where no new spawner is expected and it
        // is not compared.
        game::Slot* firstEmpty = nullptr;
        for (game::Slot* slot : Manager().GetAllActive())
            if (!firstEmpty && slot->GetContentInLayersOrder().empty()) firstEmpty = slot;
        assistant->ToggleGeneration(false);
        assistant->LoadOrders(OrdersSavedData());
        assistant->OnLevelPipelineStart(nullptr);
        auto order = platform::MakeRef<OrderData>(Order({}, {ItemData("CoinsElement", 1, 3), ItemData("BerryElement", 1, 1)}));
        assistant->TryAddOrder(order);
        // Started after the setup, so just the messages of the completion are searched.
        platform::LogCapture log;

        assistant->OrderCompletionHandler(order);

        std::vector<RewardsSpawner*> spawners = Live().GetAll<RewardsSpawner>();
        EXPECT_EQ(spawners.size(), c.spawnerOnBoard || c.expectNewSpawner ? 1u : 0u);
        if (!spawners.empty()) {
            // The order has two rewards, but the coins do not pass through the spawner, so its
            // queue holds the berry alone.
            EXPECT_EQ(spawners[0]->Queue.Count(), 1);
            EXPECT_EQ(spawners[0]->Layer(), 1);
        }
        if (c.expectNewSpawner) {
            ASSERT_EQ(spawners.size(), 1u);
            EXPECT_EQ(spawners[0]->Slot(), firstEmpty);
        }
        EXPECT_EQ(log.Contains(platform::LogType::Error, "Failed to receive additional reward! RewardsSpawner is Missing!"),
                  c.expectMissingError)
            << log.Dump();
        // The coins arrive in every case.
        ASSERT_EQ(FlyIns().size(), 1u);
        EXPECT_EQ(FlyIns()[0]->resource.value, 3);
    }
}

// A load over orders already on the board, with a panel that calls back into the orders as it
// is told of each change: it drops another order and offers a new one as an order leaves, and
// asks for the saved state as an order comes. The board ends with the save's orders, once each.
TEST_F(OrdersAssistantTest, ALoadGoesOnWhenThePanelCallsBackIntoTheOrders) {
    assistant->ToggleGeneration(false);
    assistant->LoadOrders(OrdersSavedData());
    std::vector<platform::Ref<OrderData>> before;
    for (int32_t grade = 1; grade <= 4; ++grade) {
        before.push_back(platform::MakeRef<OrderData>(Order({ItemData("JamElement", grade, 1)})));
        assistant->TryAddOrder(before.back());
    }
    OrdersSavedData saved;
    for (int32_t grade = 5; grade <= 7; ++grade) saved.Orders.push_back(Order({ItemData("BerryElement", grade, 1)}));
    // The cancel below removes an order and so calls this callback again from within itself. The
    // flag is set before that call, which keeps the nested call from starting over.
    bool once = false;
    panel->onRemove = [&](const platform::Ref<OrderData>&) {
        if (once) return;
        once = true;
        // Cancels an order that the load is clearing too. It must be gone once and not trouble the
        // rest of the clearing.
        panel->OrderCanceled.Invoke(before[2]);
        // The list grows by eight while the load is still removing orders from it, so the load
        // cannot rely on positions it took before telling the panel.
        for (int i = 0; i < 8; ++i)
            assistant->TryAddOrder(platform::MakeRef<OrderData>(Order({ItemData("ShellElement", 1, 1)}, {}, OrderType::MetaSimpleAction)));
    };
    panel->onAdd = [&](const platform::Ref<OrderData>&) { assistant->GetActualData(); };
    assistant->LoadOrders(saved);

    std::vector<std::string> savable;
    for (const platform::Ref<OrderData>& order : assistant->Orders())
        if (order->OrderType == OrderType::Merge)
            savable.push_back(order->Items.at(0).Name + std::to_string(order->Items.at(0).Layer));
    // The four jam orders from before are all gone and each saved order is there once. The filter
    // by kind leaves out the shell orders added by the callback.
    EXPECT_EQ(savable, (std::vector<std::string>{"BerryElement5", "BerryElement6", "BerryElement7"}));
    // Three orders from the save plus the eight offered during the removal, which the load keeps.
    EXPECT_EQ(assistant->Orders().size(), 11u);
}

TEST_F(OrdersAssistantTest, ExpiredAndCancelledOrdersLeaveTheBoardAndTheSave) {
    assistant->ToggleGeneration(false);
    assistant->LoadOrders(OrdersSavedData());
    int cancels = 0;
    auto timed = platform::MakeRef<OrderData>(Order({ItemData("JamElement", 1, 1)}, {}, OrderType::MergeTerminable));
    auto cancelled = platform::MakeRef<OrderData>(Order({ItemData("JamElement", 2, 1)}));
    cancelled->OnCancel = [&cancels](OrderData&) { ++cancels; };
    assistant->TryAddOrder(timed);
    assistant->TryAddOrder(cancelled);

    // The panel raises its events; the assistant listens while active.
    panel->OrderTerminated.Invoke(timed);
    panel->OrderCanceled.Invoke(cancelled);

    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(assistant->Orders().empty());
    EXPECT_TRUE(assistant->GetActualData().Orders.empty());
    EXPECT_FALSE(assistant->TerminableOrder());
}

TEST_F(OrdersAssistantTest, BoardOrdersWaitForTheSecondOrderTutorialUntilItIsDone) {
    struct Case {
        const char* completed;  // a completed tutorial step, or none
        OrderType kind;
        // The step the new order waits for; empty means it does not wait. Either Order2Info or
        // Order2Info2 being completed is enough to free the order.
        const char* expectedStep;
        // With the lessons switched off nobody teaches the step: the order must not wait for it.
        bool lessonsOff = false;
    };
    for (const Case& c : std::vector<Case>{{nullptr, OrderType::Merge, "Order2Info"},
                                           {nullptr, OrderType::MergeTerminable, ""},
                                           {"Order2Info", OrderType::Merge, ""},
                                           {"Order2Info2", OrderType::Merge, ""},
                                           {nullptr, OrderType::Merge, "", true}}) {
        SCOPED_TRACE(std::string(c.completed ? c.completed : "none") + " " + std::to_string(static_cast<int>(c.kind)) +
                     (c.lessonsOff ? " lessons off" : ""));
        TearDown();
        SetUp();
        registry->TutorialManager = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        // The finished step and the switch are both set before the order is added, since the step
        // is written into the order as it is added.
        if (c.completed) TutorialManagerOf(*registry)->CompleteTutorial(c.completed);
        TutorialManagerOf(*registry)->ToggleTutorials(!c.lessonsOff);
        assistant->ToggleGeneration(false);
        assistant->LoadOrders(OrdersSavedData());
        auto order = platform::MakeRef<OrderData>(Order({ItemData("JamElement", 1, 1)}, {}, c.kind));
        assistant->TryAddOrder(order);
        EXPECT_EQ(order->TutorialStep, c.expectedStep);
    }
}

TEST_F(OrdersAssistantTest, LoadingAgainAfterReactivationDoesNotDoubleTheSavedOrders) {
    assistant->ToggleGeneration(false);
    assistant->LoadOrders(OrdersSavedData(-1, {Order({ItemData("JamElement", 1, 1)})}));
    // This kind is not part of the saved state, so if the reactivation lost it, the load could not
    // bring it back.
    assistant->TryAddOrder(platform::MakeRef<OrderData>(Order({ItemData("ShellElement", 1, 1)}, {}, OrderType::MetaBuilding)));
    OrdersSavedData saved = assistant->GetActualData();

    assistant->gameObject()->SetActive(false);
    assistant->gameObject()->SetActive(true);
    assistant->LoadOrders(saved);

    std::vector<OrderType> kinds;
    for (const auto& order : assistant->Orders()) kinds.push_back(order->OrderType);
    // The jam order was added first but ends up last: the load replaces it with its saved copy,
    // placed after the order that was kept.
    EXPECT_EQ(kinds, (std::vector<OrderType>{OrderType::MetaBuilding, OrderType::Merge}));
    EXPECT_EQ(assistant->GetActualData().Orders.size(), 1u);
}

TEST_F(OrdersAssistantTest, UpdatePredefinedOrdersReportsChanges) {
    Predefined(2);
    // A copy, so the edits below change the list that is passed in and not the assistant's own.
    std::vector<OrderData> same = assistant->_predefinedOrders;
    EXPECT_FALSE(assistant->UpdatePredefinedOrders(same));
    same[1].Items[0].Layer = 3;
    // One item's grade is the whole difference, so the comparison has to look inside the orders,
    // not just at their number. On a change the assistant takes over the new list.
    EXPECT_TRUE(assistant->UpdatePredefinedOrders(same));
    EXPECT_EQ(assistant->_predefinedOrders[1].Items[0].Layer, 3);
    same.push_back(Order({ItemData("ShellElement", 1, 1)}));
    EXPECT_TRUE(assistant->UpdatePredefinedOrders(same));
    EXPECT_EQ(assistant->_predefinedOrders.size(), 3u);
}

// A generator with the timed-order side: a cooldown the test switches, waiting orders that need
// 30 energy, and starting that gives the order its item.
class TimedGenerator : public TestGenerator {
public:
    // Resets the energy count as the new order is made. A caller that needs the total from before
    // must have kept it, since asking again would start from 0.
    platform::Ref<OrderData> TryGetTerminableOrder() override {
        energy = 0;
        auto order = platform::MakeRef<OrderData>();
        order->OrderType = OrderType::MergeTerminable;
        order->AppearTime = OrderData::WaitingAppearTime;
        order->AppearEnergy = 30;
        ++made;
        return order;
    }
    bool TryStartTerminableOrder(OrderData& order, bool isForced) override {
        order.Items = {ItemData("JamElement", 2, 1)};
        order.AppearTime = 0;
        // Recorded so that a test can tell a start by spent energy from a forced one.
        order.WasStartedForcely = isForced;
        return true;
    }
    // Returns the running total including this call's amount, not the amount alone.
    int32_t TrackSpendedEnergy(int32_t count) override { return energy += count; }
    bool TerminatedInCooldown() override { return cooldown; }

    bool cooldown = false;
    int32_t energy = 0;
    int made = 0;
};

TEST_F(OrdersAssistantTest, EnergySpentInTheCooldownStartsTheFirstTimedOrderAfterIt) {
    auto timed = platform::MakeRef<TimedGenerator>();
    assistant->SetOrdersManager(timed);
    // Ordinary generation is off while timed orders are on, so the one order found on the board at
    // the end can only be the timed one.
    assistant->ToggleGeneration(false);
    assistant->ToggleTerminableOrders(true);
    assistant->LoadOrders(OrdersSavedData());
    timed->cooldown = true;
    game::orders::OrdersEnergyTracker tracker;

    // 20 + 15 = 35 is already above the 30 an order needs, yet the cooldown keeps any order from
    // being made. The energy is still counted.
    tracker.TrackSpendedEnergyForTerminableOrder(20);
    tracker.TrackSpendedEnergyForTerminableOrder(15);
    EXPECT_EQ(timed->made, 0);
    EXPECT_FALSE(assistant->TerminableOrder());

    // The total kept before the new order reset the count (36) reaches its 30 at once.
    timed->cooldown = false;
    // The total becomes 36 and making the order sets the count back to 0. The order starts in this
    // same call because 36 is compared with its 30; a fresh reading of 0 would leave it waiting.
    tracker.TrackSpendedEnergyForTerminableOrder(1);
    ASSERT_TRUE(assistant->TerminableOrder());
    EXPECT_EQ(timed->made, 1);
    EXPECT_EQ(assistant->TerminableOrder()->AppearTime, 0);
    EXPECT_EQ(assistant->TerminableOrder()->Items.size(), 1u);
    EXPECT_FALSE(assistant->TerminableOrder()->WasStartedForcely);
    EXPECT_EQ(assistant->Orders().size(), 1u);
    // Off: energy is not counted.
    assistant->ToggleTerminableOrders(false);
    tracker.TrackSpendedEnergyForTerminableOrder(5);
    // Still 0 from the reset when the order was made: the 5 just spent did not reach the
    // generator.
    EXPECT_EQ(timed->energy, 0);
}

TEST_F(OrdersAssistantTest, ASecondAssistantIsDestroyedAndTheFirstStaysShared) {
    platform::LogCapture log;
    auto object = platform::GameObject::Create("Orders2");
    object->AddComponent<OrdersAssistant>();
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "Orders Assistant duplicate destroying!"));
    EXPECT_EQ(OrdersAssistant::SharedInstance(), assistant.Get());
    // The duplicate does not listen to the panel: one completion is handled once.
    assistant->ToggleGeneration(false);
    assistant->LoadOrders(OrdersSavedData());
    auto order = platform::MakeRef<OrderData>(Order({}, {ItemData("CoinsElement", 1, 2)}));
    assistant->TryAddOrder(order);
    // Goes through the panel's event, which a second listening assistant would also receive. Two
    // handlers would pay the coins twice and give two fly-ins.
    panel->OrderCompleted.Invoke(order);
    EXPECT_EQ(FlyIns().size(), 1u);
}

}  // namespace
}  // namespace merge_test
