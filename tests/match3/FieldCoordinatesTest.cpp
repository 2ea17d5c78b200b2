// Slot positions of the grid in the field's local space.

#include <gtest/gtest.h>

#include "board/engine/Project.h"
#include "tests/board/BoardFixtures.h"
#include "board/engine/Utils.h"
#include "platform/scene/GameObject.h"

namespace {

// Slot s maps to (s + 0.5) * pitch on each axis, so a whole coordinate names a slot's centre and
// the field's corner is the origin.
class FieldCoordinates : public board_test::WithRuntime {};

TEST_F(FieldCoordinates, SlotCentresLieHalfAPitchInFromTheFieldsCorner) {
    auto hub = platform::GameObject::Create("Hub")->AddComponent<game::Project>();
    // A pitch other than 1 keeps the scaling and the half-pitch offset apart: at 2 the result is
    // 2s + 1.
    hub->DistanceBetweenSlots = 2.0f;
    struct Case {
        platform::Vector2 slot, local;
    };
    // Slot (11, 8) gives (11.5 * 2, 8.5 * 2) = (23, 17). Fractional and negative slots follow the
    // same line without rounding or clamping: -1 gives -0.5 * 2 = -1.
    for (const Case& c : {Case{{0.0f, 0.0f}, {1.0f, 1.0f}}, Case{{11.0f, 8.0f}, {23.0f, 17.0f}},
                          Case{{0.25f, 0.0f}, {1.5f, 1.0f}}, Case{{-1.0f, 0.5f}, {-1.0f, 2.0f}}}) {
        const platform::Vector2 local = game::Utils::SlotPosToLocalPosOnTheField(c.slot);
        EXPECT_FLOAT_EQ(local.x, c.local.x) << c.slot.x << "," << c.slot.y;
        EXPECT_FLOAT_EQ(local.y, c.local.y) << c.slot.x << "," << c.slot.y;
    }
    // Whole cells give the same as their float positions.
    EXPECT_EQ(game::Utils::SlotPosToLocalPosOnTheField(platform::Vector2Int{3, 4}),
              game::Utils::SlotPosToLocalPosOnTheField(platform::Vector2{3.0f, 4.0f}));
}

}  // namespace
