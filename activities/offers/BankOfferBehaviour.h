#pragma once
// The bank offer: while it runs, the gem shop multiplies what its items give by the multiplier
// fixed in the offer's record at the first start of the run. It shows no welcome window.

#include <cstdint>

#include "activities/offers/BaseOfferBehaviour.h"
#include "activities/offers/IBankOfferBehaviour.h"

namespace game {

class BankOfferBehaviour : public BaseOfferBehaviour, public IBankOfferBehaviour {
public:
    static constexpr const char* ClassName = "BankOfferBehaviour";
    static constexpr int32_t DefaultMultiplier = 2;

    void OnFirstStart() override;
    void ShowAgain() override {}
    void OnStart() override;
    void OnComplete() override;

    int32_t Coeff() const override { return _coeff; }
    void set_Coeff(int32_t value) noexcept { _coeff = value; }

private:
    int32_t _coeff = DefaultMultiplier;
};

namespace OfferBehaviours {
// Makes both behaviours known by their class names and lets the gem shop see a running bank
// offer. Safe to call again.
void RegisterDefaults();
}  // namespace OfferBehaviours

}  // namespace game
