#pragma once
// Display colours of the chip colours.

#include <cstdint>

namespace game::RealColors {

// The number of chip colours, which sizes the probability tables' colour arrays.
int32_t GetColorsCount();

}  // namespace game::RealColors
