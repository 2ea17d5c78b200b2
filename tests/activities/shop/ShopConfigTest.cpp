// The sample shop table as designers write it: every block and item field by its name, the three
// blocks the shop is made of, and schedules the blocks can run.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace {

// Every name here is looked up in each block whatever its Type, so a field that matters to one
// kind of block must still be written out in the others.
const char* const kBlockFields[] = {"Type", "Order", "NameCode", "ItemCount", "UpdateData", "Content",
                                    "CostDelta", "ViewType", "VisualElementCount", "EnergyBonus"};
const char* const kUpdateFields[] = {"Type", "Hour", "Minutes", "UpdateGemCost", "IsHidden"};
const char* const kItemFields[] = {"Id", "Count", "Resources", "CoinsCost", "GemCost", "InAppId", "DeltaCost",
                                   "NameCode", "IconName", "EnergyBonus", "IsAdCost", "IsFirstForAd",
                                   "HideAfterPurchase", "SavePurchaseCountAfterForceUpdate", "CardViewType"};

// The result starts at -1, so a read that writes nothing gives -1, which matches none of the types
// compared below.
int64_t IntOf(const platform::JsonValue& value, const char* key) {
    int64_t out = -1;
    value.Find(key).TryGetInt64(out);
    return out;
}

TEST(SampleShopTable, HoldsASaleAnEnergyAndAGemBlockWithEveryField) {
    const std::string text = platform::File::ReadAllText(std::string(SHOP_TEST_SOURCE_DIR) + "/content/shop/MergeShop.json");
    const platform::JsonDocument doc = platform::JsonDocument::Parse(text);
    const platform::JsonValue blocks = doc.Root().Find("Blocks");
    // A fatal check, because the second block is read by index after the loop.
    ASSERT_EQ(blocks.Size(), 3u);
    std::set<int64_t> types;
    for (size_t b = 0; b < blocks.Size(); ++b) {
        const platform::JsonValue block = blocks.At(b);
        SCOPED_TRACE("block " + std::to_string(b));
        for (const char* field : kBlockFields) EXPECT_TRUE(block.Find(field)) << field;
        for (const char* field : kUpdateFields) EXPECT_TRUE(block.Find("UpdateData").Find(field)) << field;
        const platform::JsonValue content = block.Find("Content");
        // The gem check below reads item 0, so an empty block has to stop the test here.
        ASSERT_GT(content.Size(), 0u);
        std::set<std::string> ids;
        for (size_t i = 0; i < content.Size(); ++i) {
            for (const char* field : kItemFields) EXPECT_TRUE(content.At(i).Find(field)) << field;
            std::string id;
            content.At(i).Find("Id").TryGetString(id);
            // The set is new for each block: two blocks may share an id, while a repeat inside one
            // makes insert return false.
            EXPECT_TRUE(ids.insert(id).second) << "item ids are unique within a block: " << id;
        }
        types.insert(IntOf(block, "Type"));
        const platform::JsonValue update = block.Find("UpdateData");
        if (IntOf(update, "Type") == 2) {
            // A period has to be positive and should divide the day, or the last slot runs short.
            const int64_t minutes = IntOf(update, "Hour") * 60 + IntOf(update, "Minutes");
            // This must come before the modulo, which would divide by zero on a period of 0.
            ASSERT_GT(minutes, 0);
            // Eight hours give 480 minutes and 1440 % 480 is 0; seven hours give 420 and leave
            // 180, which fails.
            EXPECT_EQ(24 * 60 % minutes, 0);
        }
        if (IntOf(block, "Type") == 2) {
            EXPECT_GT(IntOf(block, "ItemCount"), 0) << "the sale block sets its size";
        }
        if (IntOf(block, "Type") == 5) {
            std::string store;
            content.At(0).Find("InAppId").TryGetString(store);
            EXPECT_FALSE(store.empty()) << "the gem block sells through the store";
        }
    }
    // With exactly three blocks, a set of three values also proves that no type occurs twice;
    // their order is free.
    EXPECT_EQ(types, (std::set<int64_t>{2, 4, 5}));
    // Read by position, so here the order of the table does matter.
    EXPECT_EQ(IntOf(blocks.At(1).Find("UpdateData"), "Type"), 2) << "the energy block refreshes by period";
}

}  // namespace
