#pragma once
// The designer asset listing the store packages the bank window sells, in the order its cards
// show them. It only describes them: what a purchase grants comes from the shop item or the offer
// with the same store id.

#include <vector>

#include "core/data/ProductDesc.h"

namespace game {

class GameProductManager {
public:
    std::vector<ProductDesc> ProductsDescs;
};

}  // namespace game
