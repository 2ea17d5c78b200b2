/*
 * Fills a big card with a row of goods views and remembers where each good should fly from.
 * Initialize drops the former row, lets the base class bind the item, and then FillCard chooses
 * between listing a spawner's products and listing the item's own goods. CreateResourceView
 * records its views in _content, which is emptied on the next Initialize or when the card is
 * disabled. The places gathered on the way become purchase targets in GetResourceTransforms.
 */
#include "merge_ui/shop/ShopMergeItemBigCard.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ICoreDataProvider.h"
#include "merge/config/MergeItemRecords.h"
#include "merge_ui/shop/ShopItemResourceView.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

ICoreDataProvider* Provider() {
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data || !data->hasCoreDataProvider()) return nullptr;
    return data->coreDataProvider()->value.get();
}

}  // namespace

// _content and _resourceTransforms are left out on purpose: a copy holding them would destroy the
// goods views of the card it came from.
ShopMergeItemBigCard::ShopMergeItemBigCard(const ShopMergeItemBigCard& o)
    : ShopMergeItemCard(o),
      nameText(o.nameText),
      resourcesRoot(o.resourcesRoot),
      resourceViewPrefab(o.resourceViewPrefab),
      _withCounter(o._withCounter) {}

void ShopMergeItemBigCard::Initialize(AShopBlock* shopBlock, const ShopItemData* shopItemData,
                                      const ShopViewConfig* config) {
    // A card given a new item while still shown drops the goods row of the old one first.
    DestroyContent();
    // DestroyContent leaves the places alone, so they are emptied here. As the first place wins, a
    // stale entry would keep an equal good of the new item from getting its own.
    _resourceTransforms.clear();
    ShopMergeItemCard::Initialize(shopBlock, shopItemData, config);
    if (!shopItemData) return;
    if (nameText) nameText->SetTerm(shopItemData->NameCode);
    FillCard(*shopItemData);
}

void ShopMergeItemBigCard::FillCard(const ShopItemData& item) {
    if (item.Resources.empty()) return;
    const Resource& first = item.Resources.front();
    // The first good alone decides the layout: a merge element whose id contains "Spawner" gets
    // the product list, anything else the plain row.
    if (first.type == ResourceType::MergeElement && first.id.find("Spawner") != std::string::npos)
        InitializeMergeElement(first);
    else
        InitializeResources(item);
}

void ShopMergeItemBigCard::InitializeMergeElement(const Resource& spawnerResource) {
    // Registered before the provider is looked up, so the spawner has its fly-in place even when
    // the product list can't be built. Without an icon the card's own transform serves.
    AddResourceTransform(spawnerResource, iconImage ? platform::Handle<platform::Transform>(iconImage->transform())
                                                    : platform::Handle<platform::Transform>(transform()));
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(spawnerResource.id, grade);
    ICoreDataProvider* provider = Provider();
    if (!provider) {
        platform::Debug::LogError("The shop card of " + spawnerResource.id + " finds no merge data to list its products.");
        return;
    }
    const auto products = provider->GetSpawnerProducts(name, grade);
    for (const auto& product : products) {
        for (int32_t g : product.Value) {
            // Grades in the product list count from 0 and ids from 1: key "A" with g = 2 gives
            // "A3".
            const std::string productId = product.Key + std::to_string(g + 1);
            platform::Handle<ShopItemResourceView> view = CreateResourceView(Resource(ResourceType::MergeElement, productId, 1));
            float chance = -1.0f;
            // The counter is set only after a successful lookup, so the starting -1 isn't
            // displayed when no probability is found.
            if (view && provider->TryGetElementProbability(spawnerResource.id, productId, chance))
                view->SetCounter(chance, "%");
        }
    }
}

void ShopMergeItemBigCard::InitializeResources(const ShopItemData& item) {
    for (const Resource& good : item.Resources) {
        platform::Handle<ShopItemResourceView> view = CreateResourceView(good);
        // Here each good flies from its own view, while a spawner's product views are never
        // registered as places. A good without a view gets no place and so no target.
        if (view) AddResourceTransform(good, platform::Handle<platform::Transform>(view->transform()));
    }
}

platform::Handle<ShopItemResourceView> ShopMergeItemBigCard::CreateResourceView(const Resource& resource) {
    if (!resourceViewPrefab) {
        platform::Debug::LogError("A big shop card has no goods view template.");
        return {};
    }
    platform::Transform* parent = resourcesRoot ? resourcesRoot.Get() : transform();
    platform::Handle<ShopItemResourceView> view = platform::Object::Instantiate(resourceViewPrefab, parent);
    // The template waits inactive on the card.
    view->gameObject()->SetActive(true);
    view->Initialize(resource);
    if (_withCounter) view->SetText(Resource::GetResourceCountText(resource));
    // A view missing from this list would stay on the card when it is reused and stand beside the
    // next item's row.
    _content.emplace_back(view->gameObject());
    return view;
}

ShopPurchaseTargets ShopMergeItemBigCard::GetResourceTransforms() {
    ShopPurchaseTargets targets;
    for (const auto& [good, place] : _resourceTransforms)
        if (place) targets.emplace_back(good, ResourceCollectTargetExtensions::GetResourceCollectTargetData(*place));
    // Added after the goods, so that when the bonus equals one of them the good keeps its target
    // and the bonus is turned down.
    AddEnergyTarget(targets);
    return targets;
}

// Reached from the base OnDisable, so a card going back to its pool holds no goods views.
void ShopMergeItemBigCard::OnDisableAction() { DestroyContent(); }

void ShopMergeItemBigCard::DestroyContent() {
    for (const platform::Handle<platform::GameObject>& view : _content)
        if (view) platform::Object::Destroy(view.Get());
    _content.clear();
}

void ShopMergeItemBigCard::AddResourceTransform(const Resource& good, const platform::Handle<platform::Transform>& place) {
    for (const auto& entry : _resourceTransforms) {
        if (entry.first == good) {
            platform::Debug::Log("Shop item " + (ShopItem ? ShopItem->Id : std::string()) + " lists " + good.ToString() +
                                 " twice; the first place is kept.");
            return;
        }
    }
    _resourceTransforms.emplace_back(good, place);
}

void ShopMergeItemBigCard::OnRemap(platform::ObjectRemap& remap) {
    ShopMergeItemCard::OnRemap(remap);
    remap.Remap(nameText);
    remap.Remap(resourcesRoot);
    remap.Remap(resourceViewPrefab);
}

}  // namespace game
