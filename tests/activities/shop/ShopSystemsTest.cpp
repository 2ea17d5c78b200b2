// The shop's systems as the scene loops run them: made once the server time and the shop table
// are both known, not made twice, kept over a board scene, redrawn on coin and gem changes.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "activities/shop/ShopFeature.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/harness/TestRuntime.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/time/DateTime.h"
#include "tests/activities/shop/ShopStateFakes.h"

namespace {

using game::ShopState;

class ShopSystems : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;
    platform::Ref<shoptest::FakeConfigs> configs = platform::MakeRef<shoptest::FakeConfigs>();
    platform::Ref<shoptest::RecordingFactory> factory = platform::MakeRef<shoptest::RecordingFactory>();
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();

    void SetUp() override {
        configs->table = shoptest::ThreeBlocks();
        game::RemoteConfigSource::Set(configs);
        Data().set_ShopBlockFactory(factory);
    }
    void TearDown() override { game::RemoteConfigSource::Set(nullptr); }

    game::PlayerDataContext& Data() { return *contexts->playerData(); }
    void ServerTimeArrives() {
        contexts->network()->ReplaceServerTime(platform::DateTime(2026, 3, 2, 10, 0, 0, platform::DateTimeKind::Utc));
    }
    std::vector<game::PlayerDataEntity*> Blocks() {
        std::vector<game::PlayerDataEntity*> out;
        for (auto* e : *Data().GetGroup(game::PlayerDataMatcher::ShopBlock())) out.push_back(e);
        return out;
    }
};

// Without the server time the loop's start makes nothing; its first arrival does. A second
// arrival, or regaining focus while the store is pending, makes no second set.
TEST_F(ShopSystems, TheFirstServerTimeMakesTheShopOnce) {
    dynamic_cast<platform::services::FakePurchasing&>(platform::services::Service<platform::services::IPurchasing>::Get())
        .answers.set_Hold(true);
    game::ShopFeature location(contexts, true, "Shop feature");
    location.Initialize();
    location.Execute();
    EXPECT_EQ(Data().GetShopState(), ShopState::Empty);

    ServerTimeArrives();
    location.Execute();
    EXPECT_EQ(Data().GetShopState(), ShopState::StartInitialization);
    EXPECT_EQ(factory->made.size(), 3u);

    ServerTimeArrives();  // a later fetch (after regaining focus)
    location.Execute();
    Data().InitializeShop();
    EXPECT_EQ(factory->made.size(), 3u);
    EXPECT_EQ(Blocks().size(), 3u);
}

// The table arriving after the first server time waits for the next loop start to build the
// shop feature: the board scene's start finds both.
TEST_F(ShopSystems, ALateTableWaitsForTheNextLoopStart) {
    configs->hasTable = false;
    game::ShopFeature location(contexts, true, "Shop feature");
    location.Initialize();
    ServerTimeArrives();
    location.Execute();
    EXPECT_EQ(Data().GetShopState(), ShopState::Empty);

    configs->hasTable = true;
    location.Execute();
    EXPECT_EQ(Data().GetShopState(), ShopState::Empty) << "no new trigger in this loop";

    game::ShopFeature board(contexts, false, "Shop feature");
    board.Initialize();
    EXPECT_NE(Data().GetShopState(), ShopState::Empty);
    EXPECT_EQ(factory->made.size(), 3u);
}

// A board scene loaded over the location and unloaded leaves the same blocks; tearing the
// location down disposes them, and the next location makes them again.
TEST_F(ShopSystems, ABoardSceneKeepsTheLocationsShop) {
    ServerTimeArrives();
    auto location = std::make_unique<game::ShopFeature>(contexts, true, "Shop feature");
    location->Initialize();
    runtime.Step();
    ASSERT_EQ(Data().GetShopState(), ShopState::Initialized);
    const auto before = Blocks();

    {
        game::ShopFeature board(contexts, false, "Shop feature");
        board.Initialize();
        board.Execute();
        board.TearDown();
    }
    EXPECT_EQ(Blocks(), before);
    EXPECT_EQ(factory->made.size(), 3u);
    for (const auto& block : factory->made) EXPECT_EQ(block->disposed, 0);
    EXPECT_EQ(Data().GetShopState(), ShopState::Initialized);

    location->TearDown();
    EXPECT_EQ(Data().GetShopState(), ShopState::Empty);
    EXPECT_TRUE(Blocks().empty());

    game::ShopFeature next(contexts, true, "Shop feature");
    next.Initialize();
    EXPECT_EQ(factory->made.size(), 6u);
}

// Coins or gems changing redraws each block once; without a shop it does nothing.
TEST_F(ShopSystems, CoinAndGemChangesRedrawEveryBlockOnce) {
    game::ShopFeature location(contexts, true, "Shop feature");
    location.Initialize();
    Data().ReplaceCoins(10);
    location.Execute();  // no shop yet: nothing to redraw
    EXPECT_TRUE(factory->made.empty());

    ServerTimeArrives();
    location.Execute();
    int updates = 0;
    auto subscription = Data().ShopUpdateObservable().Subscribe([&](const platform::Unit&) { ++updates; });
    Data().ReplaceCoins(20);
    Data().ReplaceGems(5);
    location.Execute();
    EXPECT_EQ(updates, 3) << "one redraw per block for both changes of the frame";
    subscription->Dispose();
}

}  // namespace
