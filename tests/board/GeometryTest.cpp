/*
 * Covers the board's geometry and general utilities: converting positions to cells, grid
 * distances, angles, text parsing, dictionary and array helpers, curves, easing and a timed wait.
 * The fixture puts a game::Project into a running scene because the cell conversion takes its slot
 * spacing from there; the pure helpers do not touch it. The wait test instead drives the runtime
 * frame by frame and measures with the platform clock. Float results are compared exactly where
 * the arithmetic is exact and with a tolerance where trigonometry is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "BoardFixtures.h"
#include "board/engine/Easing.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/engine/WaitWithDelay.h"
#include "platform/base/StaticState.h"
#include "platform/loop/RoutineScheduler.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"

using platform::Vector2;
using platform::Vector2Int;
namespace U = game::Utils;

namespace {

// The base SetUp comes first, as the scene object is created within the runtime it prepares. The
// pointer does not own the component.
class GeometryTest : public board_test::WithRuntime {
protected:
    void SetUp() override {
        WithRuntime::SetUp();
        hub = &*platform::GameObject::Create("Hub")->AddComponent<game::Project>();
    }
    game::Project* hub = nullptr;
};

TEST_F(GeometryTest, PositionsToCellsRoundHalvesToEven) {
    struct Case {
        float spacing;
        Vector2 position;
        Vector2Int cell;
    };
    // The cell is position / spacing - 0.5, rounded per axis. With spacing 2, 5 gives 2.5 - 0.5 =
    // 2 and 1 gives 0. At spacing 1, -0.2 gives -0.7, which rounds to -1.
    for (const Case& c : {
             Case{1.0f, {0.5f, 0.5f}, {0, 0}},
             Case{1.0f, {3.5f, 8.5f}, {3, 8}},
             Case{1.0f, {2.0f, 2.0f}, {2, 2}},  // 1.5 rounds up to 2
             Case{1.0f, {3.0f, 3.0f}, {2, 2}},  // 2.5 rounds down to 2
             Case{1.0f, {0.0f, -0.2f}, {0, -1}},  // -0.5 rounds to 0
             Case{2.0f, {5.0f, 1.0f}, {2, 0}},
         }) {
        hub->DistanceBetweenSlots = c.spacing;
        EXPECT_EQ(U::TransformPosToSlotPos(c.position), c.cell) << c.position.x << "," << c.position.y;
    }
    hub->DistanceBetweenSlots = 1.5f;
    // Converting a cell to its position and back must return the same cell, for negative cells as
    // well and at a spacing other than 1.
    for (int x = -2; x < 12; ++x)
        for (int y = -1; y < 9; ++y)
            EXPECT_EQ(U::TransformPosToSlotPos(U::SlotPosToLocalPosOnTheField(Vector2Int{x, y})), Vector2Int(x, y));
    // Without a main project there is no spacing to read, so the conversion throws rather than
    // assuming one.
    game::Project::set_Main(nullptr);
    EXPECT_THROW(U::TransformPosToSlotPos({0.0f, 0.0f}), platform::NullReferenceError);
}

TEST_F(GeometryTest, GridAndVectorHelpers) {
    EXPECT_EQ(U::WithSide({3, 3}, game::Side::BottomLeft), Vector2Int(2, 2));
    // Four-way distance adds the axes, 3 + 4 = 7. Eight-way distance takes the larger one, 4,
    // since a diagonal step covers both.
    EXPECT_EQ(U::FourSideDistanceTo({0, 0}, {3, -4}), 7);
    EXPECT_EQ(U::EightSideDistanceTo({0, 0}, {3, -4}), 4);
    // The upper bound counts as inside: y = 9 hits with a limit of 9, while x = 12 is beyond 11.
    EXPECT_TRUE(U::IsItHit({2, 9}, 0, 0, 11, 9));
    EXPECT_FALSE(U::IsItHit({12, 0}, 0, 0, 11, 9));
    // Squared lengths are 0.64 + 0.64 = 1.28 and 0.49 + 0.49 = 0.98, on either side of 1.
    EXPECT_TRUE(U::DistanceIsMoreThen({0.8f, 0.8f}, 1.0f));
    EXPECT_FALSE(U::DistanceIsMoreThen({0.7f, 0.7f}, 1.0f));
    // The length is exactly 1 here, so the "less" check includes equality.
    EXPECT_TRUE(U::DistanceIsLessThen({0.0f, -1.0f}, 1.0f));
    EXPECT_FALSE(U::DistanceIsLessThen({1.01f, 0.0f}, 1.0f));
    // A zero vector has no direction and is given angle 0. Other angles are reported without a
    // sign, so straight down is 270 and not -90.
    EXPECT_EQ(U::Angle({0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(U::Angle({0.0f, 1.0f}), 90.0f);
    EXPECT_EQ(U::Angle({0.0f, -1.0f}), 270.0f);
    EXPECT_NEAR(U::Angle({-1.0f, -1.0f}), 225.0f, 1e-4f);
    // Positive degrees turn counter-clockwise. The cosine of 90 degrees is not exactly 0 in
    // floating point, hence the tolerance.
    const Vector2 r = U::Rotate({1.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
}

TEST_F(GeometryTest, TextParsing) {
    EXPECT_EQ(U::ParseVector2Int("(3, -4)"), Vector2Int(3, -4));
    // The bracketed pair is found inside surrounding text. The integer parser insists on the
    // brackets, while the float parser below also takes a bare "0.25, 4".
    EXPECT_EQ(U::ParseVector2Int("at (10,2) now"), Vector2Int(10, 2));
    try {
        U::ParseVector2Int("3,4");
        ADD_FAILURE();
    } catch (const platform::FormatError& e) {
        EXPECT_EQ(e.Message(), "Can't to parse \"3,4\" to int2 format. It must have next format: (int,int)");
    }
    EXPECT_EQ(U::ParseVector2("(1.5,-2)"), Vector2(1.5f, -2.0f));
    EXPECT_EQ(U::ParseVector2("0.25, 4"), Vector2(0.25f, 4.0f));
    EXPECT_THROW(U::ParseVector2("(7)"), platform::FormatError);
    EXPECT_THROW(U::ParseVector2("(a,b)"), platform::FormatError);
    EXPECT_EQ(U::NameFormat("SimpleChipSpawner"), "Simple Chip Spawner");
    EXPECT_EQ(U::NameFormat("ABooster", "A", "", true), "Booster");
    EXPECT_EQ(U::NameFormat("GloveBoosterView", "", "View", true), "Glove Booster");
    EXPECT_EQ(U::NameFormat("GloveBoosterView", "", "View", false), "GloveBooster");
    const std::string key = U::GenerateKey(16);
    EXPECT_EQ(key.size(), 16u);
    // The key's content is not predictable, so its length and alphabet are checked. The cast
    // matters because isalnum is undefined for negative char values.
    for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
    EXPECT_TRUE(U::GenerateKey(0).empty());
}

TEST_F(GeometryTest, MapAndArrayHelpers) {
    platform::Dictionary<std::string, int> map;
    U::Set(map, std::string("a"), 1);
    U::Set(map, std::string("b"), 2);
    U::Set(map, std::string("a"), 3);
    EXPECT_EQ(U::Get(map, std::string("a")), 3);
    EXPECT_EQ(U::Get(map, std::string("zz")), 0);
    // The result is a separate dictionary. The source holds a = 3 and b = 2 and still has both
    // entries afterwards.
    const auto kept = U::RemoveAll(&map, [](const auto& p) { return p.Value == 3; });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Count(), 1);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_FALSE(U::RemoveAll(static_cast<const platform::Dictionary<std::string, int>*>(nullptr),
                              [](const auto&) { return true; }));
    const std::vector<int> values = {4, 5, 4};
    EXPECT_EQ(U::IndexOf(&values, 4), 0);
    EXPECT_EQ(U::IndexOf(&values, 9), -1);
    const std::vector<int> empty;
    try {
        // An empty array is an error here, unlike a value that is not found, which gives -1.
        U::IndexOf(&empty, 1);
        ADD_FAILURE();
    } catch (const platform::NullReferenceError& e) {
        EXPECT_EQ(e.Message(), "Array is null or empty");
    }
}

TEST_F(GeometryTest, CurvesAndEasing) {
    // The midpoint is (1, 0, 2). The bend adds 1 on y, at right angles to travel along x, and z
    // stays the plain average.
    const auto curve = game::CurveUtils::CreateCurve({0, 0, 0}, {2, 0, 4}, 0.5f, 1.0f);
    EXPECT_EQ(curve[0], platform::Vector3(0, 0, 0));
    EXPECT_EQ(curve[1], platform::Vector3(1, 1, 2));  // bent to the left of travel
    EXPECT_EQ(curve[2], platform::Vector3(2, 0, 4));
    // Start and end coincide, so there is no direction to bend against; the middle point must stay
    // put instead of becoming NaN.
    const auto still = game::CurveUtils::CreateCurve({1, 1, 0}, {1, 1, 0}, 2.0f, 5.0f);
    EXPECT_EQ(still[1], platform::Vector3(1, 1, 0));
    using game::EasingFunctions::EaseInOutQuad;
    EXPECT_EQ(EaseInOutQuad(0.0f), 0.0f);
    // The first half is 2t², giving 2 * 0.0625 = 0.125. The second mirrors it as 1 - 2(1 - t)²,
    // giving 0.875, and both meet at 0.5.
    EXPECT_EQ(EaseInOutQuad(0.25f), 0.125f);
    EXPECT_EQ(EaseInOutQuad(0.5f), 0.5f);
    EXPECT_EQ(EaseInOutQuad(0.75f), 0.875f);
    EXPECT_EQ(EaseInOutQuad(1.0f), 1.0f);
}

// The wait is passed by value so that the coroutine's frame holds its own reference. The flag is a
// plain pointer and must outlive the routine.
platform::Routine WaitOn(platform::Ref<game::WaitWithDelay> wait, bool* done) {
    co_yield wait;
    *done = true;
}

TEST_F(GeometryTest, WaitWithDelayNeedsAnUnbrokenStretch) {
    bool condition = true, done = false;
    auto wait = platform::MakeRef<game::WaitWithDelay>([&] { return condition; }, 0.2f);
    platform::RoutineScheduler::Get().Start(this, WaitOn(wait, &done));
    runtime->StepFrames(7);  // true for about 0.15 s
    EXPECT_FALSE(done);
    // A single frame with the condition false has to discard the 0.15 s already gathered.
    condition = false;
    runtime->Step();
    condition = true;
    runtime->Step();  // the first frame that sees it hold again
    const float heldSince = platform::Time::time();
    // The frame limit keeps a wait that does not finish from hanging the run.
    int frames = 0;
    while (!done && frames < 100) {
        runtime->Step();
        ++frames;
    }
    EXPECT_TRUE(done);
    // Ends in the first frame more than 0.2 s after that.
    EXPECT_GT(platform::Time::time() - heldSince, 0.2f);
    // Seven frames last about 0.15 s, so the extra 0.021 allows for roughly one frame of
    // overshoot.
    EXPECT_LE(platform::Time::time() - heldSince, 0.2f + 0.021f);
}

}  // namespace
