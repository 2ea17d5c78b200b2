// A walking character's draw order against the static comparators its collider touches, over
// real 2D contacts: nearest above and below, exact level, a moving line, two lines, objects not
// drawn flat, the rest after the last contact, and comparators short of reference points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "testkit/AllocationCounter.h"
#include "world/objects/DynamicSortingComparator.h"
#include "world/objects/SortingComparator.h"

namespace {

using game::DynamicSortingComparator;
using game::SortingComparator;
using game::SortingType;
using platform::Handle;
using platform::Vector3;

// The recipe for one standing object. Each recipe has its own order number, and upper and lower
// differ only in sign, so the walker's resulting order tells both which comparator won and which
// side was chosen.
struct Static {
    SortingType type;
    std::vector<Vector3> points;  // relative to the object at the origin
    int order;                    // upper = order, lower = -order
    bool flat = true;
};

class SortingTest : public ::testing::Test {
protected:
    // The character stands at the origin, its reference at its feet (or a line across them).
    void MakeCharacter(SortingType type = SortingType::Point,
                       std::vector<Vector3> points = {Vector3{0.0f, 0.0f, 0.0f}}) {
        // The circle of radius 0.5 at the origin lies well inside the 4 by 4 boxes that Add makes,
        // which reach 2 units each way. Contact therefore does not depend on where the reference
        // points are.
        auto object = platform::GameObject::Create("Walker");
        object->AddComponent<platform::Rigidbody2D>();
        object->AddComponent<platform::CircleCollider2D>()->radius = 0.5f;
        group = object->AddComponent<platform::SortingGroup>();
        // The model is a child object of its own, so depth can be pushed on it while the walker
        // itself, which carries the collider, stays where it is.
        auto model = platform::GameObject::Create("Model");
        model->transform()->SetParent(object->transform(), false);
        walker = object->AddComponent<DynamicSortingComparator>();
        walker->sortingType = type;
        walker->points = std::move(points);
        walker->sortingGroup = group;
        walker->model = model->transform();
    }
    // Every object is placed at the origin and remembered in the statics list, which lets the
    // table test remove it before the next case.
    Handle<SortingComparator> Add(const Static& s) {
        auto object = platform::GameObject::Create("Static" + std::to_string(s.order));
        object->AddComponent<platform::BoxCollider2D>()->size = {4.0f, 4.0f};
        auto c = object->AddComponent<SortingComparator>();
        c->sortingType = s.type;
        c->points = s.points;
        c->sortingOrderUpper = s.order;
        c->sortingOrderLower = -s.order;
        c->Is2DObject = s.flat;
        statics.push_back(object);
        return c;
    }
    // Reads the world depth. The walker stays at z 0 in these tests, so this is the push given to
    // the model alone.
    float ModelZ() const { return walker->model->position().z; }

    platform::harness::TestRuntime t;
    Handle<DynamicSortingComparator> walker;
    Handle<platform::SortingGroup> group;
    std::vector<Handle<platform::GameObject>> statics;
};

const Static PointBelow{SortingType::Point, {{0.0f, -0.5f, 0.0f}}, 11};
const Static PointAbove{SortingType::Point, {{0.0f, 0.3f, 0.0f}}, 12};
const Static PointLevel{SortingType::Point, {{1.0f, 0.0f, 0.0f}}, 13};
const Static LineAbove{SortingType::Line, {{-1.0f, 0.2f, 0.0f}, {1.0f, 0.2f, 0.0f}}, 21};
const Static LineBelowFar{SortingType::Line, {{-1.0f, -0.9f, 0.0f}, {1.0f, -0.9f, 0.0f}}, 22};
// The walker at x 0 lies outside the span from 1 to 3, so the distance runs to the end at (1, 1),
// about 1.41, and not straight up to the line's height of 1.
const Static LineBeyondEnd{SortingType::Line, {{1.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f}}, 23};  // nearest end (1, 1)

TEST_F(SortingTest, TheNearestComparatorOnEitherSideDecidesTheOrder) {
    struct Case {
        const char* what;
        SortingType walkerType;
        // In the table, {{}} is a list holding one point at zero, not an empty list, so a point
        // walker always has the one reference it needs.
        std::vector<Vector3> walkerPoints;
        std::vector<Static> statics;
        int order;
    } cases[] = {
        {"point 0.5 below, line 0.2 above: in front of the line", SortingType::Point, {{}}, {PointBelow, LineAbove}, 21},
        {"the same met the other way round", SortingType::Point, {{}}, {LineAbove, PointBelow}, 21},
        {"only a point below: behind it", SortingType::Point, {{}}, {PointBelow}, -11},
        {"a point above nearer than a line below", SortingType::Point, {{}}, {LineBelowFar, PointAbove}, 12},
        {"level with a point: order 0", SortingType::Point, {{}}, {PointLevel}, 0},
        {"beyond a line's end, measured to the end", SortingType::Point, {{}}, {LineBeyondEnd}, 23},
        // A moving line sees a static point's distance from itself: a point above is positive.
        {"a moving line under a point above", SortingType::Line, {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
         {PointAbove}, -12},
        {"a moving line over a point below", SortingType::Line, {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
         {PointBelow}, 11},
        {"two lines never sort", SortingType::Line, {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, {LineAbove}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCharacter(c.walkerType, c.walkerPoints);
        for (const Static& s : c.statics) Add(s);
        t.Step();
        // Confirms that every object was really touched, so an order of 0 means that sorting chose
        // it and not that a contact was missed.
        EXPECT_EQ(walker->Collisions().Count(), static_cast<int>(c.statics.size()));
        EXPECT_EQ(group->sortingOrder, c.order);
        // These objects are all drawn flat, so they may change the order but never the depth.
        EXPECT_EQ(ModelZ(), 0.0f);
        platform::Object::Destroy(walker->gameObject());
        for (auto& s : statics) platform::Object::Destroy(s);
        statics.clear();
        // The cases share one runtime. The extra step lets the removals take effect, so the next
        // walker does not touch objects left from this case.
        t.Step();
    }
}

// Each non-flat comparator below the walker adds 1 to the model's depth. The point at -0.5 and the
// line at -0.2 count, the point at 0.5 does not, so the depth is 2.
TEST_F(SortingTest, ComparatorsNotDrawnFlatPushTheModelBackWhileItStandsAboveThem) {
    MakeCharacter();
    Add({SortingType::Point, {{0.0f, -0.5f, 0.0f}}, 31, false});
    Add({SortingType::Line, {{-1.0f, -0.2f, 0.0f}, {1.0f, -0.2f, 0.0f}}, 32, false});
    Add({SortingType::Point, {{0.0f, 0.5f, 0.0f}}, 33, false});  // above the walker: no push
    t.Step();
    EXPECT_EQ(ModelZ(), 2.0f);
    EXPECT_EQ(group->sortingOrder, 0) << "depth only, no order";
    t.Step();
    EXPECT_EQ(ModelZ(), 2.0f) << "recomputed from z 0 each frame, not added up";

    // It runs every frame while touching: nothing allocated once warm.
    testkit::AllocationCounter count;
    // Update is called directly with no physics step in between, so the count covers the walker's
    // own work over a steady set of contacts.
    for (int frame = 0; frame < 300; ++frame) walker->Update();
    EXPECT_EQ(count.Allocations(), 0);
}

// Uses one flat line for the order and one non-flat point for the depth, so each result can be
// followed separately as the contacts end one after the other.
TEST_F(SortingTest, TheLastContactEndingResetsTheOrderOnceAndThenNothingIsComputed) {
    MakeCharacter();
    Handle<SortingComparator> line = Add(LineAbove);
    Add({SortingType::Point, {{0.0f, -0.5f, 0.0f}}, 41, false});
    t.Step();
    EXPECT_EQ(group->sortingOrder, 21);
    EXPECT_EQ(ModelZ(), 1.0f);

    // Walking out of the line's box: one contact left, still sorted every frame.
    platform::Object::Destroy(line->gameObject());
    t.Step();
    EXPECT_EQ(walker->Collisions().Count(), 1);
    // The remaining point is not drawn flat and so gives no order. The 21 from the line must not
    // linger once the line is gone.
    EXPECT_EQ(group->sortingOrder, 0);
    EXPECT_EQ(ModelZ(), 1.0f);
    EXPECT_TRUE(walker->NeedToUpdate());

    // At x 20 the walker is far beyond the box's reach of 2 plus its own radius of 0.5, so the
    // last contact ends.
    walker->transform()->set_position({20.0f, 0.0f, 0.0f});
    t.Step();
    EXPECT_EQ(walker->Collisions().Count(), 0);
    EXPECT_EQ(ModelZ(), 0.0f) << "the last recompute puts depth back";
    EXPECT_FALSE(walker->NeedToUpdate());

    // The order and depth are set by hand to values that a recompute would overwrite. If they
    // survive three frames, nothing was computed.
    group->sortingOrder = 5;
    walker->model->set_position({20.0f, 0.0f, 3.0f});
    t.StepFrames(3);
    EXPECT_EQ(group->sortingOrder, 5) << "at rest until the next contact";
    EXPECT_EQ(ModelZ(), 3.0f);

    walker->transform()->set_position({0.0f, 0.0f, 0.0f});
    t.Step();
    EXPECT_EQ(ModelZ(), 1.0f) << "the next contact wakes it";
}

// A line needs two points and a point needs one. The short ones are skipped and leave the order at
// 0, and three frames of contact still give one message for each.
TEST_F(SortingTest, AComparatorShortOfReferencePointsSortsNothingAndSaysSoOnce) {
    MakeCharacter();
    Add({SortingType::Line, {{0.0f, 0.2f, 0.0f}}, 51});  // a line with one point
    Add({SortingType::Point, {}, 52});
    t.StepFrames(3);
    EXPECT_EQ(group->sortingOrder, 0);
    EXPECT_EQ(t.log().CountContaining(platform::LogType::Error, "reference points where it needs 2"), 1) << t.log().Dump();
    EXPECT_EQ(t.log().CountContaining(platform::LogType::Error, "has 0 reference points where it needs 1"), 1);

    // The distance helpers on their own.
    Vector3 contact;
    // The point lies above the middle part of the segment in x, so the contact is (0.5, 0). The
    // distance is 1, and negative because the point is below the line.
    EXPECT_FLOAT_EQ(SortingComparator::GetLineDistance(contact, {0.5f, -1.0f, 0.0f}, {0, 0, 0}, {2, 0, 0}), -1.0f);
    EXPECT_EQ(contact, (Vector3{0.5f, 0.0f, 0.0f}));
    // The point lies before the segment's start, so the contact is held at (0, 0). The offset of
    // -3 and 4 gives a distance of 5, positive because the point is above.
    EXPECT_FLOAT_EQ(SortingComparator::GetLineDistance(contact, {-3.0f, 4.0f, 0.0f}, {0, 0, 0}, {2, 0, 0}), 5.0f);
    EXPECT_EQ(contact, (Vector3{0.0f, 0.0f, 0.0f}));
    // Only the heights count: 2 minus 0.5 is 1.5, and the 5 units between them in x are ignored.
    EXPECT_EQ(SortingComparator::GetPointsDistance({0, 2, 0}, {5, 0.5f, 0}), 1.5f);
}

}  // namespace
