/*
 * Shows the lock, price popup and selection look of one decoration slot, and passes clicks on with
 * the slot's index. The owner binds the two click actions, sets the lock first and then the price
 * or the level text, because the popup calls act only while the view is locked. Unlocking with
 * animation keeps the view locked until the fade completes, and the fade is held in a field so
 * that a refill or the view's end can stop it.
 */
#include "world_ui/decorations/DecorationView.h"

#include <string>

#include "core/Contexts.h"
#include "core/resources/ContextsResources.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world/reactions/BasePopup.h"

namespace game {

// A designer field added to the class must be added here too, or copies silently get its default
// value.
DecorationView::DecorationView(const DecorationView& o)
    : BaseView(o),
      viewIndex(o.viewIndex),
      lockImage(o.lockImage),
      defaultSprite(o.defaultSprite),
      selectedSprite(o.selectedSprite),
      popup(o.popup),
      _resourceIcon(o._resourceIcon),
      popupPrice(o.popupPrice),
      popupBuyButton(o.popupBuyButton),
      button(o.button),
      enabledFontPreset(o.enabledFontPreset),
      disabledFontPreset(o.disabledFontPreset) {}

void DecorationView::OnAwakeAction() {
    BaseView::OnAwakeAction();
    const platform::Handle<DecorationView> self(this);
    if (button)
        button->onClick.AddListener([self] {
            DecorationView* view = self.Get();
            if (!view) return;
            SharedAudioCalls::PlayAudioClip(TAudio::click);
            // The action is read from the view at click time, so a binding made after this
            // listener was added still takes effect.
            view->OnClickAction(view->viewIndex);
        });
    if (popupBuyButton)
        popupBuyButton->onClick.AddListener([self] {
            DecorationView* view = self.Get();
            if (!view) return;
            SharedAudioCalls::PlayAudioClip(TAudio::click);
            view->OnBuyClickAction(view->viewIndex);
        });
}

void DecorationView::OnDestroyAction() {
    // A fade left running would keep working on the lock image of a view that is being destroyed.
    if (_unlockFade && _unlockFade->IsActive()) _unlockFade->Kill();
    _unlockFade = nullptr;
    BaseView::OnDestroyAction();
}

void DecorationView::UpdateLock(bool locked) {
    // A view filled again during its unlock fade must not be unlocked by the fade's end.
    if (locked && _unlockFade && _unlockFade->IsActive()) {
        // Say a refill comes when the lock has faded to alpha 0.4: the fade is stopped before its
        // completion can unlock the view, and alpha goes back to 1 so the lock is fully visible
        // again.
        _unlockFade->Kill();
        _unlockFade = nullptr;
        if (lockImage) {
            platform::Color color = lockImage->color;
            color.a = 1.0f;
            lockImage->color = color;
        }
    }
    _locked = locked;
    if (lockImage) lockImage->gameObject()->SetActive(locked);
}

void DecorationView::SetPopupFont(const platform::Ref<platform::Material>& material) {
    if (popup && popup->text) popup->text->fontSharedMaterial = material;
    if (popupPrice) popupPrice->fontSharedMaterial = material;
}

// Puts the needed level where the price normally stands, so the resource icon is hidden. The
// stored price, type and disabled flag are left alone, so GetPrice does not describe a view in
// this state.
void DecorationView::LevelUnreached(int32_t levelForOpen) {
    if (popup) popup->SetText(DISABLED_SOULS_KEY);
    SetPopupFont(disabledFontPreset);
    if (popupPrice) popupPrice->set_text(std::to_string(levelForOpen));
    if (popupBuyButton) popupBuyButton->set_interactable(false);
    if (_resourceIcon) _resourceIcon->gameObject()->SetActive(false);
}

// Affects only the popup's font and buy button; the view's own button still reacts, so a disabled
// state can be previewed.
void DecorationView::SetDisabledState(bool disabled) {
    _isDisabled = disabled;
    SetPopupFont(disabled ? disabledFontPreset : enabledFontPreset);
    if (popupBuyButton) popupBuyButton->set_interactable(!disabled);
}

// Turns the icon back on and replaces the text, which undoes what LevelUnreached put there. Font
// and buy button are not touched here and need SetDisabledState.
void DecorationView::SetPrice(ResourceType type, int32_t price) {
    _type = type;
    _price = price;
    if (_resourceIcon) _resourceIcon->gameObject()->SetActive(true);
    if (popup) popup->SetText(ITEM_PRICE);
    if (popupPrice) popupPrice->set_text(std::to_string(price));
    if (_resourceIcon)
        _resourceIcon->sprite = ContextsResources::ResourceIcon(Contexts::sharedInstance().get(), Resource(type, price));
}

void DecorationView::ShowPopup() {
    if (!_locked || !popup) return;
    SharedAudioCalls::PlayAudioClip(TAudio::choose);
    popup->Show();
}

// Has no effect once the view is unlocked, so a popup that is open must be hidden before
// UpdateLock(false).
void DecorationView::HidePopup() {
    if (_locked && popup) popup->Hide();
}

void DecorationView::HidePopupInstant() {
    if (_locked && popup) popup->HideInstant();
}

void DecorationView::SetSelected(bool selected) {
    // The sprite is swapped on the image that sits on the button's own object; without a button or
    // such an image nothing changes.
    platform::Handle<platform::Image> image = button ? button->gameObject()->GetComponent<platform::Image>() : nullptr;
    if (image) image->sprite = selected ? selectedSprite : defaultSprite;
}

void DecorationView::AnimatedUnlock() {
    SharedAudioCalls::PlayAudioClip(TAudio::ice);
    // With no image to fade there is no completion to wait for, so the view unlocks at once.
    if (!lockImage) {
        UpdateLock(false);
        return;
    }
    if (_unlockFade && _unlockFade->IsActive()) _unlockFade->Kill();
    const platform::Handle<DecorationView> self(this);
    _unlockFade = platform::DOFade(*lockImage, 0.0f, UnlockFadeSeconds);
    _unlockFade->OnComplete([self] {
        DecorationView* view = self.Get();
        if (!view) return;
        // The image is switched off before its alpha returns to 1, so the full lock does not flash
        // up, and the next UpdateLock(true) finds it opaque.
        view->UpdateLock(false);
        if (view->lockImage) {
            platform::Color color = view->lockImage->color;
            color.a = 1.0f;
            view->lockImage->color = color;
        }
    });
}

// Only scene handles are remapped; the sprites and font materials are shared resources that a copy
// goes on using.
void DecorationView::OnRemap(platform::ObjectRemap& remap) {
    BaseView::OnRemap(remap);
    remap.Remap(lockImage);
    remap.Remap(popup);
    remap.Remap(_resourceIcon);
    remap.Remap(popupPrice);
    remap.Remap(popupBuyButton);
    remap.Remap(button);
}

}  // namespace game
