#pragma once
// The factory of the shop's blocks: sale, energy and gem blocks, and the empty block for any
// other type.

#include "core/data/ShopBlockFactory.h"
#include "platform/base/Ref.h"

namespace game {

platform::Ref<ShopBlockFactory> MakeShopBlockFactory();

}  // namespace game
