/*
 * Registers the shop's systems in a fixed order, initialize before refresh, and adds the teardown
 * system only when the caller asks for it.
 */
#include "activities/shop/ShopFeature.h"

#include "activities/shop/ShopSystems.h"

namespace game {

ShopFeature::ShopFeature(const platform::Ref<Contexts>& contexts, bool withDispose, std::string_view name)
    : SystemsTree(name) {
    Add("InitializeShopSystem", platform::MakeRef<InitializeShopSystem>(contexts));
    Add("RefreshShopSystem", platform::MakeRef<RefreshShopSystem>(contexts));
    if (withDispose) Add("DisposeShopSystem", platform::MakeRef<DisposeShopSystem>(contexts));
}

}  // namespace game
