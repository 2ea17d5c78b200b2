// The shop blocks on the server clock: prices over purchases, the refresh schedules, early
// refreshes, and store deliveries that must credit once, at once, even without a multiplier, and
// count twice.

#include <cstdint>
#include <limits>
#include <string>

#include "activities/shop/ShopBlockFactories.h"
#include "activities/shop/ShopBlocks.h"
#include "activities/offers/IBankOfferBehaviour.h"
#include "core/activities/OfferData.h"
#include "core/data/ResourceData.h"
#include "core/data/ShopSaveData.h"
#include "core/helpers/RemoteConfigSource.h"
#include "tests/activities/shop/ShopFixture.h"
#include "tests/support/StubOfferBehaviour.h"

namespace {

using game::Resource;
using game::ResourceType;
using game::ShopBlockSaveData;
using game::ShopBlockUpdateData;
using game::ShopBlockUpdateType;
using game::ShopItemData;
using platform::DateTime;
using platform::DateTimeKind;

// A UTC moment in March 2026, so the cases need to name only the day and the time.
DateTime At(int day, int hour, int minute, int second = 0) {
    return DateTime(2026, 3, day, hour, minute, second, DateTimeKind::Utc);
}

// An energy block with a seven-hour period and an early refresh for 20 gems. Its four items differ
// in how they are paid: gems, an ad each time, an ad the first time only, and coins. Keep is also
// the one whose purchase count outlives an early refresh.
const char* EnergyShop = R"({"Blocks":[{"Type":4,"UpdateData":{"Type":2,"Hour":7,"UpdateGemCost":20},"Content":[
  {"Id":"E10","Count":5,"Resources":[{"type":16,"value":50,"id":""}],"GemCost":10},
  {"Id":"Ad","Count":5,"Resources":[{"type":16,"value":50,"id":""}],"GemCost":10,"IsAdCost":true},
  {"Id":"First","Count":5,"Resources":[{"type":16,"value":50,"id":""}],"GemCost":10,"IsFirstForAd":true},
  {"Id":"Keep","Count":3,"Resources":[{"type":0,"value":10,"id":""}],"CoinsCost":5,"SavePurchaseCountAfterForceUpdate":true}]}]})";

// Two store packs with the same grant and stocks of 1 and 2, which shows how counting a purchase
// twice affects each stock.
const char* GemShop = R"({"Blocks":[{"Type":5,"Content":[
  {"Id":"Pack","Count":1,"Resources":[{"type":17,"value":100,"id":""}],"InAppId":"gems_100"},
  {"Id":"Pack2","Count":2,"Resources":[{"type":17,"value":100,"id":""}],"InAppId":"gems_2"}]}]})";

using ShopBlocks = shoptest::ShopFixture;

// The item must exist and have a price: a missing id would dereference null, and an item without a
// price fails the expectation.
double Price(const game::AShopBlock& block, const std::string& id) {
    Resource cost;
    EXPECT_TRUE(block.TryGetCost(*block.FindItem(id), cost));
    return cost.value;
}

TEST(ShopItems, ACoinPriceWinsAndAnItemWithoutOneIsFree) {
    struct Case {
        int32_t coins, gems;
        bool priced;
        Resource cost;
    };
    // Coins are looked at first, so 100 coins hide the 5 gems. A negative price counts as none,
    // and the cost then equals an empty resource.
    const Case cases[] = {
        {100, 5, true, Resource(ResourceType::Coin, 100)},
        {0, 5, true, Resource(ResourceType::Gem, 5)},
        {0, 0, false, Resource()},
        {-3, 0, false, Resource()},
    };
    for (const Case& c : cases) {
        ShopItemData item;
        item.CoinsCost = c.coins;
        item.GemCost = c.gems;
        Resource cost;
        EXPECT_EQ(item.TryGetCost(cost), c.priced) << c.coins << " " << c.gems;
        EXPECT_EQ(cost, c.cost);
        EXPECT_EQ(item.IsFree(), !c.priced);
    }
    ShopItemData gems;
    gems.Id = "g";
    gems.Count = 3;
    // Gems followed by coins give the Hard type, while a lone merge element gives Empty and makes
    // the item a merge item.
    gems.Resources = {Resource(ResourceType::Gem, 10), Resource(ResourceType::Coin, 1)};
    EXPECT_EQ(gems.GetProductType(), game::ProductType::Hard);
    EXPECT_FALSE(gems.IsMergeItem());
    EXPECT_EQ(gems.ToString(), "g - 3");
    gems.Resources = {Resource(ResourceType::MergeElement, "BerryElement1", 1)};
    EXPECT_EQ(gems.GetProductType(), game::ProductType::Empty);
    EXPECT_TRUE(gems.IsMergeItem());
}

// The price is the base doubled once per paid purchase: 10, 20, 40. Two purchases of E10 therefore
// cost 30 of the 100 gems and bring 50 energy each.
TEST_F(ShopBlocks, TheEnergyPriceDoublesForPaidPurchasesOnlyAndSaturates) {
    SetShop(EnergyShop);
    game::EnergyShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    const ShopItemData& e10 = *block.FindItem("E10");
    const ShopItemData& ad = *block.FindItem("Ad");
    const ShopItemData& first = *block.FindItem("First");

    EXPECT_EQ(Price(block, "E10"), 10);
    block.TryBuyItem(e10, {});
    EXPECT_EQ(Price(block, "E10"), 20);
    block.TryBuyItem(e10, {});
    EXPECT_EQ(Price(block, "E10"), 40);
    EXPECT_EQ(data.gems()->value, 70);
    EXPECT_EQ(data.energy()->value, 100);

    block.TryBuyItem(ad, {});
    block.TryBuyItem(ad, {});
    EXPECT_EQ(Price(block, "Ad"), 10) << "ad purchases do not raise the price";
    EXPECT_EQ(data.gems()->value, 70);

    // The first purchase of this item costs an ad and later ones cost gems. It still counts as a
    // paid one for the price, so the next costs 20 and not 10, unlike the item that always costs
    // an ad.
    EXPECT_TRUE(block.IsItemAdCost(first));
    block.TryBuyItem(first, {});
    EXPECT_EQ(data.gems()->value, 70) << "the first one is paid by the ad";
    EXPECT_FALSE(block.IsItemAdCost(first));
    EXPECT_EQ(Price(block, "First"), 20) << "the ad purchase is not counted as an ad watch";

    // Doubling 1 thirty times gives 1073741824, which still fits in 32 bits. The thirty-first
    // doubling would pass the maximum by one, so the result stops at the maximum instead of
    // wrapping to a negative price.
    const int32_t max = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(block.GetCostModification(10, 40), max);
    EXPECT_EQ(block.GetCostModification(1, 31), max);
    EXPECT_EQ(block.GetCostModification(1, 30), 1 << 30);
    EXPECT_EQ(block.GetCostModification(10, -2), 10) << "a damaged count does not make it cheaper";
    EXPECT_GT(SaveRequests(game::DataTypes::Resources | game::DataTypes::Merge), 0);
}

TEST_F(ShopBlocks, AnItemWithNoneLeftCannotBeBoughtAndCoinItemsWaitForTheFirstQuest) {
    SetShop(EnergyShop);
    game::EnergyShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    const ShopItemData& keep = *block.FindItem("Keep");
    // The stock is three, so the fourth call must change neither the coins nor the count.
    for (int i = 0; i < 4; ++i) block.TryBuyItem(keep, {});
    EXPECT_EQ(block.GetLostItemCount(keep), 0);
    EXPECT_EQ(data.coins()->value, 1000 - 5 - 10 - 20) << "three sold at doubling prices, the fourth refused";
    Resource cost;
    EXPECT_FALSE(block.CanBuyItem(keep, cost));

    EXPECT_EQ(block.GetAvailableContent().size(), 3u) << "the coin item is hidden";
    // The coin item appears once a quest has succeeded. By then it is sold out and still listed,
    // so this filter does not look at the stock.
    auto quests = platform::MakeRef<game::InMemoryDialogueVariables>();
    quests->SetQuestState("ch1/q1", game::QuestState::Success);
    game::DialogueVariableSource::Set(quests);
    EXPECT_EQ(block.GetAvailableContent().size(), 4u);
    // This counts items, not the purchases left in them: each of the two has a stock of five.
    EXPECT_EQ(block.GetAvailableFreeItemCount(), 2) << "the ad item and the first-for-ad item";
}

TEST_F(ShopBlocks, AnEarlyRefreshSpendsGemsAndKeepsOnlyTheMarkedCounts) {
    SetShop(EnergyShop);
    game::EnergyShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    block.TryBuyItem(*block.FindItem("Keep"), {});
    block.TryBuyItem(*block.FindItem("E10"), {});
    ASSERT_TRUE(block.TryForceUpdate());
    // Ten gems went to E10 and twenty to the refresh. Keep was paid in coins and does not show
    // here.
    EXPECT_EQ(data.gems()->value, 100 - 10 - 20);
    EXPECT_EQ(block.GetPurchasedItemCount(*block.FindItem("Keep")), 1);
    EXPECT_EQ(block.GetPurchasedItemCount(*block.FindItem("E10")), 0);
    EXPECT_EQ(SaveRequests(game::DataTypes::Resources), 1);
    // The flag tells the two kinds of refresh apart: with false, the mark that saved Keep's count
    // a moment ago has no effect.
    block.Update(false);
    EXPECT_EQ(block.GetPurchasedItemCount(*block.FindItem("Keep")), 0) << "a scheduled refresh resets all";

    // One gem short of the price of 20: the refresh is refused and nothing is taken.
    data.ReplaceGems(19);
    EXPECT_FALSE(block.TryForceUpdate());
    EXPECT_EQ(data.gems()->value, 19);
}

TEST(ShopSchedules, SlotsAndDueRefreshesOnTheServerClock) {
    platform::harness::TestRuntime runtime;
    struct Case {
        const char* name;
        ShopBlockUpdateType type;
        int32_t hour, minutes;
        DateTime now;
        bool found;
        DateTime next;
    };
    // Slots of a period are counted from midnight and start again each day, so seven hours gives
    // 07:00, 14:00, 21:00 and then 00:00, not 04:00. A time exactly on a slot yields the following
    // one. A period of zero or less has no slots, even with 90 minutes beside an hour of -1, and
    // the result is then the time passed in.
    const Case cases[] = {
        {"date passed", ShopBlockUpdateType::Date, 10, 30, At(10, 10, 31), true, At(11, 10, 30)},
        {"date ahead", ShopBlockUpdateType::Date, 10, 30, At(10, 9, 0), true, At(10, 10, 30)},
        {"8h morning", ShopBlockUpdateType::Period, 8, 0, At(10, 7, 0), true, At(10, 8, 0)},
        {"8h afternoon", ShopBlockUpdateType::Period, 8, 0, At(10, 15, 0), true, At(10, 16, 0)},
        {"8h late", ShopBlockUpdateType::Period, 8, 0, At(10, 23, 59), true, At(11, 0, 0)},
        {"7h before last slot", ShopBlockUpdateType::Period, 7, 0, At(10, 20, 59), true, At(10, 21, 0)},
        {"7h after last slot", ShopBlockUpdateType::Period, 7, 0, At(10, 21, 0), true, At(11, 0, 0)},
        {"7h midnight", ShopBlockUpdateType::Period, 7, 0, At(11, 0, 0), true, At(11, 7, 0)},
        {"zero period", ShopBlockUpdateType::Period, 0, 0, At(10, 12, 0), false, At(10, 12, 0)},
        {"negative hour", ShopBlockUpdateType::Period, -1, 90, At(10, 12, 0), false, At(10, 12, 0)},
        {"none", ShopBlockUpdateType::None, 8, 0, At(10, 12, 0), false, At(10, 12, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopBlockUpdateData update;
        update.Type = c.type;
        update.Hour = c.hour;
        update.Minutes = c.minutes;
        DateTime next;
        EXPECT_EQ(update.TryGetUpdateDate(c.now, next), c.found);
        EXPECT_EQ(next, c.next);
    }

    // CanUpdate takes the current time first and the last refresh second. A daily refresh is due
    // when today's 10:30 lies between the two: a refresh at 10:29 is outdated by 10:31, one at
    // 10:30:30 is not.
    ShopBlockUpdateData date;
    date.Type = ShopBlockUpdateType::Date;
    date.Hour = 10;
    date.Minutes = 30;
    EXPECT_TRUE(date.CanUpdate(At(10, 10, 31), At(10, 10, 29)));
    EXPECT_FALSE(date.CanUpdate(At(10, 10, 31), At(10, 10, 30, 30)));
    // Today's slot is still ahead at 09:00, so here it is the 24 hours since the last refresh that
    // make it due.
    EXPECT_TRUE(date.CanUpdate(At(10, 9, 0), At(9, 9, 0))) << "a whole day";

    ShopBlockUpdateData period;
    period.Type = ShopBlockUpdateType::Period;
    period.Hour = 8;
    // More than a full period has to pass: eight hours to the second is not enough, one second
    // later is.
    EXPECT_FALSE(period.CanUpdate(At(10, 16, 0), At(10, 8, 0))) << "exactly one period";
    EXPECT_TRUE(period.CanUpdate(At(10, 16, 0, 1), At(10, 8, 0)));
    // A period of zero is never due, however old the last refresh is; otherwise the block would
    // refresh without end.
    period.Hour = 0;
    EXPECT_FALSE(period.CanUpdate(At(10, 16, 0), DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)));
}

TEST_F(ShopBlocks, ASevenHourPeriodRefreshesOnceAtItsLastSlotThenAtMidnight) {
    SetShop(EnergyShop);
    // The start lies three seconds before the 21:00 slot, and the saved refresh is only an hour
    // old, so nothing is due yet.
    Now(At(10, 20, 59, 57));
    ShopBlockSaveData save;
    save.Type = game::ShopBlockType::Energy;
    // The save holds the refresh time as milliseconds since 1970 in UTC.
    save.LastBlockUpdateTimestamp =
        static_cast<int64_t>((At(10, 20, 0) - DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)).TotalMilliseconds());
    save.Content.Add("E10", {});
    game::EnergyShopBlock block;
    block.Initialize(save);
    int refreshes = 0;
    // Subscribing after Initialize leaves out any refresh made during the start, so the count
    // begins at zero.
    auto subscription = block.BlockContentUpdateObservable().Subscribe([&](const platform::Unit&) { ++refreshes; });

    // The server clock also runs on its own while the frames pass.
    const DateTime steps[] = {At(10, 20, 59, 57), At(10, 21, 0), At(10, 21, 0, 1), At(10, 22, 30),
                              At(10, 23, 59, 57), At(11, 0, 0),  At(11, 0, 0, 1),  At(11, 6, 0),
                              At(11, 7, 0),       At(11, 7, 0, 1)};
    // Running totals, one per step. They rise at 21:00, 00:00 and 07:00 and stay put one second
    // after each slot, so no slot fires twice.
    const int expected[] = {0, 1, 1, 1, 1, 2, 2, 2, 3, 3};
    for (size_t i = 0; i < std::size(steps); ++i) {
        Now(steps[i]);
        // Frames for a little over a second give the block time to notice the new hour. From
        // 20:59:57 this reaches only 20:59:58, so the step before a slot cannot slip past it.
        runtime.StepSeconds(1.05);
        EXPECT_EQ(refreshes, expected[i]) << "step " << i;
    }
    // The callback writes to a local counter, so it is detached while that counter still exists.
    subscription->Dispose();
}

// A store purchase counts twice (once when the grant starts, once after it), so an item of stock
// 1 bought once has a purchase count of 2 and -1 left, which does not block; stock 2 is sold out.
TEST_F(ShopBlocks, AStorePurchaseIsCreditedOnceAtOnceSavedInTheSameFrameAndCountedTwice) {
    SetShop(GemShop);
    game::GemShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    EXPECT_EQ(block.GetModificator(), 1) << "no bank offer runs";

    // The store finds the table's item; the block listens on its own copy.
    const ShopItemData* product = nullptr;
    ASSERT_TRUE(game::RemoteConfigSource::Current()->MergeShop()->TryGetShopItemDataByIAP("gems_100", product));
    // Completing the purchase on the table's item has to reach the block, which is how a store
    // delivery finds it. No frame is stepped before the checks that follow.
    product->CompletePurchase();
    EXPECT_EQ(data.gems()->value, 200) << "credited with multiplier 1 although none was written";
    EXPECT_EQ(SaveRequests(game::DataTypes::Resources | game::DataTypes::Merge), 1) << "in the same frame";
    const ShopItemData& pack = *block.FindItem("Pack");
    EXPECT_EQ(block.FindSaveData("Pack")->BuyModificator, 0) << "the saved field is unchanged";
    EXPECT_EQ(block.GetPurchasedItemCount(pack), 2) << "counted twice";
    // A stock of 1 minus a count of 2. Only a remainder of exactly zero refuses a purchase, so the
    // pack can be bought again.
    EXPECT_EQ(block.GetLostItemCount(pack), -1);
    Resource cost;
    EXPECT_TRUE(block.CanBuyItem(pack, cost)) << "a negative number left does not block";

    const ShopItemData& pack2 = *block.FindItem("Pack2");
    // Here 2 minus 2 is exactly zero, so a single store purchase already sells this pack out.
    pack2.CompletePurchase();
    EXPECT_EQ(block.GetLostItemCount(pack2), 0) << "a stock of 2 sells once through the store";
    EXPECT_FALSE(block.CanBuyItem(pack2, cost));
    // Three seconds of frames would bring in any delayed grant: 200 plus the 100 of Pack2 must
    // stay at 300.
    runtime.StepSeconds(3);
    EXPECT_EQ(data.gems()->value, 300) << "nothing lands a second time";

    // A saved count is read as it is, also when it is above the stock.
    ShopBlockSaveData old = block.GetSaveData();
    old.Content.At("Pack").PurchasedCount = 3;
    game::GemShopBlock restored;
    restored.Initialize(old);
    EXPECT_EQ(restored.GetLostItemCount(*restored.FindItem("Pack")), -2);
    EXPECT_EQ(restored.GetPurchasedItemCount(*restored.FindItem("Pack")), 3);
}

TEST_F(ShopBlocks, TheFactoryMakesTheBlockOfEachTypeAndTheSaveCarriesTheRefreshTime) {
    auto factory = game::MakeShopBlockFactory();
    EXPECT_NE(dynamic_cast<game::SaleShopBlock*>(factory->CreateBlock(game::ShopBlockType::Sale).get()), nullptr);
    EXPECT_NE(dynamic_cast<game::EnergyShopBlock*>(factory->CreateBlock(game::ShopBlockType::Energy).get()), nullptr);
    EXPECT_NE(dynamic_cast<game::GemShopBlock*>(factory->CreateBlock(game::ShopBlockType::Gem).get()), nullptr);
    // A number without a block of its own gives an empty block and not null, so a table with such
    // a type still yields an object to call.
    EXPECT_NE(dynamic_cast<game::EmptyShopBlock*>(factory->CreateBlock(static_cast<game::ShopBlockType>(3)).get()),
              nullptr);

    SetShop(EnergyShop);
    // The clock is set before Initialize because a block without a save refreshes at once and
    // stamps that time.
    Now(At(10, 12, 0));
    auto block = factory->CreateBlock(game::ShopBlockType::Energy);
    block->Initialize(ShopBlockSaveData::Empty);
    const ShopBlockSaveData save = block->GetSaveData();
    EXPECT_EQ(save.Type, game::ShopBlockType::Energy);
    EXPECT_EQ(save.LastBlockUpdateTimestamp, 1773144000000) << "refreshed at once: 2026-03-10 12:00 UTC";
    // Each of the four items has a save entry from the start, before anything is bought.
    EXPECT_EQ(save.Content.Count(), 4);
    block->Dispose();
}

// A running bank offer is all the gem block needs of the offers.
struct BankOffer final : testsupport::StubOfferBehaviour, game::IBankOfferBehaviour {
    // The block uses this number as its multiplier, so a grant of 100 gems becomes 200.
    int32_t Coeff() const override { return 2; }
};

// A running bank offer doubles the gem block's grant, credited at once: nothing waits for a fly-in.
TEST_F(ShopBlocks, ARunningBankOfferDoublesTheGemsAddedAtOnce) {
    game::OffersContext& offers = *root.offers();
    offers.Init();
    game::OffersEntity* offer = offers.CreateEntity();
    auto record = platform::MakeRef<game::OfferData>();
    record->ID = "bank";
    record->ClassName = std::string("BankOfferBehaviour");
    offer->AddData(record);
    offer->AddBehaviour(platform::MakeRef<BankOffer>());

    SetShop(R"({"Blocks":[{"Type":5,"Content":[
      {"Id":"Chest","Count":3,"Resources":[{"type":17,"value":100,"id":""}],"CoinsCost":10}]}]})");
    game::GemShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    EXPECT_EQ(block.GetModificator(), 2);
    // From an empty wallet the 200 can come only from the grant, and the price in coins does not
    // touch the gems.
    data.ReplaceGems(0);
    // The card flies coins only: the gems have no target to fly from.
    game::ShopPurchaseTargets targets;
    game::TryAddPurchaseTarget(targets, Resource(ResourceType::Coin, 10), game::ResourceCollectTarget::Empty());
    block.TryBuyItem(*block.FindItem("Chest"), targets);
    EXPECT_EQ(data.gems()->value, 200) << "100 gems times 2, added in the same frame";
    // Buying through the block writes the multiplier into the item's save, while the store path
    // above leaves that field at 0.
    EXPECT_EQ(block.FindSaveData("Chest")->BuyModificator, 2) << "the multiplier is kept with the purchase";
    runtime.StepSeconds(3);
    EXPECT_EQ(data.gems()->value, 200);

    // The same block answers 1 as soon as the behaviour changes, so the multiplier is read from
    // the running offers on each call and not fixed at Initialize.
    offer->ReplaceBehaviour(platform::MakeRef<testsupport::StubOfferBehaviour>());
    EXPECT_EQ(block.GetModificator(), 1) << "a running offer that is no bank offer grants as usual";
    // The block reads the offers, so it goes first and the offers are torn down after it.
    block.Dispose();
    offers.TearDown();
}

// The player quits in the frame the store delivers: the save forced then is all the next start
// has, and it holds the grant once and both counts of the purchase.
TEST_F(ShopBlocks, AStoreGrantSurvivesAQuitInItsDeliveryFrameWithItsCounts) {
    SetShop(GemShop);
    auto block = platform::MakeRef<game::GemShopBlock>();
    block->Initialize(ShopBlockSaveData::Empty);
    // The record is built from data, so the block has to hang on an entity there for its counts to
    // be part of the save.
    data.CreateEntity()->AddShopBlock(block);
    data.set_ShopIsInitialized(true);
    data.ReplaceGems(0);
    const ShopItemData* product = nullptr;
    ASSERT_TRUE(game::RemoteConfigSource::Current()->MergeShop()->TryGetShopItemDataByIAP("gems_100", product));
    product->CompletePurchase();
    ASSERT_EQ(SaveRequests(game::DataTypes::Resources | game::DataTypes::Merge), 1);
    // Taken without stepping a frame after the delivery. If the gems were still on their way, the
    // record would hold the counts but 0 gems.
    const game::ResourceData record = data.CreateResourceData();
    block->Dispose();
    EXPECT_EQ(record.Gems, 100);
    std::string text;
    // The shop saves are one text among the key-value entries. If the entry is absent the text
    // stays empty, and the lookup of the gem block below stops the test.
    for (const auto& entry : record.KeyValue)
        if (entry.key == game::ResourceData::ShopBlockKey) text = entry.value;
    game::ShopSaves saves;
    std::string error;
    ASSERT_TRUE(game::ReadShopSaves(text, saves, error)) << error << "\n" << text;
    ASSERT_TRUE(saves.ContainsKey(game::ShopBlockType::Gem));

    // The next start: the wallet and the block from that record.
    data.ReplaceGems(record.Gems);
    // A new block that knows the purchase only from the save. Restoring a count of 2 must not
    // grant anything, so the gems stay at the 100 from the record.
    game::GemShopBlock restarted;
    restarted.Initialize(saves.At(game::ShopBlockType::Gem));
    const ShopItemData& pack = *restarted.FindItem("Pack");
    EXPECT_EQ(restarted.GetPurchasedItemCount(pack), 2);
    EXPECT_EQ(restarted.GetLostItemCount(pack), -1);
    runtime.StepSeconds(3);
    EXPECT_EQ(data.gems()->value, 100) << "granted once";
    restarted.Dispose();
}

TEST(ShopConfigTable, AnUnreadableTableGivesTheDefaultRecord) {
    platform::harness::TestRuntime runtime;
    game::ShopConfig config;
    EXPECT_TRUE(config.OverrideData(R"({"Blocks":[{"Type":2,"ItemCount":4}]})"));
    ASSERT_EQ(config.shopConfig->Blocks.size(), 1u);
    // The table did not name its store blocks, so the list falls back to the gem block alone.
    EXPECT_EQ(config.shopConfig->_iapBlocks, (std::vector<game::ShopBlockType>{game::ShopBlockType::Gem}));
    EXPECT_TRUE(config.OverrideData(R"({"_iapBlocks":[5,4],"Blocks":[]})"));
    EXPECT_EQ(config.shopConfig->_iapBlocks.size(), 2u) << "the table may name its store blocks";
    // The text breaks off inside an array. The call reports failure and also replaces the record:
    // the two store blocks read just before are gone and the default list is back.
    EXPECT_FALSE(config.OverrideData("{\"Blocks\":[{"));
    EXPECT_TRUE(config.shopConfig->Blocks.empty());
    EXPECT_EQ(config.shopConfig->_iapBlocks, (std::vector<game::ShopBlockType>{game::ShopBlockType::Gem}));
}

}  // namespace
