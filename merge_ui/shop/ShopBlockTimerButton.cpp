/*
 * Adds a paid early refresh to the block timer. Initialize runs the base setup, which calls
 * Refresh for a block whose time is shown, then ties taps to that block; a tap ends in
 * UpdateBlock. The removal of the listener is kept as a disposable, run on the next Initialize and
 * on destruction.
 */
#include "merge_ui/shop/ShopBlockTimerButton.h"

#include <string>

#include "ui/shop/ShopWindowController.h"
#include "core/data/ShopBlock.h"
#include "merge_ui/shop/ShopBlockRef.h"
#include "platform/log/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void ShopBlockTimerButton::Initialize(AShopBlock& block) {
    ShopBlockTimer::Initialize(block);
    // Without this a second Initialize would leave both listeners in place, and one tap would try
    // to renew both blocks.
    RemoveClickListener();
    if (!shopBlockTimer) return;
    // The button keeps working when the timer itself is hidden. A block the shop has dropped
    // since (a cached window outliving its shop) is not touched.
    platform::WeakRef<AShopBlock> target = WeakShopBlock(&block);
    platform::Handle<ShopBlockTimerButton> self(this);
    platform::Delegate<void()> listener([self, target] {
        platform::Ref<AShopBlock> live = target.lock();
        if (!live) {
            platform::Debug::LogWarning("The shop timer button's block is gone; the tap does nothing.");
            return;
        }
        if (self) self->UpdateBlock(*live);
    });
    shopBlockTimer->onClick.AddListener(listener);
    // The disposable keeps its own button handle and the same delegate, so it removes what was
    // added even if the field later points elsewhere.
    platform::Handle<platform::Button> button = shopBlockTimer;
    _updateSubscription = platform::Disposable::Create([button, listener] {
        if (button) button->onClick.RemoveListener(listener);
    });
}

void ShopBlockTimerButton::Refresh(AShopBlock& block) {
    ShopBlockTimer::Refresh(block);
    // The cast drops a fraction: a price of 12.9 reads 12.
    if (updateCostText)
        updateCostText->SetText(std::to_string(static_cast<int64_t>(block.GetResourceForUpdate().value)));
}

void ShopBlockTimerButton::UpdateBlock(AShopBlock& block) {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (block.TryForceUpdate()) return;
    ShopWindowController::OpenNoGemsWindow(block.Data().UpdateData.UpdateGemCost);
}

void ShopBlockTimerButton::RemoveClickListener() {
    // The field is emptied before Dispose runs, so a repeated call finds nothing to remove.
    if (_updateSubscription) std::exchange(_updateSubscription, nullptr)->Dispose();
}

void ShopBlockTimerButton::OnDestroy() {
    RemoveClickListener();
    ShopBlockTimer::OnDestroy();
}

void ShopBlockTimerButton::OnRemap(platform::ObjectRemap& remap) {
    ShopBlockTimer::OnRemap(remap);
    remap.Remap(shopBlockTimer);
    remap.Remap(updateCostText);
}

}  // namespace game
