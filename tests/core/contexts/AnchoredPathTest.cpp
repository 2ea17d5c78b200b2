// The anchored-position path tween: where it starts, the path kinds, the resolution floor, its
// target.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/behaviours/DOAnchoredPath.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

using namespace game;

namespace {

// Drives a tween that moves a UI element's anchored position along a list of points and samples
// where the element is on the way. The fixture creates a rect-transform object at the origin, and
// the tests either step the runtime's clock or jump the tween to a given time. The runtime is
// declared before the object's handle, so it exists first and goes last. The raw rect pointer is
// valid only while that object lives.
struct AnchoredPathTest : ::testing::Test {
    void SetUp() override {
        go = platform::GameObject::Create("fly-in", platform::TransformKind::Rect);
        rect = dynamic_cast<platform::RectTransform*>(go->transform());
        ASSERT_NE(rect, nullptr);
        rect->anchoredPosition = {0, 0};
    }
    platform::harness::TestRuntime runtime;  // 0.02 s frames
    platform::Handle<platform::GameObject> go;
    platform::RectTransform* rect = nullptr;
};

TEST_F(AnchoredPathTest, WalksFromWhereTheElementStandsToTheLastPointDroppingZ) {
    // The start shares x = 10 with the first point, so the first leg is vertical: (10,0) to
    // (10,10), then on to (20,10). At even speed a quarter of the 20 units is (10,5).
    rect->anchoredPosition = {10, 0};
    auto tween = DOAnchoredPath(*rect, {{10, 10, 5}, {20, 10, 7}}, 1.0f, PathType::Linear);
    tween->SetEase(platform::Ease::Linear);
    runtime.Step();
    tween->Goto(0.25f);
    EXPECT_NEAR(rect->anchoredPosition.x, 10.0f, 1e-4f) << "on the first leg, which starts where the element stood";
    EXPECT_GT(rect->anchoredPosition.y, 0.0f);
    EXPECT_LT(rect->anchoredPosition.y, 10.0f);
    // Playback resumes from 0.25 s, so one more second runs past the 1 s duration and the tween
    // finishes.
    tween->Play();
    runtime.StepSeconds(1.0);
    EXPECT_EQ(rect->anchoredPosition, (platform::Vector2{20, 10}));
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(AnchoredPathTest, CurvedPathsBendAndAResolutionBelowOneIsOne) {
    // From the origin the two legs are equally long, so a quarter of the way is the middle of the
    // first, (5,5). On a straight leg x equals y there, while a smooth curve leaves the diagonal.
    const std::vector<platform::Vector3> points{{10, 10, 0}, {20, 0, 0}};
    struct Case {
        PathType type;
        std::vector<platform::Vector3> path;
        int32_t resolution;
        bool straight;  // a quarter of the way the element is still on the straight first leg
    };
    // Resolutions 0 and -3 act as 1, which leaves each leg a single straight piece. The Bezier
    // entry gives its end point first and then its two controls, so it also ends at (20,0).
    const std::vector<Case> cases = {
        {PathType::CatmullRom, points, 10, false},
        {PathType::CatmullRom, points, 0, true},
        {PathType::CatmullRom, points, -3, true},
        {PathType::CubicBezier, {{20, 0, 0}, {0, 20, 0}, {20, 20, 0}}, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.resolution);
        rect->anchoredPosition = {0, 0};
        auto tween = DOAnchoredPath(*rect, c.path, 1.0f, c.type, PathMode::Full3D, c.resolution);
        tween->SetEase(platform::Ease::Linear);
        runtime.Step();
        tween->Goto(0.25f);
        const bool straight = std::abs(rect->anchoredPosition.x - rect->anchoredPosition.y) < 1e-3f;
        EXPECT_EQ(straight, c.straight) << rect->anchoredPosition.x << ", " << rect->anchoredPosition.y;
        if (c.type == PathType::CubicBezier) {
            EXPECT_GT(rect->anchoredPosition.y, 5.0f) << "pulled toward the controls";
        }
        // Completing jumps to the end, so every case must finish at the same point whatever its
        // curve.
        tween->Complete();
        EXPECT_EQ(rect->anchoredPosition, (platform::Vector2{20, 0}));
    }
}

TEST_F(AnchoredPathTest, KillingTheElementsTweensStopsIt) {
    auto tween = DOAnchoredPath(*rect, {{100, 0, 0}}, 1.0f);
    runtime.StepSeconds(0.2);
    // The tween is found by its target, the element itself, and the result is the number of tweens
    // killed.
    EXPECT_EQ(platform::Tweens::Kill(static_cast<const platform::Object*>(rect)), 1);
    const platform::Vector2 at = rect->anchoredPosition;
    // Only 0.7 s of the 1 s would have passed by now, so a tween still alive would have moved the
    // element.
    runtime.StepSeconds(0.5);
    EXPECT_EQ(rect->anchoredPosition, at);
}

}  // namespace
