// Blocks without goods until the shop's real blocks are built: the shop starts, saves and
// disposes over them, and sells nothing.
#include "activities/shop/ShopBlockFactories.h"

#include <vector>

#include "core/data/ShopSaveData.h"

namespace game {

namespace {

class PlaceholderShopBlock final : public AShopBlock {
public:
    explicit PlaceholderShopBlock(ShopBlockType type) : type_(type) {}
    int32_t GetAvailableFreeItemCount() const override { return 0; }
    int32_t Type() const override { return static_cast<int32_t>(type_); }
    void Initialize(const ShopBlockSaveData& save) override { save_ = save; save_.Type = type_; }
    ShopBlockSaveData GetSaveData() const override { return save_; }
    const std::vector<ShopItemData>& GetContent() const override { return items_; }

private:
    ShopBlockType type_;
    ShopBlockSaveData save_;
    std::vector<ShopItemData> items_;
};

class PlaceholderShopBlockFactory final : public ShopBlockFactory {
public:
    platform::Ref<AShopBlock> CreateBlock(ShopBlockType type) override {
        return platform::MakeRef<PlaceholderShopBlock>(type);
    }
};

}  // namespace

platform::Ref<ShopBlockFactory> MakeShopBlockFactory() { return platform::MakeRef<PlaceholderShopBlockFactory>(); }

}  // namespace game
