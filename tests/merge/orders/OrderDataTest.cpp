// Order records: the saved form's exact keys and defaults, equality as list searches use it,
// the generation history's bounds, and reading bad text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/orders/OrderData.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game::orders {
namespace {

// Compares the whole text, so a renamed key, a changed order of keys or an extra field fails here.
// Saved games depend on these names.
TEST(OrderData, WritesEveryKeyInOrderAndNothingUnsaved) {
    OrderData order;
    order.OrderType = OrderType::MergeTerminable;
    order.CalculatedDifficulty = TOrderDifficult::High;
    // This is the largest 64-bit signed value, which must pass through the JSON text digit for
    // digit; going through a double would round it.
    order.AppearTime = OrderData::WaitingAppearTime;
    order.TerminationTime = 638000000000000000;
    order.TutorialStep = "Order2Info";
    order.LiveTimeSeconds = 600;
    order.FreezeTime = 5;
    order.AppearEnergy = 30;
    order.Customer = 3;
    order.Labor = 1.5f;
    order.Items = {ItemData("RepairToolsElement", 7, 1)};
    order.Rewards = {OrdersHelper::CoinsToItemData(25)};
    order.BlockersData = "q>1";
    order.PredefinedIndex = 4;
    order.CanCanceled = true;
    order.WasStartedForcely = true;
    // Info and OnComplete are filled in only to show that neither of them reaches the text.
    order.Info = OrderGenerationInfo{};
    order.OnComplete = [](OrderData&) {};

    const std::string json = platform::JsonUtility::ToJson(order);
    EXPECT_EQ(json,
              "{\"OrderType\":2,\"CalculatedDifficulty\":2,\"AppearTime\":9223372036854775807,"
              "\"TerminationTime\":638000000000000000,\"TutorialStep\":\"Order2Info\",\"LiveTimeSeconds\":600,"
              "\"FreezeTime\":5,\"AppearEnergy\":30,\"Customer\":3,\"Labor\":1.5,"
              "\"Items\":[{\"Name\":\"RepairToolsElement\",\"Layer\":7,\"Count\":1}],"
              "\"Rewards\":[{\"Name\":\"CoinsElement\",\"Layer\":1,\"Count\":25}],\"BlockersData\":\"q>1\","
              "\"PredefinedIndex\":4,\"CanCanceled\":true,\"WasStartedForcely\":true}");

    const auto back = platform::JsonUtility::FromJson<OrderData>(json);
    ASSERT_TRUE(back);
    // The texts are compared because operator== looks at a few fields only and would miss a lost
    // one.
    EXPECT_EQ(platform::JsonUtility::ToJson(*back), json);
    EXPECT_EQ(back->AppearTime, OrderData::WaitingAppearTime);
    EXPECT_EQ(back->CalculatedDifficulty, TOrderDifficult::High);
}

TEST(OrderData, MissingKeysTakeTheDefaults) {
    const auto order = platform::JsonUtility::FromJson<OrderData>("{}");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->OrderType, OrderType::Merge);
    EXPECT_EQ(order->CalculatedDifficulty, TOrderDifficult::Low);
    // The default is -1, so an order without the key is not taken for the predefined order with
    // index 0.
    EXPECT_EQ(order->PredefinedIndex, -1);
    EXPECT_TRUE(order->Items.empty());
    EXPECT_TRUE(order->Rewards.empty());
    EXPECT_FALSE(order->CanCanceled);
}

// Two orders asking the same thing of the same customer are equal even when their times, index or
// labour differ. A search by equality can therefore find an order whose timers have moved on.
TEST(OrderData, EqualityIsCustomerKindItemsAndRewardsOnly) {
    OrderData a;
    a.Customer = 2;
    a.Items = {ItemData("EnergyElement", 1, 2)};
    a.Rewards = {OrdersHelper::CoinsToItemData(5)};
    OrderData sameAsking = a;
    sameAsking.AppearTime = 99;
    sameAsking.PredefinedIndex = 7;
    sameAsking.Labor = 3.f;
    EXPECT_TRUE(a == sameAsking);

    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*change)(OrderData&);
    };
    const Case cases[] = {
        {"customer", [](OrderData& o) { o.Customer = 9; }},
        {"kind", [](OrderData& o) { o.OrderType = OrderType::MergeTerminable; }},
        {"item count", [](OrderData& o) { o.Items[0].Count = 3; }},
        {"item grade", [](OrderData& o) { o.Items[0].Layer = 2; }},
        {"extra reward", [](OrderData& o) { o.Rewards.push_back(OrdersHelper::CoinsToItemData(1)); }},
    };
    for (const auto& c : cases) {
        // Starts from a fresh copy each time, so that one change alone has to break the equality.
        OrderData other = a;
        c.change(other);
        EXPECT_FALSE(a == other) << c.what;
    }
}

// Items that differ only in count share a hash but are not equal. That keeps the rule that equal
// items hash alike, at the price of a collision.
TEST(OrderData, ItemHashLeavesTheCountOutAndIdJoinsNameAndGrade) {
    EXPECT_EQ(ItemData("RepairToolsElement", 7, 1).GetUniqueID(), "RepairToolsElement7");
    EXPECT_EQ(ItemData("A", 1, 1).GetHashCode(), ItemData("A", 1, 5).GetHashCode());
    EXPECT_FALSE(ItemData("A", 1, 1) == ItemData("A", 1, 5));
}

// Nearly every field gets a value of its own, so one that Clone forgot would show up as a
// difference in the text.
TEST(OrderData, CloneCopiesTheRequestAndResetsThePlannerAndFlags) {
    OrderData order;
    order.Customer = 4;
    order.OrderType = OrderType::MergeTerminable;
    order.PredefinedIndex = 2;
    order.AppearTime = 10;
    order.TerminationTime = 20;
    order.TutorialStep = "s";
    order.LiveTimeSeconds = 60;
    order.FreezeTime = 15;
    order.AppearEnergy = 8;
    order.Labor = 2.5f;
    order.BlockersData = "b";
    order.Items = {ItemData("X", 2, 1)};
    order.Rewards = {ItemData("Y", 1, 3)};
    order.CalculatedDifficulty = TOrderDifficult::High;
    order.CanCanceled = true;
    order.WasStartedForcely = true;
    order.Info = OrderGenerationInfo{};

    const OrderData copy = order.Clone();
    // Copy construction keeps everything, so resetting the three fields by hand spells out exactly
    // where Clone differs from a plain copy.
    OrderData expected = order;
    expected.CalculatedDifficulty = TOrderDifficult::Low;
    expected.CanCanceled = false;
    expected.WasStartedForcely = false;
    EXPECT_EQ(platform::JsonUtility::ToJson(copy), platform::JsonUtility::ToJson(expected));
    // Info is not written to JSON, so the comparison above cannot see it and it needs its own
    // check.
    EXPECT_FALSE(copy.Info.has_value());
}

// Eleven old orders and the new one make twelve; with a limit of 10 the two oldest, Old0 and Old1,
// go and Old2 becomes the front.
TEST(GenerationHistory, AddToHistoryKeepsTheNewestAndIgnoresEmptyOrders) {
    GenerationHistory history(0.3f);
    for (int i = 0; i < 11; ++i) history.PreviousOrders.push_back("Old" + std::to_string(i));
    history.AddToHistory({ItemData("RepairToolsElement", 7, 1), ItemData("EnergyElement", 1, 1)}, 10);
    ASSERT_EQ(history.PreviousOrders.size(), 10u);
    EXPECT_EQ(history.PreviousOrders.front(), "Old2");
    // Name and grade are joined for each item and the items by a comma, leaving the count out. The
    // item picker reads its history in this same form.
    EXPECT_EQ(history.PreviousOrders.back(), "RepairToolsElement7,EnergyElement1");

    GenerationHistory empty(0.3f);
    empty.AddToHistory({}, 10);
    // An order without items must not leave an empty string behind, which would use up one of the
    // limited places.
    EXPECT_TRUE(empty.PreviousOrders.empty());
}

// UpdateCurrentOrders replaces the list, so the stale entry goes, and it keeps duplicates: two
// equal orders give A3 twice. AddCurrentOrder appends one more and moves the generation index on.
TEST(GenerationHistory, CurrentOrdersSkipOrdersWithoutItemsAndCountGenerations) {
    GenerationHistory history;
    history.CurrentOrders = {"stale"};
    OrderData asking;
    asking.Items = {ItemData("A", 3, 1)};
    history.UpdateCurrentOrders({asking, OrderData{}, asking});
    EXPECT_EQ(history.CurrentOrders, (std::vector<std::string>{"A3", "A3"}));
    history.AddCurrentOrder(asking);
    EXPECT_EQ(history.CurrentGenIndex, 1);
    EXPECT_EQ(history.CurrentOrders.size(), 3u);
    // Rebuilt before every generation, so never saved.
    EXPECT_EQ(platform::JsonUtility::ToJson(history), "{\"ChanceFor2ItemsOrder\":0,\"PreviousOrders\":[],\"CurrentGenIndex\":1}");
}

// Parts that are absent are written as null rather than left out, and null has to read back as
// absent, not as a default-made history or planner.
TEST(OrdersSavedData, NewGameReadsBackWithoutHistoryOrPlanner) {
    OrdersSavedData fresh(-1, {});
    const std::string json = platform::JsonUtility::ToJson(fresh);
    EXPECT_EQ(json,
              "{\"PredefinedOrderIndex\":-1,\"CompletedPredefinedIndexes\":[],\"Orders\":[],\"History\":null,"
              "\"PlannerSaveData\":null}");
    const auto back = OrdersSavedData::FromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PredefinedOrderIndex, -1);
    EXPECT_TRUE(back->CompletedPredefinedIndexes.empty());
    EXPECT_TRUE(back->Orders.empty());
    EXPECT_FALSE(back->History.has_value());
    EXPECT_FALSE(back->PlannerSaveData.has_value());
}

TEST(OrdersSavedData, HistoryAndPlannerRoundTrip) {
    OrdersSavedData saved(3, {OrderData{}});
    // The list may hold -1 next to real indexes, and it has to survive as it is.
    saved.CompletedPredefinedIndexes = {-1, 0, 1};
    saved.History = GenerationHistory(0.25f);
    saved.History->PreviousOrders = {"A1"};
    saved.History->CurrentGenIndex = 6;
    // The planner part is optional, so it has to be created before its fields can be set.
    saved.PlannerSaveData.emplace();
    saved.PlannerSaveData->CurrentOrderIndex = 2;
    // 0.25 and 0.5 are exact in binary, so the expected text needs no rounding. The difficulty is
    // written as its number, Medium as 1.
    saved.PlannerSaveData->CurrentDifficultList = {OrderDifficult{TOrderDifficult::Medium, 0.5f}};

    const std::string json = platform::JsonUtility::ToJson(saved);
    EXPECT_NE(json.find("\"History\":{\"ChanceFor2ItemsOrder\":0.25,\"PreviousOrders\":[\"A1\"],\"CurrentGenIndex\":6}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"PlannerSaveData\":{\"CurrentOrderIndex\":2,\"CurrentDifficultList\":"
                        "[{\"orderDifficultType\":1,\"difficultValue\":0.5}]}"),
              std::string::npos)
        << json;
    const auto back = OrdersSavedData::FromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(platform::JsonUtility::ToJson(*back), json);
}

// Covers a text that breaks off, valid JSON whose root is a list, and plain words. Each must give
// no value and log an error.
TEST(OrdersSavedData, BadTextIsLoggedAndGivesNone) {
    for (const char* text : {"{\"Orders\":[", "[1,2]", "nonsense"}) {
        // Opened inside the loop, so that every text has to produce its own message.
        platform::LogCapture log;
        EXPECT_FALSE(OrdersSavedData::FromJson(text).has_value()) << text;
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "cannot be read")) << text;
    }
    // Blank text gives no value either; whether anything is logged for it is left open here.
    EXPECT_FALSE(OrdersSavedData::FromJson("  ").has_value());
    // Values of the wrong kind are passed over, the rest is kept.
    const auto odd = OrdersSavedData::FromJson("{\"PredefinedOrderIndex\":5,\"History\":7,\"Orders\":{}}");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->PredefinedOrderIndex, 5);
    EXPECT_FALSE(odd->History.has_value());
    EXPECT_TRUE(odd->Orders.empty());
}

// Numbers past the float range (which would be written as null and read back as 0) are dropped
// as read, so the orders part written from what was read reads back to the same text.
TEST(OrdersSavedData, ANumberPastTheFloatRangeIsDroppedAndTheWrittenPartReadsBackTheSame) {
    // The largest float is about 3.4e38, so 3.5e38 and both values of size 1e39 are too big,
    // though each fits a double.
    const auto read = OrdersSavedData::FromJson(
        R"({"Orders":[{"Labor":-1e39}],"History":{"ChanceFor2ItemsOrder":1e39},)"
        R"("PlannerSaveData":{"CurrentOrderIndex":1,"CurrentDifficultList":[{"orderDifficultType":1,"difficultValue":3.5e38}]}})");
    ASSERT_TRUE(read && read->History && read->PlannerSaveData);
    ASSERT_EQ(read->PlannerSaveData->CurrentDifficultList.size(), 1u);
    EXPECT_EQ(read->PlannerSaveData->CurrentDifficultList[0].difficultValue, 0.0f);
    // Only the number is dropped. The entry stays in the list and keeps its difficulty type, so
    // the planner's index still points at the same place.
    EXPECT_EQ(read->PlannerSaveData->CurrentDifficultList[0].orderDifficultType, TOrderDifficult::Medium);
    const std::string written = platform::JsonUtility::ToJson(*read);
    // The history and the planner are both present, so a null in this text could only come from a
    // number that was not finite.
    EXPECT_EQ(written.find("null"), std::string::npos) << written;
    const auto back = OrdersSavedData::FromJson(written);
    ASSERT_TRUE(back);
    EXPECT_EQ(platform::JsonUtility::ToJson(*back), written);
}

}  // namespace
}  // namespace game::orders
