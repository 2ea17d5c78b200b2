/*
 * Finds a card icon by scanning the list in order, so the first of two entries with equal names
 * wins.
 */
#include "merge_ui/shop/ShopViewConfig.h"

#include "platform/render/Texture.h"

namespace game {

bool ShopViewConfig::TryGetIconByName(const std::string& name, platform::Ref<platform::Sprite>& sprite) const {
    for (const ShopItemCardIconData& entry : icons) {
        if (entry.name != name) continue;
        sprite = entry.icon;
        return true;
    }
    sprite = nullptr;
    return false;
}

}  // namespace game
