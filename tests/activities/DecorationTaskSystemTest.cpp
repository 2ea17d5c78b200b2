// Decoration tasks: a decoration the player could not pay for is an order for its price in coins
// at every board start; buying the state or cancelling the order ends the task; completing the
// order goes back to the world with the camera on the decoration, switching location if needed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "activities/DecorationTaskSystem.h"
#include "activities_common/TrackableConfig.h"
#include "core/contexts/MetaDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "platform/ecs/Group.h"
#include "platform/log/Log.h"
#include "tests/merge/orders/OrdersFixture.h"
#include "ui/loading/Loading.h"

namespace {

using game::ActionType;
using game::DataTypes;
using game::DecorationOrderTrackable;
using game::DecorationTaskSystem;
using game::Resource;
using game::ResourceType;
using merge_test::ItemData;
using merge_test::OrderData;
using merge_test::OrderType;

class DecorationTasks : public merge_test::OrdersBoard {
protected:
    void SetUp() override {
        OrdersBoard::SetUp();
        data->ReplaceActiveLocation("Mansion");
        saved = game::TrackableConfig::Default();
        contexts->shared()->ReplaceTrackableConfig(saved);
    }

    void Store(const std::string& object, Resource price, const std::string& scene = "Mansion") {
        auto task = platform::MakeRef<DecorationOrderTrackable>();
        task->WorldObject = object;
        task->State = 2;
        task->Scene = scene;
        task->Price = price;
        saved->DecorationOrder = task;
    }
    // A board start: the orders it added are those past the mark.
    platform::Ref<DecorationTaskSystem> Start(bool isCore) {
        mark = DecorationOrders().size();
        auto system = platform::MakeRef<DecorationTaskSystem>(game::Contexts::sharedInstance(), isCore);
        system->Initialize();
        return system;
    }
    // The decoration orders handed to the board, cached or shown.
    std::vector<platform::Ref<OrderData>> DecorationOrders() const {
        std::vector<platform::Ref<OrderData>> out;
        for (const auto* list : {&assistant->CachedOrders(), &assistant->Orders()})
            for (const auto& order : *list)
                if (order->OrderType == OrderType::DecorationState) out.push_back(order);
        return out;
    }
    std::vector<platform::Ref<OrderData>> Added() const {
        std::vector<platform::Ref<OrderData>> all = DecorationOrders();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
    }
    void ExpectFocusOn(const std::string& object) {
        game::MetaDataContext& meta = *contexts->metaData();
        ASSERT_TRUE(meta.hasFocus());
        EXPECT_EQ(meta.focus()->target, game::FocusTarget::WorldObject);
        EXPECT_EQ(meta.focus()->value, object);
        ASSERT_TRUE(meta.hasFocusBehaviour());
        EXPECT_EQ(meta.focusBehaviour()->type, game::FocusBehaviourType::FocusOnDecorationQuestBehaviour);
        EXPECT_EQ(meta.focusBehaviour()->delay, 0.f);
    }
    std::vector<game::PlayerDataEntity*> SaveEntities() {
        return data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities();
    }

    platform::Ref<game::TrackableConfig> saved;
    size_t mark = 0;
};

// Only the board adds the order, once per start, for the price cut to whole coins at grade 0 and
// in coins whatever the price's kind; no usable task, no order.
TEST_F(DecorationTasks, TheBoardAsksForThePriceInCoinsAtEveryStart) {
    struct Case {
        const char* name;
        bool isCore;
        std::string object;
        Resource price;
        int expectedCount;         // 0: no order
        platform::LogType logged;  // Log: nothing to report
    };
    const Case cases[] = {
        {"coins", true, "sofa", Resource(ResourceType::Coin, 250), 250, platform::LogType::Log},
        {"fraction cut", true, "sofa", Resource(ResourceType::Coin, 250.9), 250, platform::LogType::Log},
        {"gems asked as coins", true, "sofa", Resource(ResourceType::Gem, 40), 40,
         platform::LogType::Warning},
        {"location side", false, "sofa", Resource(ResourceType::Coin, 250), 0, platform::LogType::Log},
        {"empty object", true, "", Resource(ResourceType::Coin, 250), 0, platform::LogType::Log},
        {"price under a coin", true, "sofa", Resource(ResourceType::Coin, 0.5), 0, platform::LogType::Error},
        {"negative price", true, "sofa", Resource(ResourceType::Coin, -10), 0, platform::LogType::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.object, c.price);
        platform::LogCapture log;
        Start(c.isCore);
        EXPECT_EQ(log.Count(platform::LogType::Warning), c.logged == platform::LogType::Warning ? 1 : 0)
            << log.Dump();
        EXPECT_EQ(log.Count(platform::LogType::Error), c.logged == platform::LogType::Error ? 1 : 0)
            << log.Dump();
        const auto orders = Added();
        if (c.expectedCount == 0) {
            EXPECT_TRUE(orders.empty());
            continue;
        }
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_TRUE(orders[0]->CanCanceled);
        EXPECT_EQ(orders[0]->Items, (std::vector<ItemData>{ItemData("Coin", 0, c.expectedCount)}));
    }

    // No record at all.
    saved->DecorationOrder = nullptr;
    Start(true);
    EXPECT_TRUE(Added().empty());

    // Each board start while the task lasts adds it again: the board does not keep it.
    Store("sofa", Resource(ResourceType::Coin, 250));
    Start(true);
    ASSERT_EQ(Added().size(), 1u);
    Start(true);
    EXPECT_EQ(Added().size(), 1u);
}

// In either scene, buying the task's decoration state ends it and saves the events; another
// object's purchase, or another action naming the object, does not.
TEST_F(DecorationTasks, BuyingTheStateAnywhereEndsTheTask) {
    for (bool isCore : {false, true}) {
        SCOPED_TRACE(isCore ? "board" : "location");
        Store("sofa", Resource(ResourceType::Coin, 250));
        auto system = Start(isCore);
        for (auto* e : SaveEntities()) e->Destroy();

        data->CreateAction(ActionType::BuyDecorationState, 1, "2", "lamp");
        data->CreateAction(ActionType::ChangeDecoration, 1, "2", "sofa");
        system->Execute();
        ASSERT_NE(saved->DecorationOrder, nullptr);
        EXPECT_EQ(saved->DecorationOrder->WorldObject, "sofa");
        EXPECT_EQ(SaveRequests(DataTypes::Events, false), 0);

        data->CreateAction(ActionType::BuyDecorationState, 1, "2", "sofa");
        system->Execute();
        EXPECT_EQ(saved->DecorationOrder, nullptr);
        EXPECT_EQ(SaveRequests(DataTypes::Events, false), 1);
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::Action())->GetEntities()) e->Destroy();
    }
}

TEST_F(DecorationTasks, CancellingTheOrderEndsTheTaskAndSavesTheEvents) {
    Store("sofa", Resource(ResourceType::Coin, 250));
    Start(true);
    auto orders = Added();
    ASSERT_EQ(orders.size(), 1u);
    orders[0]->OnCancel(*orders[0]);
    EXPECT_EQ(saved->DecorationOrder, nullptr);
    EXPECT_EQ(SaveRequests(DataTypes::Events, false), 1);
}

class DecorationTaskReturn : public DecorationTasks {
protected:
    void SetUp() override {
        DecorationTasks::SetUp();
        loading = contexts->shared()->SetLoading(nullptr);
        loading->set_isActive(true);
        game::Loading::set_IsLoadingViewShown(true);
    }
    void CompleteOrder() {
        Start(true);
        auto orders = Added();
        ASSERT_EQ(orders.size(), 1u);
        orders[0]->OnComplete(*orders[0]);
    }
    game::SharedEntity* loading = nullptr;
};

// Back in this location at once with the camera on the decoration; the task stays until bought.
TEST_F(DecorationTaskReturn, CompletingForThisLocationFocusesTheDecoration) {
    Store("sofa", Resource(ResourceType::Coin, 250));
    const size_t before = game::Loading::UnloadedScenes().size();
    CompleteOrder();
    ExpectFocusOn("sofa");
    ASSERT_EQ(game::Loading::UnloadedScenes().size(), before + 1);
    EXPECT_EQ(game::Loading::UnloadedScenes().back(), "Merge");
    EXPECT_FALSE(game::Loading::IsLoadingViewShown());
    EXPECT_TRUE(SaveEntities().empty()) << "no save, no reload";
    EXPECT_EQ(data->activeLocation()->value, "Mansion");
    ASSERT_NE(saved->DecorationOrder, nullptr);
    EXPECT_EQ(saved->DecorationOrder->WorldObject, "sofa");
}

// Another location: saved first, then switched and reloaded, and focused once it has loaded.
TEST_F(DecorationTaskReturn, CompletingForAnotherLocationSwitchesAndFocusesAfterTheLoad) {
    Store("fountain", Resource(ResourceType::Coin, 250), "Garden");
    data->LockSave(nullptr);
    CompleteOrder();
    EXPECT_EQ(game::Loading::UnloadedScenes().back(), "Merge");
    EXPECT_TRUE(game::Loading::IsLoadingViewShown()) << "the view stays over the reload";
    EXPECT_FALSE(data->hasSaveDataLock());
    std::vector<game::PlayerDataEntity*> requests = SaveEntities();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(static_cast<int>(requests[0]->saveData()->value), 30);
    EXPECT_TRUE(requests[0]->saveData()->force);
    EXPECT_EQ(data->activeLocation()->value, "Mansion") << "not before the forced save is written";
    EXPECT_FALSE(contexts->metaData()->hasFocus());

    platform::Delegate<void()> written = requests[0]->saveData()->onComplete;
    requests[0]->Destroy();
    written();
    EXPECT_FALSE(loading->isActive());
    EXPECT_EQ(data->activeLocation()->value, "Garden");
    auto reloads = contexts->metaData()->GetGroup(game::MetaDataMatcher::MetaReload())->GetEntities();
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_TRUE(reloads[0]->metaReload()->DarkLoading);
    EXPECT_EQ(SaveRequests(DataTypes::Resources, false), 1);
    EXPECT_FALSE(contexts->metaData()->hasFocus()) << "the focus waits for the location";

    game::Loading::NotifySceneLoaded("Garden");
    ExpectFocusOn("fountain");
    contexts->metaData()->ReplaceFocus(game::FocusTarget::None, "");
    game::Loading::NotifySceneLoaded("Garden");
    EXPECT_EQ(contexts->metaData()->focus()->target, game::FocusTarget::None) << "the handler ran once";
    ASSERT_NE(saved->DecorationOrder, nullptr) << "kept until the state is bought";
}

}  // namespace
