#pragma once
// What the gem shop reads of a running bank offer: the multiplier of the gems it grants.

#include <cstdint>

namespace game {

class IBankOfferBehaviour {
public:
    virtual ~IBankOfferBehaviour() = default;
    // The multiplier of the gem block's grants while the offer runs.
    virtual int32_t Coeff() const = 0;
};

}  // namespace game
