/*
 * Shows a resource's icon with an optional text. Initialize hides the text, and SetCounter or
 * SetText brings it back, so they must come after it.
 */
#include "merge_ui/shop/ShopItemResourceView.h"

#include "core/Contexts.h"
#include "core/data/Resource.h"
#include "core/resources/ContextsResources.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"

namespace game {

void ShopItemResourceView::Initialize(const Resource& resource) {
    if (icon) {
        icon->sprite = ContextsResources::ResourceIcon(Contexts::sharedInstance().get(), resource);
    }
    // A view reused for another good would otherwise keep the former count.
    if (countText) countText->gameObject()->SetActive(false);
}

void ShopItemResourceView::SetCounter(float counter, const std::string& postfix) {
    SetText(platform::ToString(counter) + postfix);
}

void ShopItemResourceView::SetText(const std::string& text) {
    // A view without a text label shows the icon alone.
    if (!countText) return;
    countText->gameObject()->SetActive(true);
    countText->SetText(text);
}

void ShopItemResourceView::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(icon);
    remap.Remap(countText);
}

}  // namespace game
