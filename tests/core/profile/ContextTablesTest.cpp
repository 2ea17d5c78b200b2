// The component tables of the playerData, world and character contexts, swept whole, and the
// misuse texts that name a component's namespace.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "platform/base/Exception.h"
#include "testkit/ContextTables.h"

using namespace game;

namespace {

using TableCase = testkit::ContextTable;

// Holds the expected shape of three context component tables and checks the live contexts against
// it. Each row sets a hand-written count beside the lookup's own total, names and types, then
// samples some ordinals, the first and last among them: 43 components end at ordinal 42. Adding,
// removing or moving a component therefore means changing its row here too. The tests after the
// sweep use real Contexts to check the error for a repeated set, how unique components are spread
// over entities, and what destroying an entity takes with it.
std::vector<TableCase> Tables() {
    return {
        {"PlayerData", 43, PlayerDataComponentsLookup::TotalComponents, PlayerDataComponentsLookup::componentNames(),
         PlayerDataComponentsLookup::componentTypes(),
         {{0, "ActiveLocation"}, {10, "SoundOptions"}, {11, "ResourceStatistics"}, {23, "LastMetaActivityTime"},
          {34, "SaveData"}, {39, "Statistic"}, {42, "CollectResourceFinishTarget"}}},
        {"World", 20, WorldComponentsLookup::TotalComponents, WorldComponentsLookup::componentNames(),
         WorldComponentsLookup::componentTypes(),
         {{0, "Building"}, {3, "Castle"}, {7, "DecorationMode"}, {10, "ID"}, {13, "MiniGameCooldown"},
          {15, "Points"}, {19, "Pool"}}},
        {"Character", 24, CharacterComponentsLookup::TotalComponents, CharacterComponentsLookup::componentNames(),
         CharacterComponentsLookup::componentTypes(),
         {{0, "Animator"}, {1, "AllReactions"}, {9, "NavigationAction"}, {10, "ClearBlockNavigation"},
          {12, "NavigationBlockPointView"}, {18, "State"}, {22, "Navigation"}, {23, "ReactionStateListener"}}},
    };
}

TEST(ContextTablesTest, EveryTableIsInOrdinalOrderWithUniqueNamesAndTheDocumentedCount) {
    const auto tables = Tables();
    // Stops the test if a row is lost, since the loop below would simply skip that context and
    // still pass.
    ASSERT_EQ(tables.size(), 3u);
    for (const TableCase& c : tables) testkit::ExpectTableSweep(c);
}

TEST(ContextTablesTest, SettingAUniqueComponentTwiceNamesItsFullTypeAndTheContext) {
    // Each text combines five parts: the component, the context, the full type name, the entity
    // accessor with a small first letter, and the Replace method to use instead. For Coins these
    // are Coins, PlayerData, Data.CoinsComponent, coinsEntity and ReplaceCoins. The type name
    // cannot be worked out from the component's name: PoolComponent has no namespace and
    // Data.LastMetaActivityTime has no Component ending, so each is written out in full.
    const std::vector<testkit::UniqueMisuseCase> cases = {
        {"Castle", [](Contexts& c) { c.world()->SetCastle(nullptr); },
         "Could not set Castle!\nWorld already has an entity with Meta.World.Castle.CastleComponent!\n"
         "You should check if the context already has a castleEntity before setting it or use "
         "context.ReplaceCastle()."},
        {"Points", [](Contexts& c) { c.world()->SetPoints(nullptr); },
         "Could not set Points!\nWorld already has an entity with Meta.World.PointsComponent!\n"
         "You should check if the context already has a pointsEntity before setting it or use "
         "context.ReplacePoints()."},
        {"Pool", [](Contexts& c) { c.world()->SetPool(nullptr); },
         "Could not set Pool!\nWorld already has an entity with PoolComponent!\n"
         "You should check if the context already has a poolEntity before setting it or use "
         "context.ReplacePool()."},
        {"Coins", [](Contexts& c) { c.playerData()->SetCoins(5); },
         "Could not set Coins!\nPlayerData already has an entity with Data.CoinsComponent!\n"
         "You should check if the context already has a coinsEntity before setting it or use "
         "context.ReplaceCoins()."},
        {"LastMetaActivityTime", [](Contexts& c) { c.playerData()->SetLastMetaActivityTime({}); },
         "Could not set LastMetaActivityTime!\nPlayerData already has an entity with Data.LastMetaActivityTime!\n"
         "You should check if the context already has a lastMetaActivityTimeEntity before setting it or use "
         "context.ReplaceLastMetaActivityTime()."},
        {"ResourceStatistics", [](Contexts& c) { c.playerData()->SetResourceStatistics(nullptr); },
         "Could not set ResourceStatistics!\nPlayerData already has an entity with "
         "Data.Common.Statistics.ResourceStatisticsComponent!\n"
         "You should check if the context already has a resourceStatisticsEntity before setting it or use "
         "context.ReplaceResourceStatistics()."},
        {"DailyBonusClaimed", [](Contexts& c) { c.playerData()->SetDailyBonusClaimed(true); },
         "Could not set DailyBonusClaimed!\nPlayerData already has an entity with "
         "Data.Activities.DailyBonus.Components.DailyBonusClaimedComponent!\n"
         "You should check if the context already has a dailyBonusClaimedEntity before setting it or use "
         "context.ReplaceDailyBonusClaimed()."},
    };
    // The actions capture nothing and get their Contexts from the helper, so no case depends on
    // another. Several of them set nullptr: a component with a null value still counts as present,
    // and the second set has to fail.
    testkit::ExpectSecondSetMisuse(cases);
}

TEST(ContextTablesTest, UniqueComponentsOfThePlayerProfileEachSitOnTheirOwnEntity) {
    Contexts contexts;
    PlayerDataContext& data = *contexts.playerData();
    // Replace also works when there is nothing to replace yet: this first call creates the entity,
    // and the second one must reuse it.
    data.ReplaceCoins(10);
    PlayerDataEntity* coins = data.coinsEntity();
    data.ReplaceCoins(20);
    EXPECT_EQ(data.coinsEntity(), coins);
    EXPECT_EQ(data.coins()->value, 20);
    data.ReplaceGems(3);
    EXPECT_NE(data.gemsEntity(), coins);
    // One entity for coins and one for gems; the second ReplaceCoins added none.
    EXPECT_EQ(data.count(), 2);
    // Gems did not land on the coins entity, so removing one of the two cannot disturb the other.
    EXPECT_EQ(coins->componentCount(), 1);
}

TEST(ContextTablesTest, DestroyingAFlyInRemovesItsMarkerAndFinishTargetWithIt) {
    Contexts contexts;
    PlayerDataEntity* flyIn = contexts.playerData()->CreateEntity();
    flyIn->AddCollectResourceAnimation(Resource(ResourceType::Coin, "", 5), ResourceInfoChange::Default(),
                                       ResourceCollectTarget::Empty(), nullptr);
    // A marker without data, set through a flag instead of an Add call.
    flyIn->set_isCollectResourceAnimationChangeSize(true);
    flyIn->AddCollectResourceFinishTarget(ResourceCollectTarget::Empty());
    // AnyOf keeps an entity in the group while at least one of the three components is left, so a
    // count of zero after Destroy proves that they are all gone. With AllOf the loss of a single
    // one would already give zero. The group is made after the entity and must pick it up from
    // those that exist.
    auto* group = contexts.playerData()->GetGroup(PlayerDataMatcher::AnyOf(
        {PlayerDataMatcher::CollectResourceAnimation(), PlayerDataMatcher::CollectResourceAnimationChangeSize(),
         PlayerDataMatcher::CollectResourceFinishTarget()}));
    // The entity matches in three ways but is counted once.
    EXPECT_EQ(group->count(), 1);
    // The pointer is not used after this call; the group is asked instead.
    flyIn->Destroy();
    EXPECT_EQ(group->count(), 0);
}

}  // namespace
