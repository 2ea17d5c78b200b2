/*
 * Opens the shop window and fills it with one view per shop block. Enabling takes the HUD lock and
 * disabling gives it back along with the subscription. Each show subscribes to the
 * shop-initialised signal and also tries to build at once; whichever attempt first finds the shop
 * ready builds the views, and the _isInitialized flag turns later attempts into no-ops.
 */
#include "merge_ui/shop/ShopMergeWindow.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ShopBlock.h"
#include "core/ui/UIServices.h"
#include "merge_ui/shop/ShopMergeBlockView.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Streams.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// The window's own contexts come first, the shared instance second; null when neither exists.
PlayerDataContext* PlayerData(const platform::Ref<Contexts>& own) {
    Contexts* contexts = own ? own.get() : Contexts::sharedInstance().get();
    return contexts ? contexts->playerData() : nullptr;
}

}  // namespace

void ShopMergeWindow::OnEnableAction() {
    _hudLock.Take();
    BaseWindow::OnEnableAction();
}

void ShopMergeWindow::OnDisableAction() {
    _hudLock.Release();
    EndShopInitSubscription();
    BaseWindow::OnDisableAction();
}

void ShopMergeWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    SharedAudioCalls::PlayAudioClip(TAudio::bank_open);
    if (additionalBack)
        additionalBack->SetActive(!SceneNames::IsMetaScene(platform::SceneManager::GetActiveScene().name()));
    // A second show without a disable in between would otherwise leave two subscriptions running.
    EndShopInitSubscription();
    if (PlayerDataContext* data = PlayerData(_contexts)) {
        // The callback holds a handle instead of a bare pointer, so it does nothing once the
        // window is gone.
        platform::Handle<ShopMergeWindow> self(this);
        _shopInitSub = platform::TakeUntilDisable(data->_initShopSubject.AsObservable(),
                                                  platform::Handle<platform::Behaviour>(this))
                           .Subscribe([self](const bool& isInitialized) {
                               if (self) self->OnShopInitialized(isInitialized);
                           });
    }
    Initialize();
}

void ShopMergeWindow::Initialize() {
    if (_isInitialized) return;
    PlayerDataContext* data = PlayerData(_contexts);
    // Returning here leaves the flag unset, so the signal or the next show can try again.
    if (!data || !data->ShopIsInitialized()) return;
    std::vector<AShopBlock*> blocks;
    for (PlayerDataEntity* entity : *data->GetGroup(PlayerDataMatcher::ShopBlock()))
        if (AShopBlock* block = entity->shopBlock()->value.get()) blocks.push_back(block);
    // The sort is stable: blocks with orders 2, 1, 1 come out as the two ones in their group
    // order, then the 2.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const AShopBlock* a, const AShopBlock* b) { return a->Data().Order < b->Data().Order; });
    // The flag is still set below, so this error is logged once per window and not on every show.
    if (!shopBlockPrefab)
        platform::Debug::LogError("The shop window " + ID + " has no block view template; it shows no blocks.");
    // Without a block root the views go directly under the window.
    platform::Transform* parent = blockRoot ? static_cast<platform::Transform*>(blockRoot.Get()) : transform();
    for (AShopBlock* block : blocks) {
        if (!shopBlockPrefab) break;
        platform::Handle<ShopMergeBlockView> view = platform::Object::Instantiate(shopBlockPrefab, parent, false);
        view->gameObject()->SetActive(true);
        view->Initialize(*block, viewConfig);
        _blockViews.push_back(view);
    }
    _isInitialized = true;
}

void ShopMergeWindow::OnShopInitialized(bool isInitialized) {
    if (isInitialized) Initialize();
}

void ShopMergeWindow::SetContentPosition(ResourceType resourceType) {
    if (!scrollRect) return;
    scrollRect->set_horizontalNormalizedPosition(resourceType == ResourceType::Gem ? 1.0f : 0.0f);
}

void ShopMergeWindow::EndShopInitSubscription() {
    // The member is cleared before Dispose runs, so a call that comes back here during disposal
    // finds nothing to end.
    if (_shopInitSub) std::exchange(_shopInitSub, nullptr)->Dispose();
}

// The view config is not remapped: copies of the window share it by reference.
void ShopMergeWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(additionalBack);
    remap.Remap(blockRoot);
    remap.Remap(shopBlockPrefab);
    remap.Remap(_rootRect);
    remap.Remap(scrollRect);
}

}  // namespace game
