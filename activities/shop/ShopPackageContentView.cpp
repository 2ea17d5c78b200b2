/*
 * Writes a product's icon and amount into whichever of its two widgets is set.
 */
#include "activities/shop/ShopPackageContentView.h"

#include <string>
#include <utility>

#include "platform/ui/Graphics.h"

namespace game {

void ShopPackageContentView::SetContentInfo(platform::Ref<platform::Sprite> sprite, int64_t amount) {
    if (_image) _image->sprite = std::move(sprite);
    SetCount(amount);
}

// Also called alone by ShopItem::SetOffer, which changes the amount and leaves the icon.
void ShopPackageContentView::SetCount(int64_t amount) {
    if (_amount) _amount->SetText("x" + std::to_string(amount));
}

void ShopPackageContentView::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_amount);
    remap.Remap(_image);
}

}  // namespace game
