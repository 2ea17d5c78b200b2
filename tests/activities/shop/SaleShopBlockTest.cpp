// The sale block's assortment: half from the player's orders, the rest drawn from what the
// unlocked spawners make, priced from the elements table, rebuilt after a restart.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "activities/shop/ShopBlocks.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "merge/config/MergeConfigTables.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "tests/activities/shop/ShopFixture.h"

namespace {

using game::Resource;
using game::ResourceType;
using game::ShopBlockSaveData;
using game::ShopItemData;

// By default the two spawners can make eight of the rows, and the other four can come only from
// the orders, so an item's id alone tells which half it belongs to. SetUp fills the tables first;
// a test then sets its shop and initializes a block last. The config and the data provider share
// elements and game_ with the fixture, so a test can still change rows, products or orders
// afterwards.
class SaleBlock : public shoptest::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        elements = platform::MakeRef<game::MergeElementsConfigData>();
        // Pool rows (gem prices) of two chains, and order-only rows.
        Row("Berry1", 2, 0);
        Row("Berry2", 10, 0);
        Row("Berry3", 11, 0);
        Row("Berry12", 3, 0);
        Row("Nut1", 4, 0);
        Row("Nut2", 5, 0);
        Row("Nut3", 6, 0);
        Row("Nut4", 7, 0);
        Row("Apple1", 0, 50);
        Row("Pear1", 0, 0);
        Row("Fig1", 1, 0);
        Row("Kiwi1", 20, 0);
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeElements, elements);
        auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
        // The blanks around the names are deliberate: the case with twelve items passes only if
        // both spawners are still recognised.
        levels->levels[1].AvailableSpawners = " BerrySpawner , NutSpawner";
        game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
        data.ReplaceLevel(1);
        game_ = platform::MakeRef<shoptest::MergeGame>();
        // A product without a grade number stands for its whole chain, so this one entry covers
        // Berry1, Berry2, Berry3 and Berry12.
        game_->products.Set("BerrySpawner", {"BerryElement"});
        game_->products.Set("NutSpawner", {"NutElement"});
        // Six entries give four usable ids: Kiwi1 is listed twice, and BerrySpawner2 has no row in
        // the elements table. An order may use the long form, as AppleElement1 does for the row
        // Apple1.
        game_->orders = {"AppleElement1", "Pear1", "Fig1", "Kiwi1", "Kiwi1", "BerrySpawner2"};
        data.ReplaceCoreDataProvider(game_);
    }
    void Row(const std::string& id, int32_t gems, int32_t coins) {
        game::MergeElementData row;
        row.N = id;
        row.Y = gems;
        row.Z = coins;
        elements->ElementsData.push_back(row);
    }
    // The content is pasted unchanged between the array brackets, so it must be valid JSON items
    // or empty. An item count of 0 selects the default, which the cases below show to be six.
    void SetSale(int32_t itemCount, const std::string& content = "") {
        SetShop(R"({"Blocks":[{"Type":2,"ItemCount":)" + std::to_string(itemCount) +
                R"(,"EnergyBonus":5,"Content":[)" + content + "]}]}");
    }
    static bool FromOrders(const ShopItemData& item) {
        static const std::set<std::string> ordered = {"Apple1", "Pear1", "Fig1", "Kiwi1"};
        return ordered.count(item.Id) > 0;
    }

    platform::Ref<game::MergeElementsConfigData> elements;
    platform::Ref<shoptest::MergeGame> game_;
};

TEST_F(SaleBlock, HalfTheGeneratedItemsComeFromOrdersAndNoIdTwice) {
    struct Case {
        const char* name;
        int32_t itemCount;
        bool orders;
        size_t total;
        int fromOrders;
    };
    // The order share is the count divided by two and rounded down: 5 gives 2, and 1 gives 0. With
    // 20, ten are wanted from orders but only four exist, and the pool adds its eight, so the sale
    // ends at 12. Without orders the pool fills all six places.
    const Case cases[] = {
        {"default count", 0, true, 6, 3},
        {"five", 5, true, 5, 2},
        {"one", 1, true, 1, 0},
        {"more than the pool", 20, true, 12, 4},
        {"no orders", 0, false, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The orders are not put back afterwards, so the case without orders has to stay last.
        if (!c.orders) game_->orders.clear();
        SetSale(c.itemCount);
        game::SaleShopBlock block;
        block.Initialize(ShopBlockSaveData::Empty);
        const std::vector<ShopItemData>& sale = block.GetContent();
        EXPECT_EQ(sale.size(), c.total);
        EXPECT_EQ(std::count_if(sale.begin(), sale.end(), FromOrders), c.fromOrders);
        // A set drops repeats, so equal sizes prove that no id was offered twice.
        std::set<std::string> ids;
        for (const ShopItemData& item : sale) ids.insert(item.Id);
        EXPECT_EQ(ids.size(), sale.size());
        EXPECT_EQ(block.GetSaveData().Content.Count(), static_cast<int>(sale.size()));
    }
}

TEST_F(SaleBlock, PricesComeFromTheElementsTableWithCheapGemItemsFirstForAd) {
    // Twenty is more than the twelve items on offer, so every row is in the sale whatever the
    // random draw, and the lookups by id below can rely on it.
    SetSale(20);
    game::SaleShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    struct Case {
        const char* id;
        int32_t gems, coins;
        bool firstForAd;
    };
    // Berry2 and Berry3 sit on either side of the limit: 10 gems is still marked, 11 is not.
    // Apple1 and Pear1 have a gem price of 0 and must not pass as cheap gem items.
    const Case cases[] = {
        {"Apple1", 0, 50, false}, {"Pear1", 0, 0, false}, {"Fig1", 1, 0, true},
        {"Berry2", 10, 0, true},  {"Berry3", 11, 0, false}, {"Kiwi1", 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ShopItemData* item = block.FindItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GemCost, c.gems);
        EXPECT_EQ(item->CoinsCost, c.coins);
        EXPECT_EQ(item->IsFirstForAd, c.firstForAd);
        // Generated items get a stock of five, unlike configured ones, which bring their own
        // count.
        EXPECT_EQ(block.GetShopItemCount(*item), 5);
    }
    EXPECT_TRUE(block.FindItem("Pear1")->IsFree());
    ASSERT_EQ(block.FindItem("Apple1")->Resources.size(), 1u);
    // The sale lists the short id, but the resource granted must carry the long element name.
    EXPECT_EQ(block.FindItem("Apple1")->Resources[0], Resource(ResourceType::MergeElement, "AppleElement1", 1));

    Resource bonus;
    ASSERT_TRUE(block.TryGetEnergyBonus(*block.FindItem("Nut1"), bonus));
    EXPECT_EQ(bonus, Resource(ResourceType::Energy, 20)) << "4 gems x 5";
    EXPECT_FALSE(block.TryGetEnergyBonus(*block.FindItem("Apple1"), bonus)) << "a coin price gives none";
}

TEST_F(SaleBlock, AChainProductOffersItsGradesButAGradedProductOnlyItself) {
    game_->products.Set("FigSpawner", {"FigElement1"});
    auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
    levels->levels[1].AvailableSpawners = "BerrySpawner,FigSpawner";
    game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
    SetSale(0);
    game::SaleShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    // Fig12 begins with Fig1 and BlueBerry1 contains Berry1, so matching by prefix or by substring
    // would let a wrong id through. Berry12 has to pass, because a grade may have more than one
    // digit.
    EXPECT_EQ(block.GetAvailableElements({"Berry1", "Berry12", "Fig1", "Fig12", "BlueBerry1"}),
              (std::vector<std::string>{"Berry1", "Berry12", "Fig1"}));
}

TEST_F(SaleBlock, ALevelWithoutARowOffersItemsFromOrdersOnly) {
    // Only level 1 has a row in the levels table, so level 7 finds no spawners and the pool is
    // empty.
    data.ReplaceLevel(7);
    SetSale(0);
    game::SaleShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    EXPECT_TRUE(block.GetAvailableSpawners().empty());
    const std::vector<ShopItemData>& sale = block.GetContent();
    // Half of the default six. The order share does not grow to fill the places the pool leaves
    // empty, although a fourth order item exists.
    EXPECT_EQ(sale.size(), 3u);
    EXPECT_TRUE(std::all_of(sale.begin(), sale.end(), FromOrders));
}

TEST_F(SaleBlock, ARestartRebuildsTheSaleAtTodaysPricesAndKeepsFirstForAdMarks) {
    // Fixed has no row in the elements table, so it has to come back from the shop config and not
    // be dropped like a generated item whose row is gone.
    SetSale(20, R"({"Id":"Fixed","Count":2,"Resources":[{"type":0,"value":10,"id":""}],"GemCost":3})");
    game::SaleShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    ASSERT_NE(block.FindItem("Fixed"), nullptr);
    EXPECT_EQ(block.GetShopItemCount(*block.FindItem("Fixed")), 2) << "the configured count";
    const ShopBlockSaveData save = block.GetSaveData();

    // Both prices cross the limit of 10 gems, in opposite directions: 10 to 15 and 11 to 4. If the
    // marks were worked out again on restore, both would flip.
    for (game::MergeElementData& row : elements->ElementsData) {
        if (row.N == "Berry2") row.Y = 15;
        if (row.N == "Berry3") row.Y = 4;
    }
    elements->ElementsData.erase(std::remove_if(elements->ElementsData.begin(), elements->ElementsData.end(),
                                                [](const game::MergeElementData& row) { return row.N == "Kiwi1"; }),
                                 elements->ElementsData.end());
    game::SaleShopBlock restored;
    restored.Initialize(save);
    ASSERT_NE(restored.FindItem("Berry2"), nullptr);
    EXPECT_EQ(restored.FindItem("Berry2")->GemCost, 15);
    EXPECT_TRUE(restored.FindItem("Berry2")->IsFirstForAd) << "kept from the save";
    EXPECT_FALSE(restored.FindItem("Berry3")->IsFirstForAd) << "not marked when the sale was made";
    EXPECT_EQ(restored.FindItem("Kiwi1"), nullptr) << "no longer in the table";
    EXPECT_NE(restored.FindItem("Fixed"), nullptr);
    // Only Kiwi1 is lost, and no other item is drawn to take its place.
    EXPECT_EQ(restored.GetContent().size(), block.GetContent().size() - 1);
}

// A fresh block with a schedule is due at once: the sale made at start is replaced by the
// refresh's, and that second one is what the player sees and what is saved.
TEST_F(SaleBlock, AFreshScheduledSaleKeepsTheSecondAssortmentOfItsFirstStart) {
    // Keeps the order of the items, so two sales with the same ids in another order count as
    // different.
    const auto ids = [](const std::vector<ShopItemData>& items) {
        std::vector<std::string> out;
        for (const ShopItemData& item : items) out.push_back(item.Id);
        return out;
    };
    // Both shops share this unfinished JSON and differ only in the schedule, so the same seed
    // leads to the same draws in each.
    const std::string sale = R"({"Blocks":[{"Type":2,"ItemCount":4,"UpdateData":{"Type":)";
    SetShop(sale + R"(0}}]})");
    // The generator is shared by all blocks, so it is seeded right before the block draws.
    // Initialize takes the first sale from it and GenerateSale the second.
    game::IEnumarableExtensions::rng() = platform::SubtractiveRandom(5);
    game::SaleShopBlock unscheduled;
    unscheduled.Initialize(ShopBlockSaveData::Empty);
    const std::vector<std::string> first = ids(unscheduled.GetContent());
    const std::vector<std::string> second = ids(unscheduled.GenerateSale());
    ASSERT_NE(first, second) << "the seed must give two different sales";

    SetShop(sale + R"(1,"Hour":10,"Minutes":30}}]})");
    // Starting again from the same seed makes this block repeat both draws, so its content can be
    // compared with the second one.
    game::IEnumarableExtensions::rng() = platform::SubtractiveRandom(5);
    game::SaleShopBlock block;
    block.Initialize(ShopBlockSaveData::Empty);
    EXPECT_EQ(ids(block.GetContent()), second);
    const ShopBlockSaveData save = block.GetSaveData();
    std::vector<std::string> saved;
    for (const auto& entry : save.Content) saved.push_back(entry.Key);
    std::vector<std::string> sorted = second;
    // Both lists are sorted because only the ids matter here, not the order in which the save
    // holds them.
    std::sort(saved.begin(), saved.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(saved, sorted) << "the save holds the second sale";
    block.Dispose();
}

}  // namespace
