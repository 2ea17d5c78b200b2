#pragma once
// The buy button of a shop card: the price in the form that fits the item (a store price, free,
// coins or gems, unaffordable, sold out); hidden while an ad pays for the item.

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Localize;
class Material;
class RectTransform;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class AShopBlock;
struct ShopItemData;

// One look of the button.
struct ShopButtonViewData {
    platform::Ref<platform::Sprite> sprite;         // the button's background
    platform::Ref<platform::Material> textMaterial;  // of the cost and description texts
};

class ShopBuyButton final : public platform::Behaviour {
public:
    static constexpr const char* LocIsOut = "gui/ShopItemIsOut";
    static constexpr const char* LocFree = "gui/ShopItemFree";

    ShopBuyButton() = default;
    // A copy takes the layout only: no item and its own click stream.
    ShopBuyButton(const ShopBuyButton& o);

    platform::Handle<platform::RectTransform> self;
    platform::Handle<platform::Button> buyButton;
    platform::Handle<platform::TextLabel> costText;
    platform::Handle<platform::TextLabel> currencyText;
    platform::Handle<platform::TextLabel> descriptionText;
    platform::Handle<platform::Localize> costLocalize;
    platform::Handle<platform::RectTransform> coins;
    platform::Handle<platform::RectTransform> gem;
    ShopButtonViewData costButtonViewData;
    ShopButtonViewData freeButtonViewData;
    ShopButtonViewData nonButtonViewData;

    // The button's clicks.
    platform::Observable<platform::Unit> OnBuyObservable() const { return _clicks.AsObservable(); }

    void Initialize(AShopBlock* shopBlock, const ShopItemData* shopItemData);
    void Refresh();
    void InitializeIAP();
    void SetCost(const Resource& cost);
    void SetButtonViewData(const ShopButtonViewData& data);

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void RebuildLayout();

    AShopBlock* _shopBlock = nullptr;
    const ShopItemData* _shopItemData = nullptr;
    platform::Subject<platform::Unit> _clicks;
    bool _wired = false;
};

}  // namespace game
