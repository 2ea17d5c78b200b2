/*
 * Runs the orders assistant against recording doubles, so a test can read back what the assistant
 * told its panel and asked of its generator. SetUp builds on the chest board, points the
 * preferences at a fresh folder, fills the player data and the remote tables, and sets the panel
 * locator before it creates the assistant. A derived fixture may hand the assistant another
 * manager afterwards. The helpers build orders, or read results back from the assistant and from
 * the entities in the player data.
 */
#pragma once

#include <functional>
// A merge board with the sample chests (the rewards spawner among them), the remote tables the
// orders read, a recording orders panel, a generator whose orders the test gives, the orders
// assistant on a scene object of its own, and stored preferences in a folder of the test's own.

#include <filesystem>
#include <string>
#include <vector>

#include "activities/events/EventsHelper.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge_ui/orders/ConditionsTest.h"
#include "merge/orders/IOrdersPanel.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "platform/ecs/Group.h"
#include "platform/prefs/Prefs.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "tests/merge/chests/ChestFixture.h"
#include "tests/support/TestFolder.h"

namespace merge_test {

using game::orders::ItemData;
using game::orders::OrderData;
using game::orders::OrdersAssistant;
using game::orders::OrdersSavedData;
using game::orders::OrderType;

// The lists here just grow: a removed order stays in shown too, so shown is the history of
// additions and not what is on display now.
class FakePanel : public platform::Behaviour, public game::orders::IOrdersPanel {
public:
    // Shares one list with the tutorial, visual and sort calls, so a test can check their relative
    // order. Additions and removals go to lists of their own.
    void SetPanelActive(bool active) override { calls.push_back(active ? "active" : "inactive"); }
    void AddOrder(const platform::Ref<OrderData>& order) override {
        shown.push_back(order);
        // Runs after the order is recorded, so a hook that calls back into the orders already
        // finds it in shown.
        if (onAdd) onAdd(order);
    }
    void RemoveOrder(const platform::Ref<OrderData>& order) override {
        removed.push_back(order);
        if (onRemove) onRemove(order);
    }
    void ChangeOrderForTutorial(const platform::Ref<OrderData>&) override { calls.push_back("tutorial"); }
    void UpdateVisual() override { calls.push_back("visual"); }
    void UpdateSorting() override { calls.push_back("sort"); }
    platform::Vector3 GetAdditionalRewardPosition(const OrderData&) override { return {1, 2, 0}; }
    game::ResourceCollectTarget GetAdditionalRewardTarget(const OrderData&) override {
        game::ResourceCollectTarget target;
        // Differs from the {1, 2, 0} returned above, so mixing up the two positions shows in a
        // test.
        target.Position = {7, 8, 0};
        return target;
    }

    // What a real panel may do when told: call back into the orders.
    std::function<void(const platform::Ref<OrderData>&)> onAdd;
    std::function<void(const platform::Ref<OrderData>&)> onRemove;
    std::vector<std::string> calls;
    std::vector<platform::Ref<OrderData>> shown;
    std::vector<platform::Ref<OrderData>> removed;
};

// Hands out the orders a test queues (or plain ones asking for a shell) and records each request.
class TestGenerator : public game::orders::OrdersGeneratorManager {
public:
    // Both out-parameters are written on each call and the history is left untouched. A count of 0
    // gives an empty list but is still recorded.
    std::vector<OrderData> Generate(int32_t count, game::orders::GenerationHistory&, int32_t& unmet,
                                    bool& isNewChain) override {
        unmet = 0;
        isNewChain = false;
        requests.push_back(count);
        std::vector<OrderData> made;
        for (int32_t i = 0; i < count; ++i) {
            OrderData order;
            order.Items = {ItemData("ShellElement", 1, 1)};
            made.push_back(order);
        }
        return made;
    }
    // No timed orders unless a test brings its own.
    platform::Ref<OrderData> TryGetTerminableOrder() override { return nullptr; }
    std::vector<int32_t> requests;
};

class OrdersBoard : public ChestBoard {
protected:
    // The base comes first because the rest builds on its board. Derived fixtures call this before
    // they replace tables or the manager.
    void SetUp() override {
        ChestBoard::SetUp();
        // The timed orders keep their state there.
        prefsFolder = test_support::FreshTestFolder("merge_orders_prefs");
        platform::PlayerPrefs::Use(prefsFolder.string());
        // Raw pointers into the shared contexts, which own the data; each SetUp fetches them
        // again.
        contexts = game::Contexts::sharedInstance().get();
        data = contexts->playerData();
        data->ReplaceLevel(1);
        data->ReplaceCoins(0);
        // The player's named integers ("OrdersCompleted", "SubscriptionsCount") live here.
        data->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
        // The table holds just level 1, matching the level set above. A test at another level has
        // to bring its own entry.
        levels->levels[1].MaxOrdersCount = 4;
        game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData,
                                       platform::MakeRef<game::MergeOrderGenerationData>());
        panel = platform::GameObject::Create("Panel")->AddComponent<FakePanel>();
        // Captures the fixture and reads the handle at the time of the call, so the panel handed
        // out is the one from the latest SetUp.
        OrdersAssistant::PanelLocator() = [this]() -> game::orders::IOrdersPanel* { return panel.Get(); };
        auto object = platform::GameObject::Create("Orders");
        // Added before the assistant, so it is already on the object when the assistant arrives.
        object->AddComponent<game::orders::ConditionsTest>();
        assistant = object->AddComponent<OrdersAssistant>();
        generator = platform::MakeRef<TestGenerator>();
        assistant->SetOrdersManager(generator);
    }
    void TearDown() override {
        game::RemoteConfigs::Clear();
        ChestBoard::TearDown();
        std::error_code ignored;
        // Deleted last, once the board is down. The error code overload keeps a failed delete from
        // throwing out of the teardown.
        std::filesystem::remove_all(prefsFolder, ignored);
    }

    static OrderData Order(std::vector<ItemData> items, std::vector<ItemData> rewards = {},
                           OrderType type = OrderType::Merge) {
        OrderData order;
        order.OrderType = type;
        order.Items = std::move(items);
        order.Rewards = std::move(rewards);
        return order;
    }
    // Scripted orders asking for berries of grades 1, 2, 3, ...
    void Predefined(int count) {
        // Appends to what is already there. Predefined(3) adds grades 1, 2 and 3; a second call
        // adds grades from 1 again behind them.
        for (int i = 0; i < count; ++i) assistant->_predefinedOrders.push_back(Order({ItemData("BerryElement", i + 1, 1)}));
    }

    // Gives the first order with that index, or null if the assistant holds none.
    platform::Ref<OrderData> OnBoard(int32_t predefinedIndex) {
        for (const auto& order : assistant->Orders())
            if (order->PredefinedIndex == predefinedIndex) return order;
        return nullptr;
    }

    // The pointers are borrowed from the entities and hold only while those keep the component.
    std::vector<game::Data::UI::CollectResourceAnimationComponent*> FlyIns() {
        std::vector<game::Data::UI::CollectResourceAnimationComponent*> out;
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities())
            out.push_back(e->collectResourceAnimation());
        return out;
    }
    // Counts exact matches: the same types value and the same force flag.
    int SaveRequests(game::DataTypes types, bool force) {
        int n = 0;
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->value == types && e->saveData()->force == force) ++n;
        return n;
    }

    std::filesystem::path prefsFolder;
    game::Contexts* contexts = nullptr;
    game::PlayerDataContext* data = nullptr;
    platform::Handle<FakePanel> panel;
    platform::Handle<OrdersAssistant> assistant;
    // Kept here as well as in the assistant, so a test can read the recorded requests.
    platform::Ref<TestGenerator> generator;
};

}  // namespace merge_test
