/*
 * Shows one shop block in a window and steps between block kinds. Initialize records the block's
 * kind and hands the block to the view; the step buttons work out the neighbouring kind from that
 * record, look up its block through the shop controller and come back to Initialize. The HUD lock
 * is taken on enabling and released on Close or on disabling, whichever comes first.
 */
#include "merge_ui/shop/ShopBlockWindow.h"

#include <string>

#include "core/data/ShopBlock.h"
#include "core/extensions/EnumExtensions.h"
#include "merge_ui/shop/ShopMergeBlockView.h"
#include "platform/log/Log.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void ShopBlockWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (nextButton) nextButton->onClick.AddListener(platform::Bind(this, &ShopBlockWindow::NextShopBlock));
    if (prevButton) prevButton->onClick.AddListener(platform::Bind(this, &ShopBlockWindow::PrevShopBlock));
}

void ShopBlockWindow::OnDestroyAction() {
    // Removal builds the Bind pair anew, so object and method must match those given in
    // OnAwakeAction.
    if (nextButton) nextButton->onClick.RemoveListener(platform::Bind(this, &ShopBlockWindow::NextShopBlock));
    if (prevButton) prevButton->onClick.RemoveListener(platform::Bind(this, &ShopBlockWindow::PrevShopBlock));
    BaseWindow::OnDestroyAction();
}

void ShopBlockWindow::OnEnableAction() {
    _hudLock.Take();
    BaseWindow::OnEnableAction();
}

void ShopBlockWindow::OnDisableAction() {
    _hudLock.Release();
    BaseWindow::OnDisableAction();
}

void ShopBlockWindow::Initialize(AShopBlock* block) {
    if (!block) {
        platform::Debug::LogError("The shop window " + ID + " was given no block; it keeps the one it shows.");
        return;
    }
    _currentShopBlockType = static_cast<ShopBlockType>(block->Type());
    if (!blockView) {
        platform::Debug::LogError("The shop window " + ID + " has no block view; the block is not shown.");
        return;
    }
    // Set before Initialize so that a show started there already uses this window's delay.
    blockView->_delayToShow = _delayBlockShow;
    blockView->Initialize(*block, config);
}

bool ShopBlockWindow::TryInitialize(ShopBlockType type) {
    AShopBlock* block = nullptr;
    // Without the null test, a lookup that succeeds with no block would return true although
    // Initialize had shown nothing.
    if (!ShopWindowController::TryGetShopBlock(type, block) || !block) return false;
    Initialize(block);
    return true;
}

void ShopBlockWindow::NextShopBlock() { Step(true); }

void ShopBlockWindow::PrevShopBlock() { Step(false); }

void ShopBlockWindow::Step(bool forward) {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // Only Sale and Gem are stepped through; a window given another kind stays as it is.
    if (_currentShopBlockType == ShopBlockType::Empty || _currentShopBlockType == ShopBlockType::Energy) {
        platform::Debug::LogError("The shop window " + ID + " shows the block kind " +
                                  std::to_string(static_cast<int32_t>(_currentShopBlockType)) +
                                  ", which has no next or previous kind; it stays.");
        return;
    }
    // Both excluded kinds are passed over: from Sale either direction gives Gem, and from Gem
    // either gives Sale.
    const ShopBlockType kind =
        forward ? EnumExtensions::Next(_currentShopBlockType, {ShopBlockType::Empty, ShopBlockType::Energy})
                : EnumExtensions::Prev(_currentShopBlockType, {ShopBlockType::Empty, ShopBlockType::Energy});
    // The result is ignored: when the new kind has no block, the recorded kind is unchanged and
    // the window stays on its block.
    TryInitialize(kind);
}

void ShopBlockWindow::Close() {
    _hudLock.Release();
    BaseWindow::Close();
    if (blockView) blockView->Hide(_delayBlockHide);
}

void ShopBlockWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(blockView);
    remap.Remap(nextButton);
    remap.Remap(prevButton);
}

}  // namespace game
