// The shop's saved state under "ShopBlock": the stored form read and written back unchanged,
// record equality, and damaged texts refused with an error instead of half a state.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/data/ShopSaveData.h"

namespace {

using game::ShopBlockSaveData;
using game::ShopBlockType;
using game::ShopSaves;

// Checks the reader and writer of shop state against a stored sample and against short inline
// texts. Fixture loads the sample from MORV_SOURCE_DIR, or from the working directory when that is
// unset, and yields an empty string if the file can't be opened, so callers must test for that
// first. Binary mode keeps line endings as stored, which the exact text comparison after a read
// and write depends on.
std::string Fixture(const std::string& name) {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/data/shop/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShopSaveData, TheStoredFormReadsAndWritesBackUnchanged) {
    const std::string text = Fixture("ShopBlock.json");
    ASSERT_FALSE(text.empty());
    ShopSaves saves;
    std::string error;
    ASSERT_TRUE(game::ReadShopSaves(text, saves, error)) << error;
    ASSERT_EQ(saves.Count(), 2);
    const ShopBlockSaveData& sale = saves.At(ShopBlockType::Sale);
    // This value is larger than 32 bits can hold, so a narrower field would lose part of it.
    EXPECT_EQ(sale.LastBlockUpdateTimestamp, 1767225600000);
    ASSERT_EQ(sale.Content.Count(), 2);
    const game::ShopItemSaveData& berry = sale.Content.At("Berry3");
    EXPECT_EQ(berry.PurchasedCount, 2);
    EXPECT_EQ(berry.AdsWatchedCount, 1);
    EXPECT_EQ(berry.BuyModificator, 1);
    EXPECT_TRUE(berry.IsFirstForAdCost);
    ASSERT_EQ(berry.Resources.size(), 1u);
    EXPECT_EQ(berry.Resources[0], game::Resource(game::ResourceType::MergeElement, "BerryElement3", 1));
    EXPECT_EQ(sale.Content.Keys(), (std::vector<std::string>{"Berry3", "Gems50"})) << "saved order kept";
    EXPECT_EQ(game::WriteShopSaves(saves), text);
}

TEST(ShopSaveData, RecordsOfOneTypeAreEqualWhateverTheyHold) {
    ShopBlockSaveData a, b;
    a.Type = b.Type = ShopBlockType::Sale;
    // Only a gets a timestamp and an entry, so equality with b shows that neither field takes part
    // in the comparison. The later mismatch with Empty comes from Type.
    a.LastBlockUpdateTimestamp = 5;
    a.Content.Add("x", {});
    EXPECT_EQ(a, b);
    EXPECT_EQ(ShopBlockSaveData{}, ShopBlockSaveData::Empty);
    EXPECT_FALSE(a == ShopBlockSaveData::Empty);
}

TEST(ShopSaveData, ADamagedTextIsRefusedWithAnErrorAndNoState) {
    // The damage goes from the outside in: no JSON object at all, then faulty outer lists, then
    // faults inside a block, ending with 1e300, which no 64-bit integer can hold.
    const char* texts[] = {
        "",
        "not json",
        "[1,2]",
        R"({"m_Keys":[2],"m_Values":[]})",                                   // fewer values than keys
        R"({"m_Keys":["Sale"],"m_Values":[{"Type":2}]})",                    // a type that is no number
        R"({"m_Keys":[2,2],"m_Values":[{"Type":2},{"Type":2}]})",           // a block twice
        R"({"m_Keys":[2],"m_Values":[{"Type":2,"Content":{"m_Keys":["a"]}}]})",
        R"({"m_Keys":[2],"m_Values":[{"Type":2,"Content":{"m_Keys":["a"],"m_Values":[{"PurchasedCount":"x"}]}}]})",
        R"({"m_Keys":[2],"m_Values":[{"Type":2,"LastBlockUpdateTimestamp":1e300}]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ShopSaves saves;
        // Seeded with one block, so the count of 0 below proves that a failed read also clears
        // what the caller already held.
        saves.Add(ShopBlockType::Gem, {});
        std::string error;
        EXPECT_FALSE(game::ReadShopSaves(text, saves, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(saves.Count(), 0);
    }
    // Empty but well-formed lists are a valid state, unlike the empty text refused above.
    ShopSaves none;
    std::string error;
    EXPECT_TRUE(game::ReadShopSaves(R"({"m_Keys":[],"m_Values":[]})", none, error)) << error;
    EXPECT_EQ(game::WriteShopSaves(none), R"({"m_Keys":[],"m_Values":[]})");
}

}  // namespace
