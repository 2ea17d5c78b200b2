/*
 * Answers questions about directions from one table indexed by the side's numeric value, and turns
 * sides by arithmetic modulo 8. Row is the range check in front of the table, so its callers only
 * handle a null row. X and Y use the header's ToVector2Int instead of the table.
 */
#include "board/engine/Side.h"

namespace game::SideExtension {
namespace {

// The parts of one direction. A straight side has Null for the axis it does not use; its adjacent
// sides are slanted, and those of a slanted side are straight.
struct SideRow {
    float cos, sin;
    Side horizontal, vertical;
    Side adjacentA, adjacentB;
};

// Row order must match the enum values 0 to 7, since Row indexes by value. Adjacent pairs list the
// upper side first for Right and Left, the left one for Top and Bottom, and the vertical one for
// slanted sides.
constexpr std::array<SideRow, 8> Table = {{
    {1.0f, 0.0f, Side::Right, Side::Null, Side::TopRight, Side::BottomRight},
    {Sin45, Sin45, Side::Right, Side::Top, Side::Top, Side::Right},
    {0.0f, 1.0f, Side::Null, Side::Top, Side::TopLeft, Side::TopRight},
    {-Sin45, Sin45, Side::Left, Side::Top, Side::Top, Side::Left},
    {-1.0f, 0.0f, Side::Left, Side::Null, Side::TopLeft, Side::BottomLeft},
    {-Sin45, -Sin45, Side::Left, Side::Bottom, Side::Bottom, Side::Left},
    {0.0f, -1.0f, Side::Null, Side::Bottom, Side::BottomLeft, Side::BottomRight},
    {Sin45, -Sin45, Side::Right, Side::Bottom, Side::Bottom, Side::Right},
}};

const SideRow* Row(Side side) {
    const auto v = static_cast<int32_t>(side);
    return v >= 0 && v < 8 ? &Table[static_cast<size_t>(v)] : nullptr;
}

// Never negative: t - floor(t / 8) * 8.
Side Modulo8(int64_t t) {
    // Division truncates towards zero, so an inexact negative quotient is lowered by one. Right
    // turned clockwise by 3 gives t = -3, q = 0 then -1, and the result 5, BottomLeft. An exact -8
    // keeps q = -1 and gives 0.
    int64_t q = t / 8;
    if (t % 8 != 0 && t < 0) --q;
    return static_cast<Side>(t - q * 8);
}

}  // namespace

Side RotateClockWise(Side side, int32_t steps) { return Modulo8(static_cast<int64_t>(side) - steps); }
// Null is not kept: -1 + 4 gives 3, TopLeft.
Side OppositeSide(Side side) { return Modulo8(static_cast<int64_t>(side) + 4); }

int32_t X(Side side) { return ToVector2Int(side).x; }
int32_t Y(Side side) { return ToVector2Int(side).y; }
float Cos(Side side) { return Row(side) ? Row(side)->cos : 0.0f; }
float Sin(Side side) { return Row(side) ? Row(side)->sin : 0.0f; }
// Null gives the same 0 as Right, so the angle alone cannot tell them apart.
float ToAngle(Side side) { return side == Side::Null ? 0.0f : static_cast<float>(static_cast<int32_t>(side) * 45); }
Side Horizontal(Side side) { return Row(side) ? Row(side)->horizontal : Side::Null; }
Side Vertical(Side side) { return Row(side) ? Row(side)->vertical : Side::Null; }

std::vector<Side> Adjacent(Side side) {
    if (const SideRow* r = Row(side)) return {r->adjacentA, r->adjacentB};
    return {};
}

// Only signs count, not the nearest angle: (5, 1) is TopRight.
Side ToSide(platform::Vector2Int step) {
    if (step.x > 0) return step.y > 0 ? Side::TopRight : step.y == 0 ? Side::Right : Side::BottomRight;
    if (step.x < 0) return step.y > 0 ? Side::TopLeft : step.y == 0 ? Side::Left : Side::BottomLeft;
    return step.y > 0 ? Side::Top : Side::Bottom;
}

std::vector<Side> ReorderStrightFirst(const std::vector<Side>& input) {
    std::vector<Side> result = input;
    for (size_t i = 0; i < result.size(); ++i) {
        if (!IsStraight(result[i])) continue;
        const Side s = result[i];
        // Erasing at i and inserting at the front moves only the elements before i, so the next
        // index is still the next unvisited one. {Right, TopRight, Top} becomes {Top, Right,
        // TopRight}.
        result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
        result.insert(result.begin(), s);
    }
    return result;
}

}  // namespace game::SideExtension
