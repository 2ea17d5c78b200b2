/*
 * Creates the shop block that matches a block type, as a new object on each call, behind the
 * ShopBlockFactory interface.
 */
#include "activities/shop/ShopBlockFactories.h"

#include "activities/shop/ShopBlocks.h"

namespace game {

namespace {

class Factory final : public ShopBlockFactory {
public:
    platform::Ref<AShopBlock> CreateBlock(ShopBlockType type) override {
        switch (type) {
            case ShopBlockType::Sale: return platform::MakeRef<SaleShopBlock>();
            case ShopBlockType::Energy: return platform::MakeRef<EnergyShopBlock>();
            case ShopBlockType::Gem: return platform::MakeRef<GemShopBlock>();
            case ShopBlockType::Empty: break;
        }
        // Empty and any value outside the enum end here, so the caller gets a block without goods
        // of its own instead of null.
        return platform::MakeRef<EmptyShopBlock>();
    }
};

}  // namespace

platform::Ref<ShopBlockFactory> MakeShopBlockFactory() { return platform::MakeRef<Factory>(); }

}  // namespace game
