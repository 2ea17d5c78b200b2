/*
 * Checks the Side helpers: rotation, opposites, conversion to and from vectors and angles,
 * splitting into components, and reordering. These are plain functions of their arguments, so the
 * tests need no runtime or fixture. Sides run counter-clockwise in steps of 45 degrees, and
 * several cases pin what happens to Null and to values outside the table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/engine/Side.h"

using game::Side;
namespace SE = game::SideExtension;

namespace {

TEST(Side, Rotations) {
    struct Case {
        Side side;
        int steps;
        Side ccw, cw;
    };
    // Eight steps make a full turn, so -10 acts as -2: from Top, that is Right for RotateSide and
    // Left for RotateClockWise, while 16 changes nothing. Null turns just as BottomRight does.
    for (const Case& c : {
             Case{Side::BottomRight, 1, Side::Right, Side::Bottom},
             Case{Side::Right, 1, Side::TopRight, Side::BottomRight},
             Case{Side::Right, -1, Side::BottomRight, Side::TopRight},
             Case{Side::Top, -10, Side::Right, Side::Left},
             Case{Side::Left, 16, Side::Left, Side::Left},
             Case{Side::Null, 1, Side::Right, Side::Bottom},
         }) {
        EXPECT_EQ(SE::RotateSide(c.side, c.steps), c.ccw) << static_cast<int>(c.side) << " " << c.steps;
        EXPECT_EQ(SE::RotateClockWise(c.side, c.steps), c.cw) << static_cast<int>(c.side) << " " << c.steps;
    }
    EXPECT_EQ(SE::OppositeSide(Side::TopRight), Side::BottomLeft);
    EXPECT_EQ(SE::OppositeSide(Side::Bottom), Side::Top);
    EXPECT_EQ(SE::OppositeSide(Side::Null), Side::TopLeft);
}

TEST(Side, TableAgreesWithItsVectorsAndOpposites) {
    for (Side s : SE::AllSides) {
        const auto v = SE::ToVector2Int(s);
        EXPECT_EQ(SE::ToSide(v), s);
        // Opposites are checked against the vectors, so an error in either table shows up.
        EXPECT_EQ(SE::ToVector2Int(SE::OppositeSide(s)), -v);
        EXPECT_EQ(SE::IsStraight(s), v.x == 0 || v.y == 0);
        EXPECT_EQ(SE::ToAngle(s), 45.0f * static_cast<float>(static_cast<int>(s)));
    }
    EXPECT_EQ(SE::Cos(Side::TopLeft), -0.7071f);
    EXPECT_EQ(SE::Sin(Side::BottomRight), -0.7071f);
    // A straight side has no part along the other axis, which is given as Null.
    EXPECT_EQ(SE::Horizontal(Side::Top), Side::Null);
    EXPECT_EQ(SE::Vertical(Side::Left), Side::Null);
    EXPECT_EQ(SE::Vertical(Side::BottomLeft), Side::Bottom);
    EXPECT_TRUE(SE::Adjacent(Side::Null).empty());
    EXPECT_EQ(SE::Adjacent(Side::TopRight), (std::vector<Side>{Side::Top, Side::Right}));
    // A value outside the enum gives a zero vector.
    EXPECT_EQ(SE::ToVector2Int(static_cast<Side>(9)), platform::Vector2Int(0, 0));
    EXPECT_EQ(SE::ToAngle(Side::Null), 0.0f);
    // The zero vector gives Bottom, not Null, so a caller that may hold one has to test for it
    // beforehand.
    EXPECT_EQ(SE::ToSide({0, 0}), Side::Bottom);
    // The vector need not be of unit length.
    EXPECT_EQ(SE::ToSide({5, -3}), Side::BottomRight);
    EXPECT_FALSE(SE::IsStraight(Side::Null));
}

TEST(Side, StraightFirst) {
    // Straight sides move to the front, but not in their given order: Right came before Top and
    // ends up after it. The diagonals keep theirs.
    EXPECT_EQ(SE::ReorderStrightFirst({Side::Right, Side::TopRight, Side::Top, Side::TopLeft}),
              (std::vector<Side>{Side::Top, Side::Right, Side::TopRight, Side::TopLeft}));
    EXPECT_EQ(SE::ReorderStrightFirst({}), std::vector<Side>{});
}

}  // namespace
