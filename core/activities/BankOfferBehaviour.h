#pragma once
// What the gem shop reads of a running bank offer: the multiplier of the gems it grants. The
// offers' behaviours are only declared to core, so the offers put in place how one of theirs is
// seen as a bank offer.

#include <cstdint>
#include <functional>
#include <utility>

namespace game {

class IOfferBehaviour;

class IBankOfferBehaviour {
public:
    virtual ~IBankOfferBehaviour() = default;
    // The multiplier of the gem block's grants while the offer runs.
    virtual int32_t Coeff() const = 0;
};

namespace BankOfferBehaviours {
// The running behaviour as a bank offer, or none when it is not one.
using Cast = std::function<const IBankOfferBehaviour*(const IOfferBehaviour&)>;
inline Cast& CurrentCast() {
    static Cast cast;
    return cast;
}
// Null removes it: no running offer is then a bank offer.
inline void SetCast(Cast cast) { CurrentCast() = std::move(cast); }
}  // namespace BankOfferBehaviours

}  // namespace game
