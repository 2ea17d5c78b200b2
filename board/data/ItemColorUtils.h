#pragma once
// Colour lists and tests of the chip colour vocabulary.

#include <array>
#include <cstdint>

#include "board/data/ItemColor.h"

namespace game::ItemColorUtils {

// The colours below 100, in numeric order.
inline constexpr std::array<ItemColor, 7> PhysicalColors = {ItemColor::Red,    ItemColor::Green,  ItemColor::Blue,
                                                            ItemColor::Yellow, ItemColor::Purple, ItemColor::Orange,
                                                            ItemColor::DarkBlue};
// Every value in numeric order.
inline constexpr std::array<ItemColor, 10> AllColors = {
    ItemColor::Red,    ItemColor::Green,    ItemColor::Blue,    ItemColor::Yellow,    ItemColor::Purple,
    ItemColor::Orange, ItemColor::DarkBlue, ItemColor::Unknown, ItemColor::Uncolored, ItemColor::Universal};

// Taken as unsigned, so negative numbers are not physical.
constexpr bool IsPhysicalColor(ItemColor color) { return static_cast<uint32_t>(color) < 100u; }
constexpr bool IsUniversalColor(ItemColor color) { return color == ItemColor::Universal; }
constexpr bool IsMatchableColor(ItemColor color) { return IsPhysicalColor(color) || IsUniversalColor(color); }
constexpr bool IsMatchWith(ItemColor a, ItemColor b) {
    return IsMatchableColor(a) && IsMatchableColor(b) && (a == b || IsUniversalColor(a) || IsUniversalColor(b));
}
// The colour still to be chosen when the content is created.
constexpr bool IsUnknown(ItemColor color) { return color == ItemColor::Unknown; }
// Unknown or physical; not Uncolored nor Universal.
constexpr bool IsColored(ItemColor color) { return IsUnknown(color) || IsPhysicalColor(color); }

}  // namespace game::ItemColorUtils
