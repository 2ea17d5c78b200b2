/*
 * Gives the order-generation tests a board on which tables, spawners and random draws are all
 * under the test's control. SetUp publishes a generation table and a player-level table through
 * RemoteConfigs and keeps handles to them, so a test changes the live tables in place. The fake
 * provider answers the item generator from a map the test fills, and takes its collections from
 * the board's merge rule. A delegate on the random stream counts draws and has to be taken off
 * again before the fixture goes away.
 */
#pragma once
// A merge board with the sample rule's chains (berries and jam from the berry spawner, coins from
// the energy spawner), a provider whose permanent spawners the test sets, the order-generation
// and player-level tables, and a draw counter on the seeded stream.

#include <string>
#include <vector>

#include "board/engine/ConsequentRandom.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/orders/IOrdersDataProvider.h"
#include "merge/orders/OrderItemsGenerator.h"
#include "platform/base/Event.h"
#include "platform/log/Log.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "tests/merge/spawners/SpawnerFixture.h"

namespace merge_test {

// Answers both spawner queries from the same map, so a spawner set by a test counts as permanent
// and as present on the field or in storage at once. CreateGenerator ignores the chance and the
// history, and passes this provider by raw pointer, so the provider must outlive the generators it
// makes.
class FakeOrdersProvider : public game::IOrdersDataProvider {
public:
    platform::Dictionary<std::string, game::SpawnerInfo> GetPermanentSpawners() override { return permanent; }
    platform::Dictionary<std::string, game::SpawnerInfo> GetSpawnersFromFieldAndStorage() override {
        return permanent;
    }
    game::CollectionsManager* GetCollectionsManager() override { return collections; }
    std::unique_ptr<game::orders::OrderItemsGenerator> CreateGenerator(float,
                                                                       const game::orders::GenerationHistory&) override {
        return game::orders::OrderItemsGenerator::Create(this);
    }

    platform::Dictionary<std::string, game::SpawnerInfo> permanent;
    // Borrowed from the merge rule and null until the fixture's SetUp fills it.
    game::CollectionsManager* collections = nullptr;
};

class GenerationBoard : public SpawnerBoard {
protected:
    void SetUp() override {
        SpawnerBoard::SetUp();
        contexts = game::Contexts::sharedInstance().get();
        contexts->playerData()->ReplaceLevel(1);
        provider.collections = mergeRule->GetCollectionsManager();
        config = platform::MakeRef<game::MergeOrderGenerationData>();
        // One entry with default values, so tests can write to Entries[0] directly.
        config->Entries.emplace_back();
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData, config);
        levels = platform::MakeRef<game::PlayerLevelsConfigData>();
        // Level 1 is the only row. Tests that move the player to level 2 rely on finding none
        // there.
        levels->levels[1].AvailableSpawners = std::string(game::samples::BerrySpawnerName);
        levels->levels[1].OrderRewardCoeff = 1.f;
        game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
        game::ConsequentRandom::ValueGenerated() += countDraw;
    }
    void TearDown() override {
        // The delegate captures this fixture, so leaving it subscribed would let a later draw
        // write to a destroyed object.
        game::ConsequentRandom::ValueGenerated() -= countDraw;
        game::RemoteConfigs::Clear();
        SpawnerBoard::TearDown();
    }

    // The table's items: id and labour per spawner grade.
    void Items(std::vector<game::MergeOrderItemData> items) {
        config->Items = std::move(items);
        // Clears the table's cached state, so that the new items are read in place of what was
        // prepared from the old list.
        config->IsCached = false;
    }
    // Calling it again for the same name replaces the earlier grade. The template comes from the
    // pool, so the name must be one the pool knows.
    void Permanent(std::string_view name, int grade) {
        provider.permanent.Set(std::string(name),
                               game::SpawnerInfo(std::string(name), grade,
                                                 platform::Handle<game::ASpawner>(pool->GetPrefab<game::ASpawner>(name))));
    }

    game::Contexts* contexts = nullptr;
    FakeOrdersProvider provider;
    platform::Ref<game::MergeOrderGenerationData> config;
    platform::Ref<game::PlayerLevelsConfigData> levels;
    int draws = 0;
    // Kept as a member so that TearDown can remove the very delegate SetUp added.
    platform::Delegate<void(double)> countDraw = [this](double) { ++draws; };
};

}  // namespace merge_test
