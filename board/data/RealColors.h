#pragma once
// Display colours of the chip colours, and the effect colours filled when a board starts.

#include <cstdint>

#include "board/data/ItemColor.h"
#include "platform/base/Dictionary.h"
#include "platform/math/Color.h"

namespace game::RealColors {

// The chip colour of a physical colour; white for any other value.
platform::Color Get(ItemColor color);
// The number of chip colours, which sizes the probability tables' colour arrays.
int32_t GetColorsCount();
// Clears the effect colours, then adds white for Unknown and the colour of each effect hex
// text in its order.
void InitEffectColors();
// Empty until InitEffectColors runs.
const platform::Dictionary<ItemColor, platform::Color>& RiddleBombEffectColors();

}  // namespace game::RealColors
