#pragma once
// The shop's block factory: the block objects of the Sale, Energy and Gem kinds.

#include "core/data/ShopBlockFactory.h"
#include "platform/base/Ref.h"

namespace game {

platform::Ref<ShopBlockFactory> MakeShopBlockFactory();

}  // namespace game
