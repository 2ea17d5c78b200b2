// The repair of every save taken into use: merge orders beyond the player's limit, a board that
// lost its rewards spawner, and when the repair stays out of the way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/save/AutoFix.h"
#include "merge/save/MergeGameData.h"
#include "board/engine/LevelEditorLink.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/FakeLevelEditor.h"

namespace {

using game::MergeGameData;
using game::SlotContent;
using game::orders::OrderType;

// Every save here is built by WithOrders and WithSlots, repaired in place by the AutoFix
// constructor, and flattened by Customers and Blocks into plain lists to compare. The registry is
// emptied around each test because the tables, the player's level and the contexts outlive a
// single test.
class AutoFixTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        // An empty table is enough: the repair only has to find one set. With a null table it does
        // nothing, as the last test shows, so the other tests would fail without this line.
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData,
                                       platform::MakeRef<game::MergeOrderGenerationData>());
    }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }

    // The new table replaces the whole config and has a row for this one level, so moving the
    // player to another level afterwards leaves the limit without a row.
    static void SetPlayerLevel(int32_t level, int32_t maxOrders) {
        auto table = platform::MakeRef<game::PlayerLevelsConfigData>();
        table->levels[level].MaxOrdersCount = maxOrders;
        game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, table);
        game::Contexts::sharedInstance()->playerData()->ReplaceLevel(level);
    }
    // Orders named by their customer number, of the given kinds in order.
    static MergeGameData WithOrders(const std::vector<OrderType>& kinds) {
        // WithSlots dereferences the Design, so these helpers rely on NewGame providing one even
        // when given null.
        MergeGameData data = MergeGameData::NewGame(nullptr);
        for (size_t i = 0; i < kinds.size(); ++i) {
            game::orders::OrderData order;
            order.OrderType = kinds[i];
            order.Customer = static_cast<int32_t>(i);
            data.OrdersData.Orders.push_back(order);
        }
        // With a spawner on the board the other repair stays quiet, and the error log holds only
        // what the order repair wrote.
        WithSlots(data, {"RewardsSpawner"});
        return data;
    }
    // One slot per entry, holding a block of that name; an empty name leaves the slot empty.
    static void WithSlots(MergeGameData& data, const std::vector<std::string>& blocks) {
        // Slots from an earlier call go first, so a test can replace the board that WithOrders
        // made.
        data.Design->slots.clear();
        for (size_t i = 0; i < blocks.size(); ++i) {
            auto slot =
                platform::MakeRef<game::SlotSettings>(platform::Vector2Int{static_cast<int32_t>(i), 0});
            if (!blocks[i].empty()) {
                auto block = platform::MakeRef<SlotContent>(blocks[i], SlotContent::Type::Block);
                // Layer 2 tells blocks placed by a test from a spawner added by the repair, which
                // comes with layer 1.
                block->Item("layer")->set_Int(2);
                slot->set_Block(block);
            }
            data.Design->slots.push_back(slot);
        }
    }
    // Since each customer number is the order's starting index, the list shows both which orders
    // survived and that they kept their sequence.
    static std::vector<int32_t> Customers(const MergeGameData& data) {
        std::vector<int32_t> out;
        for (const auto& order : data.OrdersData.Orders) out.push_back(order.Customer);
        return out;
    }
    static std::vector<std::string> Blocks(const MergeGameData& data) {
        std::vector<std::string> out;
        for (const auto& slot : data.Design->slots) {
            const auto block = slot->Block();
            out.push_back(block ? block->name + " " + std::to_string(block->Item("layer")->Int()) : "-");
        }
        return out;
    }
};

// Only orders of the Merge kind count towards the limit or are removed, wherever the others stand
// in the list.
TEST_F(AutoFixTest, SurplusMergeOrdersGoFromTheEndAndOtherKindsStay) {
    const OrderType M = OrderType::Merge;
    const OrderType T = OrderType::MergeTerminable;
    struct Case {
        std::string name;
        int32_t maxOrders;  // 0: no player-level table
        std::vector<OrderType> kinds;
        std::vector<int32_t> left;
        std::string message;  // empty: nothing logged
    };
    // In the first case the merge orders are 0, 1, 3, 4, 5 and 6; the limit of four drops 6 and
    // then 5. In the second they are 0, 2 and 3, so 3 goes while the tutorial order behind it
    // stays. The logged numbers count merge orders alone: 6 -> 4, although the list shrinks from
    // seven to five.
    const std::vector<Case> cases = {
        {"six merge and a timed one, the default limit",
         0,
         {M, M, T, M, M, M, M},
         {0, 1, 2, 3, 4},
         "AUTOFIX: Orders exceeded max count and has been removed:6 -> 4"},
        {"the player's level row sets the limit",
         2,
         {M, T, M, M, OrderType::ForcelyAddedForTutorial},
         {0, 1, 2, 4},
         "AUTOFIX: Orders exceeded max count and has been removed:3 -> 2"},
        {"at the limit", 3, {M, M, M, T}, {0, 1, 2, 3}, ""},
        {"only other kinds", 1, {T, T, T}, {0, 1, 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an emptied registry, so the level and table of the case before
        // cannot set its limit.
        SetUp();
        if (c.maxOrders > 0) SetPlayerLevel(7, c.maxOrders);
        MergeGameData data = WithOrders(c.kinds);
        // The capture has to exist before the AutoFix, whose constructor does the repair and the
        // logging.
        platform::LogCapture log;
        game::AutoFix fix(data);
        EXPECT_EQ(Customers(data), c.left);
        EXPECT_EQ(log.Texts(platform::LogType::Error),
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

TEST_F(AutoFixTest, TheOrderLimitFallsBackToFourWithoutTableRowOrLevel) {
    using game::orders::OrdersAssistant;
    EXPECT_EQ(OrdersAssistant::GetMaxOrdersCount(), 4) << "no table";
    SetPlayerLevel(3, 6);
    EXPECT_EQ(OrdersAssistant::GetMaxOrdersCount(), 6);
    // The table still has its row for level 3 only, so level 4 finds none.
    game::Contexts::sharedInstance()->playerData()->ReplaceLevel(4);
    EXPECT_EQ(OrdersAssistant::GetMaxOrdersCount(), 4) << "no row for the level";
    game::Contexts::sharedInstance()->playerData()->RemoveLevel();
    EXPECT_EQ(OrdersAssistant::GetMaxOrdersCount(), 4) << "no level";
}

TEST_F(AutoFixTest, ABoardWithoutRewardsSpawnerGetsOneInItsFirstEmptySlot) {
    struct Case {
        std::string name;
        std::vector<std::string> before, after;
        std::string message;
    };
    // The added spawner takes the first empty slot and leaves the next one empty. In the last case
    // the spawner keeps layer 2 and the empty slot stays empty, which proves nothing was added or
    // replaced.
    const std::vector<Case> cases = {
        {"first empty slot",
         {"BerryElement", "", ""},
         {"BerryElement 2", "RewardsSpawner 1", "-"},
         "AUTOFIX RewardsSpawner data not found!. New spawner was added!"},
        {"no free slot",
         {"BerryElement", "ShellElement"},
         {"BerryElement 2", "ShellElement 2"},
         "AUTOFIX RewardsSpawner data not found!. Failed to add new, no free slot!"},
        {"already there", {"", "RewardsSpawner"}, {"-", "RewardsSpawner 2"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MergeGameData data = MergeGameData::NewGame(nullptr);
        WithSlots(data, c.before);
        platform::LogCapture log;
        game::AutoFix fix(data);
        EXPECT_EQ(Blocks(data), c.after);
        // The whole list of errors is compared, so a second message would fail the case as well as
        // a wrong one.
        EXPECT_EQ(log.Texts(platform::LogType::Error),
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

// Either condition alone switches off both repairs, and silently.
TEST_F(AutoFixTest, NothingIsRepairedInTheLevelEditorOrWithoutTheOrderGenerationTable) {
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "level editor" : "no order generation table");
        SetUp();
        if (editor)
            testkit::SetLevelEditor(true);
        else
            game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData, nullptr);
        // Six merge orders exceed the default limit of four, and the single empty slot set below
        // could take a spawner, so both repairs would have work to do if they ran.
        MergeGameData data = WithOrders(std::vector<OrderType>(6, OrderType::Merge));
        WithSlots(data, {""});
        platform::LogCapture log;
        game::AutoFix fix(data);
        EXPECT_EQ(data.OrdersData.Orders.size(), 6u);
        EXPECT_EQ(Blocks(data), std::vector<std::string>{"-"});
        // Entries of every log type are counted here, not just errors.
        EXPECT_EQ(log.Entries().size(), 0u) << log.Dump();
    }
}

}  // namespace
