/*
 * Lays out a block's goods as pooled cards and plays their show and hide one after another.
 * Refresh takes down the present cards, lets SoftRefresh put up new ones and starts the show;
 * SoftRefresh alone adds cards for goods that have none, up to a limit. When a card asks to go,
 * DestroyItem takes it down and calls SoftRefresh to fill the place. _items maps item ids to the
 * cards in use, while _pool keeps the cards made, by type, an inactive one counting as free. The
 * animation runs on a separate coroutine host and reaches this object through a handle.
 */
#include "merge_ui/shop/ShopMergeBlockContent.h"

#include <algorithm>

#include "core/data/ShopBlock.h"
#include "core/helpers/CoroutineHelper.h"
#include "merge_ui/shop/ShopMergeItemCard.h"
#include "platform/log/Log.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

void ShopMergeBlockContent::Initialize(AShopBlock& shopBlock, const platform::Ref<ShopViewConfig>& config) {
    Refresh(shopBlock, config);
}

void ShopMergeBlockContent::Refresh(AShopBlock& shopBlock, const platform::Ref<ShopViewConfig>& config) {
    // Cards must be inactive before SoftRefresh runs, because GetItem reuses inactive ones; _items
    // is cleared after this walk, not during it.
    for (const auto& entry : _items) DestroyItemCard(entry.Value);
    ResetPools();
    _items.Clear();
    SoftRefresh(shopBlock, config);
    StartAnimated(_delayToShow, true);
}

void ShopMergeBlockContent::SoftRefresh(AShopBlock& shopBlock, const platform::Ref<ShopViewConfig>& config) {
    const std::vector<const ShopItemData*> content = shopBlock.GetAvailableContent();
    // The line is taken out of the member while it is walked: a card that asks to go while it is
    // set up refreshes this area again, and that walk gets a line of its own.
    std::vector<const ShopItemData*> line = std::move(_line);
    line.clear();
    line.insert(line.end(), content.begin(), content.end());
    // Free and ad items move to the front, each group keeping its order: paid A, free B, paid C,
    // ad D become B, D, A, C.
    std::stable_partition(line.begin(), line.end(),
                          [&shopBlock](const ShopItemData* item) { return shopBlock.IsItemFreeOrForAd(*item); });

    const int32_t visible = shopBlock.Data().VisualElementCount;
    const auto count = static_cast<int32_t>(line.size());
    // Zero or less means no cap. With 4 items, a count of 3 gives 3, while 6 or 0 gives 4.
    const int32_t limit = visible > 0 ? std::min(visible, count) : count;

    platform::Handle<ShopMergeBlockContent> self(this);
    AShopBlock* block = &shopBlock;
    for (const ShopItemData* item : line) {
        // A good that already has a card keeps it, and that card counts towards the limit: with a
        // limit of 3 and two cards left, one more is added.
        if (_items.ContainsKey(item->Id)) continue;
        // A sold-out good that hides takes no place, so the next one moves up.
        if (item->HideAfterPurchase && shopBlock.IsSoldOut(*item)) continue;
        if (_items.Count() >= limit) break;
        platform::Handle<ShopMergeItemCard> card = GetItem(item->CardViewType);
        if (!card) continue;
        card->Initialize(&shopBlock, item, config.get());
        card->gameObject()->SetActive(true);
        // The callback needs the id after this walk, so it holds a copy instead of reading the
        // item then.
        const std::string id = item->Id;
        _destroySubscriptions.push_back(
            {card, card->OnDestroyItem().Subscribe([self, block, id, config](const platform::Unit&) {
                 if (self) self->DestroyItem(*block, id, config);
             })});
        _items.Add(item->Id, card);
    }
    line.clear();
    _line = std::move(line);
}

void ShopMergeBlockContent::DestroyItem(AShopBlock& shopBlock, const std::string& itemId,
                                        const platform::Ref<ShopViewConfig>& config) {
    platform::Handle<ShopMergeItemCard> card;
    if (_items.TryGetValue(itemId, card)) {
        DestroyItemCard(card);
        _items.Remove(itemId);
    }
    SoftRefresh(shopBlock, config);
}

void ShopMergeBlockContent::DestroyItem(AShopBlock& shopBlock, const ShopItemData& shopItemData,
                                        const platform::Ref<ShopViewConfig>& config) {
    DestroyItem(shopBlock, shopItemData.Id, config);
}

void ShopMergeBlockContent::DestroyItemCard(const platform::Handle<ShopMergeItemCard>& card) {
    EndDestroySubscription(card);
    if (card) card->gameObject()->SetActive(false);
}

void ShopMergeBlockContent::EndDestroySubscription(const platform::Handle<ShopMergeItemCard>& card) {
    for (size_t i = 0; i < _destroySubscriptions.size(); ++i) {
        if (_destroySubscriptions[i].card != card) continue;
        // Taken out of the list before Dispose, so the list is already consistent if disposing
        // leads back here.
        platform::Ref<platform::IDisposable> subscription = std::move(_destroySubscriptions[i].subscription);
        _destroySubscriptions.erase(_destroySubscriptions.begin() + static_cast<std::ptrdiff_t>(i));
        if (subscription) subscription->Dispose();
        return;
    }
}

void ShopMergeBlockContent::ResetPools() {
    for (const ShopMergeBlockPoolData& pool : _pool)
        for (const platform::Handle<ShopMergeItemCard>& card : pool.Data) DestroyItemCard(card);
}

const platform::Handle<ShopMergeItemCard>& ShopMergeBlockContent::TemplateFor(ShopCardType type) const {
    switch (type) {
        case ShopCardType::Storage: return storageViewPrefab;
        case ShopCardType::Big: return itemBigViewPrefab;
        // Other card types use the small template, but each has its own pool, so they do not share
        // cards.
        default: return itemSmallViewPrefab;
    }
}

platform::Handle<ShopMergeItemCard> ShopMergeBlockContent::GetItem(ShopCardType type) {
    auto pool = std::find_if(_pool.begin(), _pool.end(),
                             [type](const ShopMergeBlockPoolData& p) { return p.CardType == type; });
    if (pool == _pool.end()) {
        _pool.push_back(ShopMergeBlockPoolData{type, {}});
        // push_back may move the vector's storage, so the iterator is taken again.
        pool = _pool.end() - 1;
    }
    // A card counts as taken once the caller activates it, so that has to happen before the next
    // GetItem for this type.
    for (const platform::Handle<ShopMergeItemCard>& card : pool->Data)
        if (card && !card->gameObject()->activeSelf()) return card;

    const platform::Handle<ShopMergeItemCard>& prefab = TemplateFor(type);
    if (!prefab) {
        platform::Debug::LogError("The shop content " + gameObject()->name() + " has no card template for card type " +
                                  std::to_string(static_cast<int32_t>(type)) + "; the item gets no card.");
        return {};
    }
    platform::Transform* parent = itemRoot ? itemRoot.Get() : transform();
    platform::Handle<ShopMergeItemCard> card = platform::Object::Instantiate(prefab, parent, false);
    pool->Data.push_back(card);
    return card;
}

int32_t ShopMergeBlockContent::CardsMade() const noexcept {
    size_t n = 0;
    for (const ShopMergeBlockPoolData& pool : _pool) n += pool.Data.size();
    return static_cast<int32_t>(n);
}

bool ShopMergeBlockContent::IsAnimating() const noexcept { return static_cast<bool>(_animation); }

void ShopMergeBlockContent::StartAnimated(float delay, bool show) {
    StopAnimation();
    _animated.clear();
    // The run works on a snapshot: cards that SoftRefresh adds later are not part of it. Hiding
    // goes through it backwards.
    for (const auto& entry : _items) _animated.push_back(entry.Value);
    if (!show) std::reverse(_animated.begin(), _animated.end());
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    _animation = host->StartCoroutine(Animate(platform::Handle<ShopMergeBlockContent>(this), delay, show));
}

// The routine outlives nothing it touches: it reads the cards through handles each time it
// resumes, so cards destroyed with their window (the host keeps running) are skipped, and it ends
// once the content area itself is gone.
platform::Routine ShopMergeBlockContent::Animate(platform::Handle<ShopMergeBlockContent> self, float delay, bool show) {
    // The cards are reset together before the first wait, so that those waiting their turn do not
    // keep their former look.
    if (show) {
        for (const platform::Handle<ShopMergeItemCard>& card : self->_animated)
            if (card) card->ResetVisual();
    }
    for (size_t i = 0;; ++i) {
        if (!self || i >= self->_animated.size()) break;
        if (const platform::Handle<ShopMergeItemCard> card = self->_animated[i]) {
            if (show)
                card->Show();
            else
                card->Hide();
        }
        // With three cards and a delay of 0.05 they start at about 0, 0.05 and 0.1 seconds; the
        // routine ends after one more wait, at about 0.15.
        co_yield platform::WaitForSeconds{delay};
    }
    // A run that ends by itself clears the field so that IsAnimating turns false; StopAnimation
    // does the same for a run cut short.
    if (self) self->_animation = {};
}

void ShopMergeBlockContent::StopAnimation() {
    if (!_animation) return;
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_animation);
    _animation = {};
}

void ShopMergeBlockContent::OnDestroy() {
    // The host is a separate object and would otherwise still resume the routine after this one is
    // gone.
    StopAnimation();
    for (DestroySubscription& entry : _destroySubscriptions)
        if (entry.subscription) entry.subscription->Dispose();
    _destroySubscriptions.clear();
    Behaviour::OnDestroy();
}

void ShopMergeBlockContent::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(itemRoot);
    remap.Remap(itemSmallViewPrefab);
    remap.Remap(itemBigViewPrefab);
    remap.Remap(storageViewPrefab);
}

}  // namespace game
