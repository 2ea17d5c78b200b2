#pragma once
// The big shop card (also the storage card, on its own template): several goods in a row, or a
// spawner with what it drops and the drop chances. Only the spawner itself flies when bought.

#include <utility>
#include <vector>

#include "merge_ui/shop/ShopMergeItemCard.h"

namespace platform {
class GameObject;
class Localize;
class Transform;
}  // namespace platform

namespace game {

class ShopItemResourceView;

class ShopMergeItemBigCard final : public ShopMergeItemCard {
public:
    ShopMergeItemBigCard() { cardType = ShopCardType::Big; }
    ShopMergeItemBigCard(const ShopMergeItemBigCard& o);

    platform::Handle<platform::Localize> nameText;
    platform::Handle<platform::Transform> resourcesRoot;
    platform::Handle<ShopItemResourceView> resourceViewPrefab;
    // Goods show "x" and their amount.
    bool _withCounter = false;

    // The goods views made for the current item.
    const std::vector<platform::Handle<platform::GameObject>>& Content() const { return _content; }

    ShopPurchaseTargets GetResourceTransforms() override;
    void Initialize(AShopBlock* shopBlock, const ShopItemData* shopItemData, const ShopViewConfig* config) override;
    void OnDisableAction() override;

    void FillCard(const ShopItemData& item);
    void InitializeMergeElement(const Resource& spawnerResource);
    void InitializeResources(const ShopItemData& item);
    platform::Handle<ShopItemResourceView> CreateResourceView(const Resource& resource);

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void DestroyContent();
    // First wins: a good equal to one already placed keeps the earlier place (logged).
    void AddResourceTransform(const Resource& good, const platform::Handle<platform::Transform>& transform);

    std::vector<platform::Handle<platform::GameObject>> _content;
    std::vector<std::pair<Resource, platform::Handle<platform::Transform>>> _resourceTransforms;
};

}  // namespace game
