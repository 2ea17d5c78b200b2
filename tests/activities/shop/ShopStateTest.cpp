// The shop in the player data: made from the table, restored from the "ShopBlock" text, ready
// once the store is, written into saves only when ready, disposed with the manager kept.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceData.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/PluginsContext.h"
#include "core/network/InAppManager.h"
#include "platform/base/Dictionary.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "tests/activities/shop/ShopStateFakes.h"

namespace {

using game::ShopBlockType;
using game::ShopState;
using Store = platform::Dictionary<std::string, std::string>;

class ShopState_ : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;
    platform::Ref<shoptest::FakeConfigs> configs = platform::MakeRef<shoptest::FakeConfigs>();
    platform::Ref<shoptest::RecordingFactory> factory = platform::MakeRef<shoptest::RecordingFactory>();
    std::vector<bool> initSignals;
    int updates = 0;
    std::vector<platform::Ref<platform::IDisposable>> subscriptions;

    void SetUp() override {
        configs->table = shoptest::ThreeBlocks();
        game::RemoteConfigSource::Set(configs);
        Data().set_ShopBlockFactory(factory);
        Data().ReplaceKeyValueData(platform::MakeRef<Store>());
        subscriptions.push_back(Data().InitShopObservable().Subscribe([this](const bool& v) { initSignals.push_back(v); }));
        subscriptions.push_back(Data().ShopUpdateObservable().Subscribe([this](const platform::Unit&) { ++updates; }));
    }
    void TearDown() override {
        for (auto& s : subscriptions) s->Dispose();
        game::RemoteConfigSource::Set(nullptr);
    }

    static game::PlayerDataContext& Data() { return *game::Contexts::sharedInstance()->playerData(); }
    static Store& KeyValues() { return *Data().keyValueData()->value; }
    static platform::services::FakePurchasing& Purchasing() {
        return dynamic_cast<platform::services::FakePurchasing&>(
            platform::services::Service<platform::services::IPurchasing>::Get());
    }
    static int BlockEntities() { return static_cast<int>(Data().GetGroup(game::PlayerDataMatcher::ShopBlock())->count()); }
};

// The whole life of the shop: made from the table (the unknown kind 3 skipped and logged), ready
// once the store answers, not made twice while it waits, and disposed with the manager kept.
TEST_F(ShopState_, MadeFromTheTableReadyWithTheStoreAndDisposed) {
    Data().InitializeShop();
    EXPECT_EQ(Data().GetShopState(), ShopState::StartInitialization);
    EXPECT_TRUE(Data().CanInitializeShop());
    EXPECT_FALSE(Data().ShopIsInitialized());
    ASSERT_EQ(factory->made.size(), 3u) << "the entry of kind 3 makes no block";
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "unknown block type 3"));
    EXPECT_EQ(BlockEntities(), 3);
    EXPECT_EQ(updates, 3) << "each block's replayed update reaches the shop at once";
    for (const auto& block : factory->made) {
        ASSERT_EQ(block->restoredFrom.size(), 1u);
        EXPECT_EQ(block->restoredFrom[0].Type, ShopBlockType::Empty) << "no save: the empty record";
    }
    // The store learns the gem block's products.
    ASSERT_FALSE(Purchasing().calls.empty());
    EXPECT_EQ(Purchasing().calls.front(), "Initialize(gems_pack_1)");

    // Regaining focus before the store answers asks again: no second set.
    Data().InitializeShop();
    EXPECT_EQ(factory->made.size(), 3u);
    EXPECT_EQ(Purchasing().calls.size(), 1u);

    runtime.Step();
    EXPECT_EQ(Data().GetShopState(), ShopState::Initialized);
    EXPECT_EQ(initSignals, std::vector<bool>{true});
    EXPECT_EQ(Data().GetAvailableFreeItemCount(), 3);

    // A redraw of the shop passes through once per block; content renewals too.
    updates = 0;
    Data().RefreshShop();
    factory->made[1]->SignalContentUpdate();
    EXPECT_EQ(updates, 4);

    const auto manager = game::Contexts::sharedInstance()->plugins()->inApp()->value;
    Data().DisposeShop();
    EXPECT_EQ(Data().GetShopState(), ShopState::Empty);
    EXPECT_EQ((initSignals), (std::vector<bool>{true, false}));
    EXPECT_EQ(BlockEntities(), 0);
    EXPECT_EQ(Data().GetAvailableFreeItemCount(), 0);
    for (int32_t type : {0, 2, 4, 5}) {
        game::AShopBlock* block = nullptr;
        EXPECT_FALSE(Data().TryGetShopBlock(type, block)) << type;
    }
    for (const auto& block : factory->made) EXPECT_EQ(block->disposed, 1);
    updates = 0;
    factory->made[0]->SignalBlockUpdate();
    EXPECT_EQ(updates, 0) << "a disposed block no longer reaches the shop";
    EXPECT_EQ(game::Contexts::sharedInstance()->plugins()->inApp()->value, manager) << "the manager stays";

    // The next start makes a new set and is ready at once: the store stays initialised.
    Data().InitializeShop();
    EXPECT_EQ(factory->made.size(), 6u);
    EXPECT_EQ(Data().GetShopState(), ShopState::Initialized);
    EXPECT_EQ(Purchasing().calls.size(), 1u) << "the store is not initialised again";
}

// Without the shop table, or without a factory, the shop stays Empty and makes nothing.
TEST_F(ShopState_, NoTableOrNoFactoryLeavesTheShopEmpty) {
    configs->hasTable = false;
    Data().InitializeShop();
    EXPECT_EQ(Data().GetShopState(), ShopState::Empty);
    EXPECT_TRUE(factory->made.empty());
    EXPECT_FALSE(game::Contexts::sharedInstance()->plugins()->hasInApp());

    configs->hasTable = true;
    Data().set_ShopBlockFactory(nullptr);
    Data().InitializeShop();
    EXPECT_EQ(Data().GetShopState(), ShopState::Empty);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "no block factory"));
}

// A store that never gets ready: the blocks exist, the shop stays StartInitialization, the saves
// keep the last written shop text, and the failure is logged once.
TEST_F(ShopState_, AStoreThatNeverGetsReadyKeepsTheShopWaiting) {
    Purchasing().initializeFailure = platform::services::InitializationFailureReason::PurchasingUnavailable;
    KeyValues()[game::ResourceData::ShopBlockKey] = "previous";
    Data().InitializeShop();
    runtime.StepFrames(3);
    EXPECT_EQ(Data().GetShopState(), ShopState::StartInitialization);
    EXPECT_EQ(BlockEntities(), 3);
    EXPECT_TRUE(initSignals.empty());
    EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, "The store did not initialise"), 1);

    Store keyValues = KeyValues();
    Data().SetShopBlocksData(keyValues);
    EXPECT_EQ(keyValues[game::ResourceData::ShopBlockKey], "previous");
}

// A store answer that comes after the shop was disposed finishes nothing.
TEST_F(ShopState_, AStoreAnswerAfterDisposalIsIgnored) {
    Purchasing().answers.set_Hold(true);
    Data().InitializeShop();
    Data().DisposeShop();
    Purchasing().answers.Release();
    EXPECT_EQ(Data().GetShopState(), ShopState::Empty);
    EXPECT_EQ(initSignals, std::vector<bool>{false});
}

// A "ShopBlock" text that does not parse is logged with the text; every block starts fresh.
TEST_F(ShopState_, AnUnreadableSaveIsLoggedAndEveryBlockStartsFresh) {
    KeyValues()[game::ResourceData::ShopBlockKey] = "{\"m_Keys\": [2], \"m_Val";
    Data().InitializeShop();
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "{\"m_Keys\": [2], \"m_Val"));
    ASSERT_EQ(factory->made.size(), 3u);
    for (const auto& block : factory->made) EXPECT_EQ(block->restoredFrom.at(0).Type, ShopBlockType::Empty);
}

// The saved state of each block comes back to its block at the next start.
TEST_F(ShopState_, EachBlockIsRestoredFromItsSavedRecord) {
    game::ShopSaves saves;
    game::ShopBlockSaveData energy;
    energy.Type = ShopBlockType::Energy;
    energy.LastBlockUpdateTimestamp = 1767225600000;
    game::ShopItemSaveData item;
    item.PurchasedCount = 2;
    item.AdsWatchedCount = 1;
    energy.Content["Energy1"] = item;
    saves[ShopBlockType::Energy] = energy;
    KeyValues()[game::ResourceData::ShopBlockKey] = game::WriteShopSaves(saves);

    Data().InitializeShop();
    ASSERT_EQ(factory->made.size(), 3u);
    EXPECT_EQ(factory->made[0]->restoredFrom.at(0).Type, ShopBlockType::Empty) << "the sale block has no record";
    const game::ShopBlockSaveData& restored = factory->made[1]->restoredFrom.at(0);
    EXPECT_EQ(restored.Type, ShopBlockType::Energy);
    EXPECT_EQ(restored.LastBlockUpdateTimestamp, 1767225600000);
    ASSERT_NE(restored.Content.Find("Energy1"), nullptr);
    EXPECT_EQ(restored.Content.Find("Energy1")->PurchasedCount, 2);
    EXPECT_EQ(restored.Content.Find("Energy1")->AdsWatchedCount, 1);
}

}  // namespace
