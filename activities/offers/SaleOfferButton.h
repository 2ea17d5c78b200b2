#pragma once
// A HUD button that opens the shop at its gem block.

#include "activities/offers/OfferButton.h"

namespace game {

class SaleOfferButton : public OfferButton {
public:
    SaleOfferButton() = default;
    SaleOfferButton(const SaleOfferButton& o) = default;

    void OnClickAction() override;
};

}  // namespace game
