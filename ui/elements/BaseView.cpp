#include "ui/elements/BaseView.h"

#include "core/helpers/AddressablesHelper.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

void BaseView::SetTitle(const std::string& text, bool localize) {
    if (!titleComponent) return;
    titleComponent->set_text(localize ? LocalizationHelper::GetStringByToken(text) : text);
}

void BaseView::SetData(const std::string& spriteName, const std::string& text, bool localize) {
    SetTitle(text, localize);
    if (spriteName.empty()) return;
    const uint32_t request = ++_spriteRequest;
    platform::Handle<BaseView> self(this);
    AddressablesHelper::LoadSprite(spriteName, [self, request](const platform::Ref<platform::Sprite>& sprite) {
        BaseView* view = self.Get();
        // A later request wins over an earlier one that arrives late; a failed load keeps the sprite.
        if (!view || request != view->_spriteRequest || !sprite || !view->imageComponent) return;
        view->imageComponent->sprite = sprite;
    });
}

void BaseView::SetData(const platform::Ref<platform::Sprite>& sprite, const std::string& text, bool localize) {
    ++_spriteRequest;  // a sprite set now is not overwritten by a load still under way
    if (imageComponent) imageComponent->sprite = sprite;
    SetTitle(text, localize);
}

void BaseView::Show(Action callback) {
    (void)callback;
    OnShowAction();
    if (titleComponent) titleComponent->gameObject()->SetActive(true);
    if (imageComponent) imageComponent->gameObject()->SetActive(true);
}

void BaseView::Hide(Action callback) {
    (void)callback;
    if (titleComponent) titleComponent->gameObject()->SetActive(false);
    if (imageComponent) imageComponent->gameObject()->SetActive(false);
}

}  // namespace game
