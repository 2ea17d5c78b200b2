/*
 * Finds the shared reference that owns a raw block pointer and returns it weakly.
 */
#include "merge_ui/shop/ShopBlockRef.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ShopBlock.h"

namespace game {

platform::WeakRef<AShopBlock> WeakShopBlock(const AShopBlock* block) {
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!block || !data) return {};
    // Compares addresses without reading the block; the weak reference has to come from the
    // entity's own shared one.
    for (PlayerDataEntity* entity : *data->GetGroup(PlayerDataMatcher::ShopBlock()))
        if (entity->shopBlock()->value.get() == block) return entity->shopBlock()->value;
    return {};
}

}  // namespace game
