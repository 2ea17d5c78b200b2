#pragma once
// The window that presents one offer: its rewards, its price with the crossed-out price before
// the sale, the sale percentage and the buy button. Opened by name, by the offer's welcome action
// or by its HUD button, and initialised for the offer each time it is shown.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "activities/offers/IOfferWindow.h"
#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class GameObject;
class PlayableDirector;
class SkeletonAnimation;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class BaseView;

// A view that shows the reward of one resource type, wherever that reward is in the list.
struct OfferPriorityResourceViewData {
    ResourceType type = ResourceType::Coin;
    platform::Handle<BaseView> view;
};

class OfferWindow : public BaseWindow, public IOfferWindow {
public:
    OfferWindow() = default;
    // A copy of a template keeps the designer's fields, not the run's offer or listeners.
    OfferWindow(const OfferWindow& o);

    platform::Handle<platform::TextLabel> saleText;
    std::vector<platform::Handle<platform::TextLabel>> priceTexts;
    std::vector<OfferPriorityResourceViewData> priorityResourcesData;
    std::vector<platform::Handle<BaseView>> _resourcesViewData;
    bool isNeedOldPrice = true;
    platform::Handle<platform::TextLabel> oldPriceText;
    platform::Handle<platform::Button> buyButton;
    platform::Handle<platform::Button> closeButton;
    std::vector<platform::Handle<platform::GameObject>> _variants;
    // [0] plays once when the window hides, [1] loops while it idles.
    std::vector<std::string> _animatons;
    platform::Handle<platform::SkeletonAnimation> _skeleton;
    platform::Handle<platform::PlayableDirector> Director;

    void Initialize(const platform::Ref<OfferData>& offer,
                    const platform::Ref<OfferTrackableData>& record) override;
    virtual void UpdateRewards();
    virtual void OnBuyButton();
    bool TryGetCollectTarget(const Resource& resource, ResourceCollectTarget& target) override;
    // The current price and, when wanted, the price before the sale, from the store product.
    void UpdatePrice();

    const platform::Ref<OfferData>& offer() const noexcept { return offerData; }
    bool startBuyOffer() const noexcept { return _startBuyOffer; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Start() override;
    void OnEnableAction() override;
    void OnShowAction() override;
    void OnHideAction() override;
    void OnDisableAction() override;

    platform::Ref<OfferData> offerData;
    platform::Ref<OfferTrackableData> trackableData;
    // Reward entry of the first list -> the picture its fly-in starts from.
    std::vector<std::pair<const Resource*, platform::Handle<platform::Transform>>> _collectTargets;
    bool _startBuyOffer = false;

private:
    void WaitForStore();
    void StopWaitingForStore();
    void PlaySkeleton(size_t animation, bool loop);
    bool _waitingForStore = false;
    bool _buttonsBound = false;
};

}  // namespace game
