/*
 * Exercises the 2D physics queries and the contact messages sent at each step. Tests place
 * colliders, move or change them, step the runtime and then compare query results or the shared
 * log of enter and exit lines. Queries answer at once, while enters are found by a step, so moving
 * an object logs nothing until the runtime is stepped. Some tests also count allocations, after a
 * few rounds have let the buffers grow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "testkit/AllocationCounter.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

// Writes down each contact message its object receives as a line of text, so that a test can
// compare which messages came and in what order.
class ContactLog final : public Behaviour {
public:
    // The log is borrowed, not owned, and must outlive the component. Copies write to the same
    // log.
    explicit ContactLog(Lines* log) : log_(log) {}
    ContactLog(const ContactLog&) = default;
    void OnTriggerEnter2D(Collider2D& other) override { Add("trigger+", other.gameObject()->name()); }
    void OnTriggerExit2D(Collider2D& other) override { Add("trigger-", other.gameObject()->name()); }
    void OnCollisionEnter2D(Collision2D& c) override { Add("collide+", c.gameObject()->name()); }
    void OnCollisionExit2D(Collision2D& c) override { Add("collide-", c.gameObject()->name()); }

private:
    // The receiver comes first, then the kind with + for enter or - for exit, then the other
    // object: "mover trigger+zone".
    void Add(const char* what, const std::string& other) { log_->push_back(gameObject()->name() + " " + what + other); }
    Lines* log_;
};

class Physics2DTest : public ::testing::Test {
protected:
    // Makes a box centred on the given point, with no body. A test that needs one adds it itself,
    // since the body decides which messages are sent.
    Handle<GameObject> Box(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
        auto go = GameObject::Create(name);
        go->transform()->set_position({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>()->size = size;
        go->AddComponent<ContactLog>(&log);
        return go;
    }
    // Before the runtime: the objects it destroys at the end still send their exits to it.
    Lines log;
    Runtime rt;
};

TEST_F(Physics2DTest, PointQueryGivesTheFirstCreatedEnabledCollider) {
    auto a = Box("a", {0, 0}, {2, 2});
    auto b = Box("b", {0.5f, 0}, {2, 2});
    auto c = GameObject::Create("c");
    c->AddComponent<CircleCollider2D>()->radius = 0.25f;
    c->transform()->set_position({3, 0, 0});
    struct Case {
        Vector2 p;
        const char* expected;
    };
    // Box a covers x from -1 to 1 and b from -0.5 to 1.5, so the origin lies in both and a,
    // created first, wins. The point (1, 1) lies on the edges of both, and edges count. For the
    // circle, (3.2, 0.1) is about 0.22 from the centre and inside the radius of 0.25, while (3.3,
    // 0) is 0.3 away.
    const Case cases[] = {{{0, 0}, "a"}, {{1.4f, 0}, "b"}, {{3.2f, 0.1f}, "c"}, {{3.3f, 0}, ""}, {{1, 1}, "a"}};
    for (const Case& k : cases) {
        // A ray without a direction is a query at its origin.
        const RaycastHit2D hit = Physics2D::Raycast(k.p, Vector2::zero());
        EXPECT_EQ(hit ? hit.collider->gameObject()->name() : std::string(), k.expected) << k.p.x << "," << k.p.y;
    }
    // A disabled collider is passed over, and so is one on an inactive object. Each change
    // uncovers what lies beneath without a step in between.
    a->GetComponent<BoxCollider2D>()->set_enabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject()->name(), "b");
    b->SetActive(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
}

TEST_F(Physics2DTest, RaysSortByDistanceAndRespectMasksAndLength) {
    auto near = Box("near", {2, 0});
    auto far = Box("far", {5, 0});
    far->set_layer(8);
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject(), near.Get());
    // The near box is 1 wide around x = 2, so the ray meets it at 1.5, and the normal points back
    // at the ray.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
    // The far box begins at 4.5, beyond a ray of length 3.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 3.0f).size(), 1u);
    // The mask has one bit per layer; bit 8 alone lets the ray pass through the nearer box.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::Infinity, 1 << 8).collider->gameObject(), far.Get());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    // Triggers are hit by queries until the global switch is turned off. Then only the solid far
    // box is left.
    near->GetComponent<BoxCollider2D>()->isTrigger = true;
    Physics2D::set_queriesHitTriggers(false);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 1u);
}

TEST_F(Physics2DTest, TriggerEnterAndExitOnAnOverlappingPair) {
    auto zone = Box("zone", {0, 0}, {2, 2});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto mover = Box("mover", {5, 0});
    mover->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    // A step with the two apart sets the baseline: no message without contact.
    rt.Step();
    EXPECT_TRUE(log.empty());
    mover->transform()->set_position({1.2f, 0, 0});  // edges overlap by 0.3
    rt.Step();
    // Ascending instance ids: the newer collider (lower id) is told first.
    EXPECT_EQ(log, (Lines{"mover trigger+zone", "zone trigger+mover"}));
    log.clear();
    rt.StepFrames(5);
    EXPECT_TRUE(log.empty());  // staying inside sends nothing more
    // The mover now begins at x = 2.5 and the zone ends at 1, so this step must report the end of
    // the contact.
    mover->transform()->set_position({3, 0, 0});
    rt.Step();
    EXPECT_EQ(log, (Lines{"mover trigger-zone", "zone trigger-mover"}));
    log.clear();
    mover->transform()->set_position({0, 0, 0});
    rt.Step();
    // No step follows before the check: disabling a collider sends the exits of its pairs straight
    // away, to both sides.
    zone->GetComponent<BoxCollider2D>()->set_enabled(false);  // exits at once
    EXPECT_EQ(log, (Lines{"mover trigger+zone", "zone trigger+mover", "mover trigger-zone", "zone trigger-mover"}));
}

TEST_F(Physics2DTest, PairsNeedTheRightBodies) {
    struct Case {
        const char* name;
        bool trigger;
        int body;  // -1 none, else the body type of the second object
        Lines expected;
    };
    // A trigger pair reports as soon as one side has a body, even a static one. Two solids need a
    // dynamic body, and a kinematic one is not enough. The second object is newer and is told
    // first.
    const Case cases[] = {
        {"two plain colliders", false, -1, {}},
        {"trigger without bodies", true, -1, {}},
        {"trigger with a static body", true, static_cast<int>(RigidbodyType2D::Static), {"q trigger+p", "p trigger+q"}},
        {"solid with a kinematic body", false, static_cast<int>(RigidbodyType2D::Kinematic), {}},
        {"solid with a dynamic body", false, static_cast<int>(RigidbodyType2D::Dynamic), {"q collide+p", "p collide+q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also drops the exit lines that the previous round's clean-up may have written.
        log.clear();
        auto p = Box("p", {0, 0});
        p->GetComponent<BoxCollider2D>()->isTrigger = c.trigger;
        auto q = Box("q", {0.5f, 0});
        // No body at all and a static body are different cases, so -1 adds no component.
        if (c.body >= 0) q->AddComponent<Rigidbody2D>()->bodyType = static_cast<RigidbodyType2D>(c.body);
        rt.Step();
        EXPECT_EQ(log, c.expected);
        Object::Destroy(Handle<Object>(p.Get()));
        Object::Destroy(Handle<Object>(q.Get()));
        // The step lets the destruction finish, so that the next round's pair meets nobody left
        // over from this one.
        rt.Step();
    }
}

// Shapes meet when they overlap or share an edge, and not across any gap, however their boxes
// lie.
TEST_F(Physics2DTest, ShapesMeetAtTheirEdgesAndNotAcrossAGap) {
    struct Case {
        const char* name;
        Vector2 at;  // the ball's centre; the zone is the unit box at the origin
        float radius;
        bool meets;
    };
    // The box ends at 0.5, so a ball of radius 0.5 centred at x = 1 just touches it. Diagonally,
    // the distance to the corner (0.5, 0.5) decides: from (0.9, 0.9) it is about 0.57 and too far,
    // from (0.75, 0.75) about 0.35 and within the radius.
    const Case cases[] = {
        {"overlapping", {0.8f, 0}, 0.5f, true},
        {"touching the edge", {1.0f, 0}, 0.5f, true},
        {"a hair off the edge", {1.0005f, 0}, 0.5f, false},
        {"far off", {5, 0}, 0.5f, false},
        // The boxes around both overlap at the corner; the round side stays clear of it.
        {"off the corner", {0.9f, 0.9f}, 0.5f, false},
        {"on the corner", {0.75f, 0.75f}, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto zone = Box("zone", {0, 0});
        zone->GetComponent<BoxCollider2D>()->isTrigger = true;
        auto ball = GameObject::Create("ball");
        ball->AddComponent<CircleCollider2D>()->radius = c.radius;
        // The zone has no body, so the ball must bring one, or the pair would stay silent however
        // the shapes lie.
        ball->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        ball->transform()->set_position({c.at.x, c.at.y, 0});
        rt.Step();
        // Two routes must agree: the messages of the contact pass and the direct question to the
        // colliders. Only the zone keeps a log, which is enough to see an enter.
        EXPECT_EQ(!log.empty(), c.meets);
        EXPECT_EQ(zone->GetComponent<BoxCollider2D>()->IsTouching(*ball->GetComponent<CircleCollider2D>()), c.meets);
        Object::Destroy(Handle<Object>(zone.Get()));
        Object::Destroy(Handle<Object>(ball.Get()));
        rt.Step();
    }
}

// The body a collider answers with is kept between calls; every change to the hierarchy above
// it or to the components there must show in the next answer.
TEST_F(Physics2DTest, TheAttachedBodyFollowsHierarchyAndComponentChanges) {
    // The chain is top, middle, cell, with the collider at the bottom, so that changes can be made
    // at each level above it.
    auto top = GameObject::Create("top");
    auto middle = GameObject::Create("middle");
    middle->transform()->SetParent(top->transform());
    auto cell = Box("cell", {0, 0});
    cell->transform()->SetParent(middle->transform());
    const Collider2D& collider = *cell->GetComponent<BoxCollider2D>();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);

    // With no body of its own, the collider answers with the nearest one above it, here two levels
    // up.
    Rigidbody2D* above = top->AddComponent<Rigidbody2D>().Get();
    EXPECT_EQ(collider.attachedRigidbody(), above);
    // A body on the collider's own object takes precedence over one higher up.
    Rigidbody2D* own = cell->AddComponent<Rigidbody2D>().Get();
    EXPECT_EQ(collider.attachedRigidbody(), own);
    // Destroyed at once, not at the end of a step, because the next line asks again without
    // stepping.
    Object::DestroyImmediate(Handle<Object>(own));
    EXPECT_EQ(collider.attachedRigidbody(), above);

    cell->transform()->SetParent(nullptr);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    cell->transform()->SetParent(middle->transform());
    EXPECT_EQ(collider.attachedRigidbody(), above);
    // A move further up counts as much as one of the collider's own object.
    middle->transform()->SetParent(nullptr);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
}

// A grid of colliders, none with a body: the contact pass runs at every fixed step and finds
// nothing to pair.
TEST_F(Physics2DTest, TheContactPassOverCollidersWithoutBodiesAllocatesNothingOnceWarm) {
    // Twelve columns by nine rows of unit boxes set one unit apart. Neighbours share edges, so
    // their shapes do meet and only the lack of bodies keeps them from pairing.
    for (int i = 0; i < 108; ++i) Box("cell", {static_cast<float>(i % 12), static_cast<float>(i / 12)});
    // The first steps may grow buffers; only what comes after the counter is created has to be
    // free of allocations.
    rt.StepFrames(5);
    testkit::AllocationCounter count;
    rt.StepFrames(300);
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_TRUE(log.empty());
}

// A board's worth of cells under a finger that queries every frame: the nearest hit, the first
// created among equals, as the full list has it first, and no allocation once warm.
TEST_F(Physics2DTest, SingleHitQueriesOverAFullFieldAgreeWithTheListsAndAllocateNothing) {
    for (int i = 0; i < 108; ++i) Box("cell", {static_cast<float>(i % 12), static_cast<float>(i / 12)});
    auto twin = Box("twin", {3, 0});  // on the cell at 3x0, created after it
    struct Query {
        Vector2 origin, direction;
    };
    // In turn: a point on two boxes, a point inside one cell, a ray along the bottom row, a ray
    // that meets the cell and its twin at the same distance, and a point where nothing lies.
    const Query queries[] = {{{3, 0}, {0, 0}}, {{5.2f, 4.1f}, {0, 0}}, {{-2, 0}, {1, 0}}, {{3, -3}, {0, 1}}, {{20, 20}, {0, 0}}};
    for (const Query& q : queries) {
        const std::vector<RaycastHit2D> all = Physics2D::RaycastAll(q.origin, q.direction);
        const RaycastHit2D one = Physics2D::Raycast(q.origin, q.direction);
        ASSERT_EQ(static_cast<bool>(one), !all.empty());
        if (!one) continue;
        EXPECT_EQ(one.collider, all.front().collider);
        EXPECT_EQ(one.distance, all.front().distance);
        // OverlapPoint has no direction, so it can be compared with the list only where the ray
        // was a point query too.
        if (q.direction == Vector2::zero()) {
            EXPECT_EQ(Physics2D::OverlapPoint(q.origin), all.front().collider);
        }
    }
    // The ray meets the cell at the origin first, well before the twin at x = 3. At the twin's own
    // place the older cell wins the tie.
    EXPECT_NE(Physics2D::Raycast({-2, 0}, {1, 0}).collider->gameObject(), twin.Get());
    EXPECT_NE(Physics2D::OverlapPoint({3, 0})->gameObject(), twin.Get());

    // The loop above has already warmed up the single-hit queries. RaycastAll is left out of the
    // count because it returns a list.
    testkit::AllocationCounter count;
    for (int i = 0; i < 100; ++i)
        for (const Query& q : queries) {
            Physics2D::Raycast(q.origin, q.direction);
            Physics2D::OverlapPoint(q.origin);
        }
    EXPECT_EQ(count.Allocations(), 0);
}

// Bodies resting in trigger zones and on solids, of every shape kind, as a location has them:
// the pairs are found again at every step, and neither that nor keeping them allocates.
TEST_F(Physics2DTest, TheContactPassOverStayingPairsAllocatesNothingOnceWarm) {
    auto zone = Box("zone", {0, 0}, {4, 4});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto walker = Box("walker", {0.5f, 0});
    // Kinematic, so the walker reports triggers but makes no pair with the solid floor, although
    // the two overlap.
    walker->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto ball = GameObject::Create("ball");
    ball->AddComponent<CircleCollider2D>();
    ball->AddComponent<ContactLog>(&log);
    // The body keeps its default type. The collisions expected below with the floor, which has no
    // body, are those of a dynamic one.
    ball->AddComponent<Rigidbody2D>();
    ball->transform()->set_position({-0.5f, 0, 0});
    auto floor = GameObject::Create("floor");
    floor->AddComponent<PolygonCollider2D>()->points = {{-3, -1}, {-2, -2}, {0, -2.5f}, {2, -2}, {3, -1},
                                                         {2, -0.4f}, {1, -0.3f}, {0, -0.2f}, {-1, -0.3f}, {-2, -0.4f}};
    floor->AddComponent<ContactLog>(&log);
    rt.StepFrames(5);
    // Sorted, because this test cares which pairs exist and not which side is told first.
    std::sort(log.begin(), log.end());
    // Four pairs, two lines each: ball with floor, walker and zone, and walker with zone. The
    // floor and the zone overlap as well, but neither has a body.
    EXPECT_EQ(log, (Lines{"ball collide+floor", "ball collide+walker", "ball trigger+zone", "floor collide+ball",
                          "walker collide+ball", "walker trigger+zone", "zone trigger+ball", "zone trigger+walker"}));
    log.clear();
    testkit::AllocationCounter count;
    rt.StepFrames(300);
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_TRUE(log.empty());
    // Far from everything, the ball ends its three pairs. The walker stays in the zone, so no exit
    // is expected for that pair.
    ball->transform()->set_position({10, 0, 0});
    rt.Step();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Lines{"ball collide-floor", "ball collide-walker", "ball trigger-zone", "floor collide-ball",
                          "walker collide-ball", "zone trigger-ball"}));
}

TEST_F(Physics2DTest, RotatedScaledShapesAndPolygons) {
    auto go = GameObject::Create("diamond");
    auto poly = go->AddComponent<PolygonCollider2D>();
    // The diamond holds points with |x| + |y| up to 1 around its centre: an offset of 0.4 and 0.4
    // gives 0.8, inside, and 0.6 and 0.6 gives 1.2, outside. At twice the scale the limit is 2,
    // and the second point is inside too.
    poly->points = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    go->transform()->set_position({10, 0, 0});
    EXPECT_TRUE(poly->OverlapPoint({10.4f, 0.4f}));
    EXPECT_FALSE(poly->OverlapPoint({10.6f, 0.6f}));
    go->transform()->set_localScale({2, 2, 1});
    EXPECT_TRUE(poly->OverlapPoint({10.6f, 0.6f}));
    auto box = GameObject::Create("box");
    box->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
    // Turned by 90 degrees, the 2 by 0.2 box stands upright, so it reaches 1 up but only 0.1
    // sideways.
    box->transform()->set_localEulerAngles({0, 0, 90});
    EXPECT_TRUE(box->GetComponent<BoxCollider2D>()->OverlapPoint({0, 0.9f}));
    EXPECT_FALSE(box->GetComponent<BoxCollider2D>()->OverlapPoint({0.9f, 0}));
    // The bounds enclose the turned shape, not the size as set. The small margin allows for
    // rounding in the rotation.
    const Bounds b = box->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.size().x, 0.2f, 1e-5f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace platform
