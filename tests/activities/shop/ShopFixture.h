/*
 * Gives each shop test the same start: noon UTC on 10 March 2026, 1000 coins, 100 gems and no
 * energy. A test then passes its table to SetShop as JSON and moves the clock with Now. The table
 * is registered through static calls, so TearDown clears it before the next test. MergeGame is
 * separate: the fixture does not install it, and it answers from the two containers a test fills.
 */
#pragma once
// A shop table, the server clock and the player's wallet for the blocks under test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ShopBlock.h"
#include "core/helpers/LocationsHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/time/DateTime.h"
#include "merge/config/MergeConfigs.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/ShopConfig.h"
#include "tests/support/StubCoreDataProvider.h"
#include "testkit/SaveRequests.h"

namespace shoptest {

// Orders and spawner products of a merge game; nothing else is asked.
class MergeGame final : public testsupport::StubCoreDataProvider {
public:
    std::vector<std::string> orders;
    // Spawner name -> product names.
    platform::Dictionary<std::string, std::vector<std::string>> products;

    // Each product maps to the list {1}, whatever the second argument. An unknown spawner gives an
    // empty dictionary.
    platform::Dictionary<std::string, std::vector<int32_t>> GetSpawnerProducts(const std::string& spawner,
                                                                              int32_t) override {
        platform::Dictionary<std::string, std::vector<int32_t>> out;
        if (const auto* names = products.Find(spawner))
            for (const std::string& name : *names) out.Set(name, {1});
        return out;
    }
    std::vector<std::string> GetOrdersItems() override { return orders; }
};

class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::InstallMergeConfigSource();
        data.ReplaceCoins(1000);
        data.ReplaceGems(100);
        data.ReplaceEnergy(0);
        Now(platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
    }
    // The dialogue source is reset too, so one set by a test does not last into the next.
    void TearDown() override {
        game::RemoteConfigs::Clear();
        game::DialogueVariableSource::Set(nullptr);
    }

    // The assertion leaves only this function: on a table that does not load, nothing is
    // registered and the test body still runs on.
    void SetShop(const std::string& json) {
        auto config = platform::MakeRef<game::ShopConfig>();
        ASSERT_TRUE(config->OverrideData(json)) << json;
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeShop, config->Config());
    }
    void Now(platform::DateTime time) { root.network()->ReplaceServerTime(time); }
    int SaveRequests(game::DataTypes types) { return testkit::SaveRequests(data, types); }

    // Declaration order matters: runtime is built before the contexts are asked for, and data is
    // taken from root.
    platform::harness::TestRuntime runtime;
    game::Contexts& root = *game::Contexts::sharedInstance();
    game::PlayerDataContext& data = *root.playerData();
};

}  // namespace shoptest
