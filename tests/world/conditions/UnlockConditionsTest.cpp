// Unlock conditions: reading the condition text, asking each kind whether it holds, watching the
// game until a kind becomes true, and the composite that needs every part.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "merge_ui/orders/ConditionsTest.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "tests/merge/orders/OrdersFixture.h"
#include "world/quests/QuestHelper.h"
#include "world/quests/conditions/CompositeCondition.h"
#include "world/quests/conditions/OrderCompleteCondition.h"
#include "world/quests/conditions/PlayerLevelCondition.h"
#include "world/quests/conditions/QuestCompleteCondition.h"

namespace {

namespace Q = game::Meta::Quests;
using DState = platform::dialogue::QuestState;
using merge_test::OrderData;
using merge_test::OrdersSavedData;

// Quest c has succeeded from the start while a and b are still active, so the tests use c for a
// part that already holds and a or b for one that is missing.
constexpr const char* Database = R"json({
  "items": [
    {"id": 1, "fields": {"Name": "a", "State": "active"}},
    {"id": 2, "fields": {"Name": "b", "State": "active"}},
    {"id": 3, "fields": {"Name": "c", "State": "success"}}
  ]
})json";

// Adds a quest database to the orders fixture, which supplies the assistant, the player data and
// the board helpers. One text can then be put to quest, order and level conditions together.
class Conditions : public merge_test::OrdersBoard {
protected:
    void SetUp() override {
        OrdersBoard::SetUp();
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
    }

    static platform::dialogue::QuestLog& Log() { return platform::dialogue::DialogueManager::Instance().questLog(); }

    // A quest entity as the dialogue bridge makes it: with its change marked.
    static game::MetaDataEntity* QuestEntity(const std::string& name) {
        game::MetaDataEntity* quest = game::QuestHelper::CreateQuestEntity(name);
        // The component has to be there before a condition starts watching, so that the later
        // Replace is reported through OnComponentReplaced, the event whose subscribers the tests
        // count.
        quest->AddQuestStateChanged(game::QuestStateChanged::eAdded);
        return quest;
    }

    // The quest reaches the state, and the bridge marks the change on the quest's entity.
    static void Succeed(game::MetaDataEntity* quest) {
        // The log is written before the component is replaced, because the replacement notifies
        // watchers at once and they ask the log again. In the opposite order they would still find
        // the quest active and would not fire.
        Log().SetQuestState(quest->questName()->value, DState::Success);
        quest->ReplaceQuestStateChanged(game::QuestStateChanged::eSuccess);
    }

    // Returns the error texts in the order they were logged. Tests compare the whole list, so an
    // unexpected extra error fails them too.
    std::vector<std::string> Errors(const platform::LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& entry : log.Entries())
            if (entry.type == platform::LogType::Error) out.push_back(entry.text);
        return out;
    }
};

TEST_F(Conditions, EachKindReadsItsOwnPartOfTheText) {
    // All three kinds read the same text. In the second row, blanks around quest names are trimmed
    // and empty entries dropped, giving a and b, while "1,x, 3," gives orders 1 and 3 with x
    // skipped silently. A level that isn't a number becomes 0, and "level:5:9" takes the piece
    // after the first colon. A key with no colon logs an error and leaves the default value.
    struct Case {
        const char* text;
        std::vector<std::string> quests;
        std::vector<int32_t> orders;
        int32_t level;
        std::vector<std::string> errors;
    } cases[] = {
        {"level:5;quest_complete:a, b", {"a", "b"}, {}, 5, {}},
        {"quest_complete: a ,, b ;order_complete:1,x, 3,;level:7", {"a", "b"}, {1, 3}, 7, {}},
        // The first part that holds the key wins, even inside a longer word.
        {"xlevel:3;level:5", {}, {}, 3, {}},
        {"level:high;order_complete:", {}, {}, 0, {}},
        {"level:5:9", {}, {}, 5, {}},
        {"", {}, {}, 0, {}},
        {"quest_complete;level", {}, {}, 0,
         {"Failed to parse QuestCompleteCondition data.\nIndex was outside the bounds of the array.",
          "Failed to parse PlayerLevelCondition data.\nIndex was outside the bounds of the array."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each row keeps errors of earlier rows out. The conditions are then
        // made in the order quest, order, level, which is also the order of the expected errors.
        platform::LogCapture log;
        Q::QuestCompleteCondition quest(c.text);
        Q::OrderCompleteCondition order(c.text);
        Q::PlayerLevelCondition level(c.text);
        EXPECT_EQ(quest.Values(), c.quests);
        EXPECT_EQ(order.Values(), c.orders);
        EXPECT_EQ(level.Level(), c.level);
        EXPECT_EQ(Errors(log), c.errors);
    }
}

TEST_F(Conditions, EachKindAsksTheGameWhetherItHolds) {
    Predefined(2);
    OrdersSavedData saved;
    // Saved indexes count from 0 and the condition text counts from 1: completed index 0 satisfies
    // "order_complete:1", while order 2 is still open.
    saved.CompletedPredefinedIndexes = {0};
    assistant->LoadOrders(saved);
    data->ReplaceLevel(4);
    // A kind with no part in the text asks for nothing and holds. With several values all must
    // hold, so "c,a" fails on the active quest a. A level holds when the player has at least that
    // much: at level 4, "level:4" is true and "level:5" false. A quest the log doesn't know is not
    // complete.
    struct Case {
        const char* text;
        bool quest, order, level;
    } cases[] = {
        {"", true, true, true},
        {"quest_complete:c;order_complete:1;level:4", true, true, true},
        {"quest_complete:c,a;order_complete:1,2;level:5", false, false, false},
        {"quest_complete:unknown", false, true, true},
        // No order part: the order condition read from the same text holds.
        {"level:5;quest_complete:a, b", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Q::QuestCompleteCondition(c.text).IsTrue(), c.quest);
        EXPECT_EQ(Q::OrderCompleteCondition(c.text).IsTrue(), c.order);
        EXPECT_EQ(Q::PlayerLevelCondition(c.text).IsTrue(), c.level);
    }
    data->RemoveLevel();
    EXPECT_TRUE(Q::PlayerLevelCondition("level:0").IsTrue()) << "no level counts as level 0";
    EXPECT_FALSE(Q::PlayerLevelCondition("level:1").IsTrue());
}

TEST_F(Conditions, AWatchedKindCallsBackOnceWhenItBecomesTrueAndStopsWatching) {
    game::MetaDataEntity* a = QuestEntity("a");
    game::MetaDataEntity* b = QuestEntity("b");
    auto quests = std::make_shared<Q::QuestCompleteCondition>("quest_complete:a,b");
    auto level = std::make_shared<Q::PlayerLevelCondition>("level:3");
    int questCalls = 0, levelCalls = 0;
    // Registering doesn't call back here, as neither condition holds yet; both wait for a change
    // on the entities they watch.
    quests->TriggerOnFulfillment([&] { ++questCalls; });
    level->TriggerOnFulfillment([&] { ++levelCalls; });

    // The change on a makes the condition look at its whole list again, and b is still active.
    Succeed(a);
    EXPECT_EQ(questCalls, 0) << "b is still running";
    data->ReplaceLevel(2);
    EXPECT_EQ(levelCalls, 0);

    // Capture starts only now, so the list holds just the messages of the two conditions firing,
    // in the order in which they came true.
    platform::LogCapture log;
    Succeed(b);
    data->ReplaceLevel(3);
    EXPECT_EQ(questCalls, 1);
    EXPECT_EQ(levelCalls, 1);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"Condition fulfilled QuestCompleteCondition",
                                                      "Condition fulfilled PlayerLevelCondition"}));
    // Fired once, then no longer subscribed.
    EXPECT_EQ(a->OnComponentReplaced.Count(), 0);
    EXPECT_EQ(b->OnComponentReplaced.Count(), 0);
    EXPECT_EQ(data->levelEntity()->OnComponentReplaced.Count(), 0);
    // Further changes on the same components, after the counts have dropped to zero, must not
    // reach the callbacks again.
    b->ReplaceQuestStateChanged(game::QuestStateChanged::eNone);
    data->ReplaceLevel(4);
    EXPECT_EQ(questCalls, 1);
    EXPECT_EQ(levelCalls, 1);
}

TEST_F(Conditions, AnOrderConditionWatchesOnlyTheOrdersDataChanges) {
    Predefined(2);
    assistant->LoadOrders(OrdersSavedData());
    Q::OrderCompleteCondition condition("order_complete:1");
    ASSERT_FALSE(condition.IsTrue());
    int calls = 0;
    condition.TriggerOnFulfillment([&] { ++calls; });

    // DataChanged is one event for all saved data and passes the object that changed. A null
    // sender is not the orders assistant, so the condition doesn't react.
    game::Project::DataChanged().Invoke(nullptr);
    EXPECT_EQ(calls, 0);
    // Completing the first order on the board marks predefined index 0 as done, which is order 1
    // in the text, and the callback runs within this call.
    assistant->OrderCompletionHandler(OnBoard(0));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(condition.IsTrue());
    // This time the sender is the one the condition listens for, so only its having let go of the
    // event keeps the count at 1.
    game::Project::DataChanged().Invoke(assistant.Get());
    EXPECT_EQ(calls, 1) << "disposed after firing";
}

TEST_F(Conditions, ACompositeCallsBackOnceWhenItsLastMissingPartBecomesTrue) {
    game::MetaDataEntity* a = QuestEntity("a");
    data->ReplaceLevel(1);
    const char* text = "level:2;quest_complete:c";  // the quest part already holds
    // Both parts get the full text and each picks out its own key. Quest c already holds, so the
    // composite waits for the level alone.
    Q::CompositeCondition composite({std::make_shared<Q::QuestCompleteCondition>(text),
                                     std::make_shared<Q::PlayerLevelCondition>(text)});
    EXPECT_FALSE(composite.IsTrue());
    int calls = 0;
    composite.TrackFulfillment([&] { ++calls; });
    data->ReplaceLevel(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(composite.Conditions().empty()) << "every part disposed after the call";
    data->ReplaceLevel(3);
    EXPECT_EQ(calls, 1);

    // Two missing parts: the first to come true is not enough.
    Q::CompositeCondition both({std::make_shared<Q::QuestCompleteCondition>("quest_complete:a;level:5"),
                                std::make_shared<Q::PlayerLevelCondition>("quest_complete:a;level:5")});
    int bothCalls = 0;
    both.TrackFulfillment([&] { ++bothCalls; });
    // Level 5 satisfies the level part, but a is still active, so nothing is called until the
    // quest succeeds as well.
    data->ReplaceLevel(5);
    EXPECT_EQ(bothCalls, 0);
    Succeed(a);
    EXPECT_EQ(bothCalls, 1);
    EXPECT_EQ(a->OnComponentReplaced.Count(), 0);

    // With no parts there is nothing left to fail, so an empty composite holds.
    Q::CompositeCondition empty({});
    EXPECT_TRUE(empty.IsTrue());
}

TEST_F(Conditions, AScriptedOrderWithBlockersIsAvailableWhileTheyAllHold) {
    game::orders::ConditionsTest* checker = assistant->gameObject()->GetComponent<game::orders::ConditionsTest>().Get();
    ASSERT_NE(checker, nullptr);
    // At level 2 the rows cover a level just met and one just missed. "level:x" reads as level 0
    // and so blocks nothing, while "order_complete:1" blocks because no order has been completed.
    data->ReplaceLevel(2);
    struct Case {
        const char* blockers;
        bool available;
    } cases[] = {
        {"", true},
        {"level:2", true},
        {"level:3", false},
        {"quest_complete:c;level:2", true},
        {"quest_complete:a;level:2", false},
        {"order_complete:1", false},
        {"level:x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blockers);
        OrderData order;
        order.BlockersData = c.blockers;
        EXPECT_EQ(checker->IsOrderAvailable(order), c.available);
    }

    // The assistant offers the scripted order once its blockers hold.
    assistant->_predefinedOrders.push_back(Order({merge_test::ItemData("BerryElement", 1, 1)}));
    assistant->_predefinedOrders.back().BlockersData = "level:3";
    // At level 2 the blocker "level:3" keeps the order off the board, so slot 0 stays empty.
    // Loading the same empty save again at level 3 puts it there.
    assistant->LoadOrders(OrdersSavedData());
    EXPECT_EQ(OnBoard(0), nullptr);
    data->ReplaceLevel(3);
    assistant->LoadOrders(OrdersSavedData());
    EXPECT_NE(OnBoard(0), nullptr);
}

TEST_F(Conditions, TheBenchLogsItsResultAndOnceMoreWhenTheConditionsAreMet) {
    using Kind = game::orders::ConditionsTest::Condition;
    game::orders::ConditionsTest* bench = assistant->gameObject()->GetComponent<game::orders::ConditionsTest>().Get();
    data->ReplaceLevel(1);
    bench->_data = "level:2;quest_complete:c";
    // The list picks which kinds are made from _data; each then reads its own part of that text.
    bench->_conditions = {Kind::QuestComplete, Kind::PlayerLevel};

    platform::LogCapture log;
    // Quest c holds but level 1 is below 2, so the result is false and the bench begins to wait.
    // Level 2 then logs the message, and level 3 must not log it a second time.
    bench->Test();
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Condition Test result: False"));
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Condition met!"), 0);
    data->ReplaceLevel(2);
    data->ReplaceLevel(3);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Condition met!"), 1);

    // Cleared so that the next check can't be met by messages from the first run.
    log.Clear();
    bench->Test();
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Condition Test result: True"));
    EXPECT_EQ(data->levelEntity()->OnComponentReplaced.Count(), 0) << "a true result is not tracked";

    // A bench disposed while it waits leaves nothing subscribed.
    bench->_data = "level:9";
    // The player is at level 3, so "level:9" can't hold and the bench keeps exactly one
    // subscription on the level. The quest kind finds no key in this text and holds. Dispose has
    // to drop both the subscription and the current condition.
    bench->Test();
    EXPECT_EQ(data->levelEntity()->OnComponentReplaced.Count(), 1);
    bench->Dispose();
    EXPECT_EQ(data->levelEntity()->OnComponentReplaced.Count(), 0);
    EXPECT_EQ(bench->Current(), nullptr);
}

}  // namespace
