#pragma once
// The card area of a block on screen: the block's items laid out as cards taken from pools,
// one pool per card type. Cards are never destroyed here; a deactivated card is free for reuse.
// A rebuild returns every card and builds the display anew with the show animation; a card that
// asks to go (sold out and hidden after purchase) is replaced by the next item waiting in line,
// without animation.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class IDisposable;
class Transform;
}  // namespace platform

namespace game {

class AShopBlock;
class ShopMergeItemCard;
class ShopViewConfig;
struct ShopItemData;
enum class ShopCardType : int32_t;

// Every card of one type this content area ever made, active or not.
struct ShopMergeBlockPoolData {
    ShopCardType CardType{};
    std::vector<platform::Handle<ShopMergeItemCard>> Data;
};

class ShopMergeBlockContent : public platform::Behaviour {
public:
    static constexpr float DefaultDelayToShow = 0.083f;

    ShopMergeBlockContent() = default;
    // A copy starts with no cards of its own; the templates are shared.
    ShopMergeBlockContent(const ShopMergeBlockContent& o)
        : Behaviour(o),
          itemRoot(o.itemRoot),
          itemSmallViewPrefab(o.itemSmallViewPrefab),
          itemBigViewPrefab(o.itemBigViewPrefab),
          storageViewPrefab(o.storageViewPrefab),
          _delayToShow(o._delayToShow) {}

    platform::Handle<platform::Transform> itemRoot;
    // The card templates by card type: Small (and any other type), Big, Storage.
    platform::Handle<ShopMergeItemCard> itemSmallViewPrefab;
    platform::Handle<ShopMergeItemCard> itemBigViewPrefab;
    platform::Handle<ShopMergeItemCard> storageViewPrefab;

    // The same as Refresh.
    void Initialize(AShopBlock& shopBlock, const platform::Ref<ShopViewConfig>& config);
    // Returns every card to its pool and builds the display anew with the show animation.
    void Refresh(AShopBlock& shopBlock, const platform::Ref<ShopViewConfig>& config);
    // Adds cards for items not shown yet, keeping the cards on show: free and ad items first,
    // at most the block's visual element count (all when 0 or less), sold-out items that hide
    // after purchase left out.
    void SoftRefresh(AShopBlock& shopBlock, const platform::Ref<ShopViewConfig>& config);
    // Takes the item's card away and puts the next item waiting in line in its place.
    void DestroyItem(AShopBlock& shopBlock, const std::string& itemId, const platform::Ref<ShopViewConfig>& config);
    void DestroyItem(AShopBlock& shopBlock, const ShopItemData& shopItemData,
                     const platform::Ref<ShopViewConfig>& config);
    // Deactivates the card; it is free in its pool from then on.
    void DestroyItemCard(const platform::Handle<ShopMergeItemCard>& card);
    // Deactivates every card of every pool.
    void ResetPools();
    // A free card of that type, made from its template when every card of the type is in use;
    // none (logged) without a template for the type.
    platform::Handle<ShopMergeItemCard> GetItem(ShopCardType type);

    // Stops the running card animation and starts a new one on the shared routine host, so it
    // goes on while the window closes: show makes every card transparent, then shows them in
    // placing order; hide hides them in reverse order; `delay` seconds after each card.
    void StartAnimated(float delay, bool show);
    void Show(float delay) { StartAnimated(delay, true); }
    void Hide(float delay) { StartAnimated(delay, false); }
    void SetDelay(float delayToShow) { _delayToShow = delayToShow; }
    float DelayToShow() const noexcept { return _delayToShow; }

    // The cards on show by item id, in placing order.
    const platform::Dictionary<std::string, platform::Handle<ShopMergeItemCard>>& Items() const noexcept {
        return _items;
    }
    const std::vector<ShopMergeBlockPoolData>& Pools() const noexcept { return _pool; }
    // The cards made so far over all pools.
    int32_t CardsMade() const noexcept;
    bool IsAnimating() const noexcept;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    static platform::Routine Animate(platform::Handle<ShopMergeBlockContent> self, float delay, bool show);
    void StopAnimation();
    const platform::Handle<ShopMergeItemCard>& TemplateFor(ShopCardType type) const;

    std::vector<ShopMergeBlockPoolData> _pool;
    platform::Coroutine _animation;
    float _delayToShow = DefaultDelayToShow;
    platform::Dictionary<std::string, platform::Handle<ShopMergeItemCard>> _items;
    // Reused buffers: the sorted line of items, and the cards the running animation walks.
    std::vector<const ShopItemData*> _line;
    std::vector<platform::Handle<ShopMergeItemCard>> _animated;
    // Each card on show with its destroy-signal subscription. A deactivated card gets a new
    // signal anyway; ending the subscription then keeps them from piling up over rebuilds.
    struct DestroySubscription {
        platform::Handle<ShopMergeItemCard> card;
        platform::Ref<platform::IDisposable> subscription;
    };
    std::vector<DestroySubscription> _destroySubscriptions;
    void EndDestroySubscription(const platform::Handle<ShopMergeItemCard>& card);
};

}  // namespace game
