#pragma once
// What the offer behaviours ask of the windows that present an offer: the offer window, shown
// under the offer's WindowsName, and the shop window that shows a running bank offer.

#include "platform/base/Ref.h"

namespace game {

class OfferData;
class OfferTrackableData;
class OffersEntity;
struct Resource;
struct ResourceCollectTarget;

class IOfferWindow {
public:
    virtual ~IOfferWindow() = default;
    // Shows the offer as configured, with its saved record.
    virtual void Initialize(const platform::Ref<OfferData>& offer,
                            const platform::Ref<OfferTrackableData>& record) = 0;
    // Where the window shows that reward, for a fly-in from its picture; false when it shows none.
    virtual bool TryGetCollectTarget(const Resource& resource, ResourceCollectTarget& target) = 0;
};

class IShopOfferWindow {
public:
    virtual ~IShopOfferWindow() = default;
    virtual void ActivateOffer(OffersEntity* entity) = 0;
    virtual void DeactivateOffer() = 0;
};

}  // namespace game
