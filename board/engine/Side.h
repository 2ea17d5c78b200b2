#pragma once
// The eight directions of the board grid, counter-clockwise from Right; even values are the
// straight sides, odd ones the slanted sides.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/math/VectorInt.h"

namespace game {

enum class Side : int32_t {
    Null = -1,
    Right = 0,
    TopRight = 1,
    Top = 2,
    TopLeft = 3,
    Left = 4,
    BottomLeft = 5,
    Bottom = 6,
    BottomRight = 7,
};
PLATFORM_ENUM(Side, Null, Right, TopRight, Top, TopLeft, Left, BottomLeft, Bottom, BottomRight)

namespace SideExtension {

inline const std::vector<Side> AllSides = {Side::Right, Side::TopRight,   Side::Top,    Side::TopLeft,
                                           Side::Left,  Side::BottomLeft, Side::Bottom, Side::BottomRight};
inline const std::vector<Side> OnlyStraightSides = {Side::Right, Side::Top, Side::Left, Side::Bottom};
inline const std::vector<Side> OnlySlantedSides = {Side::TopRight, Side::TopLeft, Side::BottomLeft, Side::BottomRight};
// Four digits on purpose: the board's diagonal maths uses this value, not the exact root.
inline constexpr float Sin45 = 0.7071f;

// Null takes part as -1 in the rotations: callers test IsNotNull first where it can occur.
// Inline as the match finder rotates sides in its innermost loop.
constexpr Side RotateSide(Side side, int32_t steps) {
    const int64_t t = (static_cast<int64_t>(side) + steps) % 8;
    return static_cast<Side>(t < 0 ? t + 8 : t);
}
Side RotateClockWise(Side side, int32_t steps);
Side OppositeSide(Side side);

constexpr bool IsNotNull(Side side) { return side != Side::Null; }
constexpr bool IsStraight(Side side) {
    return static_cast<int32_t>(side) >= 0 && static_cast<int32_t>(side) % 2 == 0;
}
constexpr bool IsHorizontal(Side side) { return side == Side::Right || side == Side::Left; }
constexpr bool IsVertical(Side side) { return side == Side::Top || side == Side::Bottom; }

// Table lookups; Null and values outside 0 to 7 give 0, (0, 0), Null or an empty list.
int32_t X(Side side);
int32_t Y(Side side);
float Cos(Side side);
float Sin(Side side);
// Inline for the same reason as RotateSide.
constexpr platform::Vector2Int ToVector2Int(Side side) {
    constexpr int32_t xs[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    constexpr int32_t ys[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const auto v = static_cast<int32_t>(side);
    return v >= 0 && v < 8 ? platform::Vector2Int{xs[v], ys[v]} : platform::Vector2Int{};
}
float ToAngle(Side side);
Side Horizontal(Side side);
Side Vertical(Side side);
std::vector<Side> Adjacent(Side side);

// The direction of a step by the signs of its components; the zero step gives Bottom.
Side ToSide(platform::Vector2Int step);
// Straight sides moved to the front (in reverse of their input order), slanted ones after.
std::vector<Side> ReorderStrightFirst(const std::vector<Side>& input);

}  // namespace SideExtension
}  // namespace game
