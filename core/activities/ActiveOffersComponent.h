#pragma once
// The offers the server reports live, with the lookup by offer type.

#include <vector>

#include "core/activities/ActivitiesTypes.h"
#include "platform/ecs/Component.h"

namespace game::Data::Activities::Offers {

class ActiveOffersComponent final : public platform::ecs::IComponent {
public:
    std::vector<ActiveOffer> value;

    // The first listed offer of that type; false and an empty record when there is none.
    bool TryGetOfferByType(OfferType offerType, ActiveOffer& activeOffer) const {
        for (const ActiveOffer& offer : value) {
            if (offer.Type == offerType) {
                activeOffer = offer;
                return true;
            }
        }
        activeOffer = ActiveOffer{};
        return false;
    }
};

}  // namespace game::Data::Activities::Offers
