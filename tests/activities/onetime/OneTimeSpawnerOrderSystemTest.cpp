// The one-time spawner's orders on a merge board: the target order and the spawner switch at the
// board's start, the helper orders from the first grade-2 merge of the target item on, the
// saved choice among a condition's alternatives, and the end of the board on the target.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "activities/onetime/OneTimeSpawnerConfig.h"
#include "activities/onetime/OneTimeSpawnerOrderSystem.h"
#include "board/engine/Project.h"
#include "content/merge/SampleChests.h"
#include "core/contexts/MetaDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/ActivitiesContext.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "merge/contents/SpawnerKinds.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "services/config/RemoteConfigs.h"
#include "services/time/ServerTime.h"
#include "tests/merge/orders/OrdersFixture.h"

namespace {

using game::OneTimeSpawnerAction;
using merge_test::ItemData;
using merge_test::OrderData;
using merge_test::OrdersSavedData;
using merge_test::OrderType;

// Puts a running event "A" on a board without orders. The system is not made here but in Open, so
// a test can first change the record, the timer or the location that the system reads while
// setting up.
class OneTimeOrders : public merge_test::OrdersBoard {
protected:
    void SetUp() override {
        OrdersBoard::SetUp();
        shared = game::Contexts::sharedInstance();
        shared->shared()->ReplaceTrackableConfig(game::TrackableConfig::Default());
        config = platform::MakeRef<game::OneTimeSpawnerConfigData>();
        config->TutorialStep = "OneTimeSpawner1";
        game::OneTimeSpawnerItem item;
        item.ID = "A";
        item.Scene = "Mansion";
        // The index the board's event spawners are switched to; the first test expects it back as
        // ProbabilityIndex 1.
        item.ElementID = 1;
        item.Objects = {{"Stall", 1}};
        item.Target = game::Resource(game::ResourceType::MergeElement, "BerryElement4", 1);
        item.Orders.resize(2);
        // The first condition can be met in two ways, by two BerryElement of grade 2 or two
        // JamElement of grade 1. The second has a single way, so its choice can only be 0.
        item.Orders[0].Conditions = {game::Resource(game::ResourceType::MergeElement, "BerryElement2-JamElement1", 2),
                                     game::Resource(game::ResourceType::MergeElement, "ShellElement1", 1)};
        item.Orders[0].Reward = game::Resource(game::ResourceType::MergeElement, "JamElement2", 1);
        item.Orders[1].Conditions = {game::Resource(game::ResourceType::MergeElement, "ShellElement2", 1)};
        item.Orders[1].Reward = game::Resource(game::ResourceType::MergeElement, "JamElement3", 1);
        config->Items.push_back(item);
        game::RemoteConfigs::SetConfig(game::ConfigType::OneTimeSpawner, config);
        Record().IsStarted = true;
        Record().Current = "A";
        // An hour ahead means the event is still running; with an end in the past the system sets
        // nothing up.
        data->SetTimer(game::CooldownTypes::OneTimeSpawnerCurrent, game::ServerTime::Now().AddHours(1));
        data->ReplaceActiveLocation("Mansion");
        // Starts the board with no saved orders, so the orders the tests find were added by the
        // system.
        assistant->LoadOrders(OrdersSavedData());
    }
    void TearDown() override {
        // The system goes before the board it works on. It is null when a test did not open the
        // board.
        if (system) system->TearDown();
        OrdersBoard::TearDown();
    }

    // Gives the live record, not a copy, so a write here is what the system reads next.
    game::OneTimeSpawnerTrackable& Record() { return *game::TrackableConfig::Saved()->OneTimeSpawner; }
    // The board opens: the system sets up as it does once loading is over.
    void Open() {
        // On a reopening the earlier system is taken down first; otherwise two of them would
        // answer the same merge.
        if (system) system->TearDown();
        system = platform::MakeRef<game::OneTimeSpawnerOrderSystem>(shared);
        system->SetUp();
    }
    std::vector<platform::Ref<OrderData>> OfKind(OrderType kind) {
        std::vector<platform::Ref<OrderData>> found;
        for (const auto& order : assistant->Orders())
            if (order->OrderType == kind) found.push_back(order);
        return found;
    }
    // Collects the tutorial kind and the ordinary kind together in the assistant's order, so
    // back() is the helper order added last.
    std::vector<platform::Ref<OrderData>> Helpers() {
        std::vector<platform::Ref<OrderData>> found;
        for (const auto& order : assistant->Orders())
            if (order->OrderType == OrderType::OneTimeSpawnerEventHelp ||
                order->OrderType == OrderType::OneTimeSpawnerEventHelpTutorial)
                found.push_back(order);
        return found;
    }
    // Reports a merge through the event itself, without moving items: the item placed at 4, 4
    // stands for the result, and grade is the grade of that result.
    void Merged(int grade, std::string_view name = "BerryElement") {
        game::Project::ContentMerged().Invoke(ItemAt(name, 4, 4, grade));
    }
    // Counts the steps instead of looking for one, so that a tutorial given twice would show.
    int TutorialSteps(const std::string& id) {
        int n = 0;
        for (auto* e : shared->metaData()->GetGroup(game::MetaDataMatcher::TutorialStep())->GetEntities())
            if (e->tutorialStep()->id == id) ++n;
        return n;
    }
    // Gives -1 when the context holds no event, so a test can compare one number without checking
    // first.
    int Event() {
        game::ActivitiesContext& activities = *shared->activities();
        return activities.hasOneTimeSpawnerEvent() ? static_cast<int>(activities.oneTimeSpawnerEvent()->type) : -1;
    }

    platform::Ref<game::Contexts> shared;
    platform::Ref<game::OneTimeSpawnerConfigData> config;
    // Null until the first Open.
    platform::Ref<game::OneTimeSpawnerOrderSystem> system;
};

TEST_F(OneTimeOrders, TheBoardGetsTheTargetOrderAndItsSpawnersAreSwitched) {
    game::EventSpawner* before = KindAt<game::EventSpawner>(1, 1, 1, game::samples::EventSpawnerName);
    // Starts from another index than the event's, so the 1 expected below can only come from the
    // switch.
    before->SetProbabilityIndex(0);
    Open();
    const auto targets = OfKind(OrderType::OneTimeSpawnerEvent);
    ASSERT_EQ(targets.size(), 1u);
    // The resource id BerryElement4 with amount 1 becomes the name BerryElement, grade 4, count 1.
    EXPECT_EQ(targets[0]->Items, (std::vector<ItemData>{ItemData("BerryElement", 4, 1)}));
    EXPECT_TRUE(targets[0]->Rewards.empty());
    EXPECT_EQ(before->ProbabilityIndex(), 1);
    EXPECT_TRUE(Helpers().empty());

    // A spawner placed during the event drops from the event's entry too.
    game::EventSpawner* placed = KindAt<game::EventSpawner>(3, 3, 1, game::samples::EventSpawnerName);
    // There is no second Open before this, so the system must also act on spawners that appear
    // after its setup.
    EXPECT_EQ(placed->ProbabilityIndex(), 1);
}

TEST_F(OneTimeOrders, NoRunningEventOrOneMissingFromTheTableSetsNothingUp) {
    // Each round has one reason to set nothing up: "A" is in the table but its time ended an hour
    // ago, while "Gone" still has an hour but no item in the table.
    for (const char* current : {"A", "Gone"}) {
        SCOPED_TRACE(current);
        Record().Current = current;
        if (std::string(current) == "A")
            data->SetTimer(game::CooldownTypes::OneTimeSpawnerCurrent, game::ServerTime::Now().AddHours(-1));
        else
            data->SetTimer(game::CooldownTypes::OneTimeSpawnerCurrent, game::ServerTime::Now().AddHours(1));
        Open();
        // This merge starts the helpers in a running event, so it also shows that nothing is
        // listening here.
        Merged(2);
        EXPECT_TRUE(OfKind(OrderType::OneTimeSpawnerEvent).empty());
        EXPECT_TRUE(Helpers().empty());
        EXPECT_EQ(Record().CurrentOrder, -1);
    }
}

TEST_F(OneTimeOrders, TheFirstGrade2MergeOfTheTargetStartsTheHelpersOnce) {
    Open();
    // The right item with the wrong grade, then the right grade on the wrong item: each misses by
    // one thing.
    Merged(3);
    Merged(2, "JamElement");
    EXPECT_TRUE(Helpers().empty()) << "another grade or another item";
    // The item's name is taken from the target, BerryElement4, but the grade that starts the
    // helpers is 2, not the target's 4.
    Merged(2);
    ASSERT_EQ(Helpers().size(), 1u);
    const platform::Ref<OrderData> first = Helpers()[0];
    EXPECT_EQ(first->OrderType, OrderType::OneTimeSpawnerEventHelpTutorial);
    EXPECT_EQ(first->Rewards, (std::vector<ItemData>{ItemData("JamElement", 2, 1)}));
    // One item for each condition. The first is left unchecked here because it is drawn from two
    // alternatives.
    ASSERT_EQ(first->Items.size(), 2u);
    EXPECT_EQ(first->Items[1], ItemData("ShellElement", 1, 1));
    EXPECT_EQ(Record().CurrentOrder, 0);
    EXPECT_TRUE(Record().IsTutorialCompleted);
    EXPECT_EQ(TutorialSteps("OneTimeSpawner1"), 1);
    // The actions are counted for the same reason as the tutorial steps: a second one would be a
    // fault.
    int actions = 0;
    for (auto* e : data->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
        if (e->action()->type == game::ActionType::OneTimeSpawner) ++actions;
    EXPECT_EQ(actions, 1);

    // The very merge that started the helpers, repeated.
    Merged(2);
    EXPECT_EQ(Helpers().size(), 1u) << "later merges add nothing";

    // The next helper order is an ordinary one; none follows the last.
    first->OnComplete(*first);
    const auto now = Helpers();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now.back()->OrderType, OrderType::OneTimeSpawnerEventHelp);
    EXPECT_EQ(now.back()->Items, (std::vector<ItemData>{ItemData("ShellElement", 2, 1)}));
    now.back()->OnComplete(*now.back());
    // The table has two helper orders, so finishing the second adds no third and the count stays
    // at two.
    EXPECT_EQ(Helpers().size(), 2u);
    EXPECT_EQ(TutorialSteps("OneTimeSpawner1"), 1);
}

TEST_F(OneTimeOrders, AHyphenatedConditionKeepsItsChoiceOverAReopenAndResetsAfterTheOrder) {
    Open();
    Merged(2);
    // One saved choice for each condition of the current order.
    ASSERT_EQ(Record().HelperItems.size(), 2u);
    // A copy, since the orders are loaded anew below and this value must outlast them.
    const ItemData chosen = Helpers()[0]->Items[0];
    // The draw is random, so both alternatives are accepted. Each carries the condition's amount
    // of 2.
    EXPECT_TRUE(chosen == ItemData("BerryElement", 2, 2) || chosen == ItemData("JamElement", 1, 2));
    EXPECT_EQ(Record().HelperItems[1], 0);

    // The board closes and opens again: the same helper order with the same choice.
    for (int reopen = 0; reopen < 5; ++reopen) {
        // Empties the order list, so the helper found after Open was made again from the record.
        // Five rounds are run because a fresh draw between two alternatives could match by luck;
        // with even chances, five matches in a row would come up once in 32.
        assistant->LoadOrders(OrdersSavedData());
        Open();
        const auto helpers = Helpers();
        ASSERT_FALSE(helpers.empty());
        EXPECT_EQ(helpers.back()->Items[0], chosen);
        EXPECT_EQ(helpers.back()->OrderType, OrderType::OneTimeSpawnerEventHelp) << "the tutorial was given";
    }
    Helpers().back()->OnComplete(*Helpers().back());
    EXPECT_EQ(Record().CurrentOrder, 1);
    // The second helper order has one condition, so the list shrinks from two choices to one and
    // the old choice does not carry over.
    EXPECT_EQ(Record().HelperItems, std::vector<int32_t>{0}) << "the next order's own choice";
}

TEST_F(OneTimeOrders, ASavedChoiceBeyondTheAlternativesIsDrawnAgain) {
    // The record of a board left during the first helper order. The first condition has two
    // alternatives, so 0 and 1 are valid choices and 5 is not.
    Record().CurrentOrder = 0;
    Record().IsTutorialCompleted = true;
    Record().HelperItems = {5, 0};
    platform::LogCapture log;
    Open();
    // No merge is reported here: a saved CurrentOrder of 0 is enough to bring the helper back on
    // opening.
    ASSERT_EQ(Helpers().size(), 1u);
    // The new draw must also be written to the record, or the next opening would meet the 5 again.
    EXPECT_GE(Record().HelperItems[0], 0);
    EXPECT_LT(Record().HelperItems[0], 2);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "out of range"));
}

TEST_F(OneTimeOrders, TheTargetDoneFocusesTheDecorationAndMarksTheEventCompletable) {
    Open();
    // at() throws when the order is missing, so the test fails there instead of reading past the
    // end.
    const auto target = OfKind(OrderType::OneTimeSpawnerEvent).at(0);
    target->OnComplete(*target);
    EXPECT_EQ(Event(), static_cast<int>(OneTimeSpawnerAction::CanComplete));
    // Asserted because the next two lines read the focus, which must exist.
    ASSERT_TRUE(shared->metaData()->hasFocus());
    EXPECT_EQ(shared->metaData()->focus()->target, game::FocusTarget::WorldObject);
    // The first object of the item is the one shown to the player.
    EXPECT_EQ(shared->metaData()->focus()->value, "Stall");
}

TEST_F(OneTimeOrders, DecorationsInAnotherLocationWaitForTheSwitchBeforeFocusing) {
    // The item's decorations stand in Mansion, so with Garden active the location has to change
    // before there is anything to focus.
    data->ReplaceActiveLocation("Garden");
    Open();
    const auto target = OfKind(OrderType::OneTimeSpawnerEvent).at(0);
    target->OnComplete(*target);
    EXPECT_EQ(Event(), static_cast<int>(OneTimeSpawnerAction::CanComplete)) << "at once, before the unload ends";
    EXPECT_FALSE(shared->metaData()->hasFocus());
}

TEST_F(OneTimeOrders, AnEventGoneFromTheTableStillClosesTheBoardAndEndsTheEvent) {
    Open();
    const auto target = OfKind(OrderType::OneTimeSpawnerEvent).at(0);
    // Changed after Open, so the target order already exists and its callback has to cope with an
    // id it cannot find.
    Record().Current = "gone";  // the table changed while the board ran
    platform::LogCapture log;
    target->OnComplete(*target);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no longer in the table"));
    EXPECT_EQ(Event(), static_cast<int>(OneTimeSpawnerAction::CanComplete)) << "else the player is stuck on the board";
    // Without the item there is no decoration to name, so the event ends with no focus set.
    EXPECT_FALSE(shared->metaData()->hasFocus());
}

TEST_F(OneTimeOrders, TheTimerEndingOnTheBoardMarksTheEventFailed) {
    Open();
    // Called directly; the fixture's timer still has an hour to run, so the mark comes from this
    // call and not from the clock.
    system->FailedByTimer();
    EXPECT_EQ(Event(), static_cast<int>(OneTimeSpawnerAction::FailedByTimer));
}

}  // namespace
