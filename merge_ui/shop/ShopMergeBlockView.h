#pragma once
// One shop block on screen: its header above a content area, the grid one or the list one as
// the block's view type says. The view follows the block: when the block's goods are renewed
// the cards are built anew.

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class IDisposable;
}

namespace game {

class AShopBlock;
class ShopBlockHeader;
class ShopMergeBlockContent;
class ShopViewConfig;

class ShopMergeBlockView : public platform::Behaviour {
public:
    ShopMergeBlockView() = default;
    // A copy follows no block until it is initialised.
    ShopMergeBlockView(const ShopMergeBlockView& o)
        : Behaviour(o),
          header(o.header),
          shopGridBlockContentObject(o.shopGridBlockContentObject),
          shopListBlockContentObject(o.shopListBlockContentObject),
          _delayToShow(o._delayToShow) {}

    platform::Handle<ShopBlockHeader> header;
    platform::Handle<ShopMergeBlockContent> shopGridBlockContentObject;
    platform::Handle<ShopMergeBlockContent> shopListBlockContentObject;
    // Seconds between cards of the show animation, passed on to the content area.
    float _delayToShow = 0.083f;

    // Shows the block: header, the content area of its view type, the cards, and a rebuild at
    // every renewal of the block's goods.
    void Initialize(AShopBlock& shopBlock, platform::Ref<ShopViewConfig> config);
    // Rebuilds the cards.
    void Refresh(AShopBlock& shopBlock);
    void Show(float delay);
    void Hide(float delay);
    void SetDelay(float delay) { _delayToShow = delay; }
    // Deactivates both content areas.
    void Clear();
    // The content area for the block's view type, activated.
    platform::Handle<ShopMergeBlockContent> CreateBlock(AShopBlock& block);

    // The content area in use, or none before the first Initialize.
    const platform::Handle<ShopMergeBlockContent>& Content() const noexcept { return _content; }
    const platform::Ref<ShopViewConfig>& Config() const noexcept { return _config; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    void EndContentUpdates();

    platform::Ref<ShopViewConfig> _config;
    platform::Handle<ShopMergeBlockContent> _content;
    platform::Ref<platform::IDisposable> _shopContentUpdateSub;
};

}  // namespace game
