/*
 * Shows the energy shop block, looked up once on awake and redrawn on each content update. The HUD
 * lock is held from enabling until closing or disabling, whichever comes first.
 */
#include "merge_ui/shop/EnergyShopBlockWindow.h"

#include <utility>

#include "ui/shop/ShopWindowController.h"
#include "core/data/ShopBlock.h"
#include "merge_ui/shop/ShopBlockRef.h"
#include "merge_ui/shop/ShopMergeBlockContent.h"
#include "platform/log/Log.h"
#include "platform/rx/Observable.h"

namespace game {

void EnergyShopBlockWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    AShopBlock* block = nullptr;
    if (!ShopWindowController::TryGetShopBlock(ShopBlockType::Energy, block) || !block) {
        platform::Debug::LogWarning("The energy shop window " + ID + " finds no energy block; it stays empty.");
        return;
    }
    // Held weakly: the window does not keep the block alive, and Refresh does nothing once it is
    // gone.
    _energyBlock = WeakShopBlock(block);
    Refresh();
    // The callback captures a handle instead of this, so an update arriving after the window's end
    // is ignored.
    platform::Handle<EnergyShopBlockWindow> self(this);
    _contentUpdateSub = block->BlockContentUpdateObservable().Subscribe([self](const platform::Unit&) {
        if (self) self->Refresh();
    });
}

void EnergyShopBlockWindow::OnDestroyAction() {
    // The member is emptied before Dispose runs, so the subscription is disposed once.
    if (_contentUpdateSub) std::exchange(_contentUpdateSub, nullptr)->Dispose();
    BaseWindow::OnDestroyAction();
}

void EnergyShopBlockWindow::OnEnableAction() {
    _hudLock.Take();
    BaseWindow::OnEnableAction();
}

void EnergyShopBlockWindow::OnDisableAction() {
    _hudLock.Release();
    BaseWindow::OnDisableAction();
}

void EnergyShopBlockWindow::Refresh() {
    if (platform::Ref<AShopBlock> block = _energyBlock.lock(); block && content) content->Refresh(*block, config);
}

void EnergyShopBlockWindow::Close() {
    // Gives the lock back as closing starts, without waiting for OnDisableAction.
    _hudLock.Release();
    BaseWindow::Close();
}

void EnergyShopBlockWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(content);
}

}  // namespace game
