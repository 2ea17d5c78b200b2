/*
 * Joins one shop block to the content area that draws its cards. Initialize switches both areas
 * off, activates the one matching the block's view type, fills it, and then subscribes to the
 * block's content updates, each of which leads back into Refresh. Refresh, Show and Hide act on
 * the area picked by the latest Initialize and do nothing when there is none.
 */
#include "merge_ui/shop/ShopMergeBlockView.h"

#include <utility>

#include "core/data/ShopBlock.h"
#include "merge_ui/shop/ShopBlockHeader.h"
#include "merge_ui/shop/ShopMergeBlockContent.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"

namespace game {

void ShopMergeBlockView::Initialize(AShopBlock& shopBlock, platform::Ref<ShopViewConfig> config) {
    Clear();
    _config = std::move(config);
    if (header) header->Initialize(shopBlock);
    _content = CreateBlock(shopBlock);
    if (_content) {
        _content->SetDelay(_delayToShow);
        _content->Refresh(shopBlock, _config);
    }
    // Ends the subscription to the former block; otherwise a view initialised twice would still be
    // rebuilt by updates of the old one.
    EndContentUpdates();
    platform::Handle<ShopMergeBlockView> self(this);
    // The callback keeps a bare pointer, so the block must live as long as the subscription; the
    // handle check covers only the view.
    AShopBlock* block = &shopBlock;
    _shopContentUpdateSub = shopBlock.BlockContentUpdateObservable().Subscribe([self, block](const platform::Unit&) {
        if (self) self->Refresh(*block);
    });
}

void ShopMergeBlockView::Refresh(AShopBlock& shopBlock) {
    if (_content) _content->Refresh(shopBlock, _config);
}

void ShopMergeBlockView::Show(float delay) {
    if (_content) _content->Show(delay);
}

void ShopMergeBlockView::Hide(float delay) {
    if (_content) _content->Hide(delay);
}

void ShopMergeBlockView::Clear() {
    if (shopGridBlockContentObject) shopGridBlockContentObject->gameObject()->SetActive(false);
    if (shopListBlockContentObject) shopListBlockContentObject->gameObject()->SetActive(false);
}

platform::Handle<ShopMergeBlockContent> ShopMergeBlockView::CreateBlock(AShopBlock& block) {
    platform::Handle<ShopMergeBlockContent> content =
        block.Data().ViewType == ShopBlockViewType::Grid ? shopGridBlockContentObject : shopListBlockContentObject;
    if (content) content->gameObject()->SetActive(true);
    return content;
}

void ShopMergeBlockView::EndContentUpdates() {
    // The field is emptied before Dispose runs, so a second call finds nothing to end.
    if (_shopContentUpdateSub) std::exchange(_shopContentUpdateSub, nullptr)->Dispose();
}

void ShopMergeBlockView::OnDestroy() {
    EndContentUpdates();
    Behaviour::OnDestroy();
}

void ShopMergeBlockView::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(header);
    remap.Remap(shopGridBlockContentObject);
    remap.Remap(shopListBlockContentObject);
}

}  // namespace game
