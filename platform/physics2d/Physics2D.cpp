/*
 * Keeps the list of awake colliders, compares overlapping pairs after each fixed step to send
 * enter and exit messages, and answers ray, point and circle queries. Every path starts from
 * FillActive and asks each collider for its world shape afresh. Point tests use that shape's
 * outline, while overlaps and ray casts turn its parts into box2d shapes; box2d serves only as a
 * geometry library here, and no b2World is made. The pass and the queries keep separate scratch
 * buffers in the one PhysicsWorld. The pairs of the last pass are the state that decides which
 * messages are due, and disabling a collider edits them at once.
 */
#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/base/StaticState.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/Runtime.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

enum class PairKind { Trigger, Collision };

// Equality leaves out the kind, so a pair whose trigger flag flips while it overlaps counts as the
// same pair: it gets neither an exit nor a new enter, and its later exit goes out under the kind
// of the last pass that saw it. The id order makes (a, b) and (b, a) one pair however the
// colliders were met.
struct Pair {
    Handle<Collider2D> a, b;  // a has the lower instance id
    PairKind kind;
    friend bool operator==(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }
};

// Either the circle or the polygon list is in use, as isCircle tells. The circle keeps old values
// when the shape is a polygon, so isCircle must be read first.
struct B2Shapes {
    b2CircleShape circle;
    std::vector<b2PolygonShape> polygons;
    bool isCircle = false;
    // Around everything above, as built; empty (lower above upper) for no shapes.
    b2Vec2 lower{1.0f, 1.0f}, upper{-1.0f, -1.0f};
};

class PhysicsWorld final : public IFrameService {
public:
    PhysicsWorld() : runtime_(&Runtime::Current()) {
        colliders_.reserve(64);
        runtime_->AddFrameService(FramePhase::FixedStep, this, FrameOrder::Contacts);
    }
    ~PhysicsWorld() override {
        // The service is taken off only if the runtime it was added to is still the current one;
        // any other runtime never had it.
        if (Runtime::TryCurrent() == runtime_) runtime_->RemoveFrameService(FramePhase::FixedStep, this);
    }
    static PhysicsWorld& Get() { return StaticState<PhysicsWorld>::Get(); }
    static bool Exists() { return StaticState<PhysicsWorld>::Exists(); }

    void OnFramePhase(FramePhase) override { Contacts(); }
    // Adding a collider twice leaves one entry, so it cannot be paired with itself or be reported
    // twice by a query.
    void Add(Collider2D* c) {
        if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    }
    void Remove(Collider2D* c) { std::erase(colliders_, c); }
    // Live, enabled colliders on active objects, in creation order; the caller's list is emptied
    // first.
    void FillActive(std::vector<Collider2D*>& out) const {
        out.clear();
        for (Collider2D* c : colliders_)
            if (c->isActiveAndEnabled()) out.push_back(c);
        // The list itself is in Awake order, which can differ from the order of construction,
        // hence the sort. The queries rely on it to break ties between equal distances.
        std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return x->creationOrder() < y->creationOrder(); });
    }
    void Contacts();
    void SendExits(Collider2D& gone);
    // Read by the queries alone; the contact pass pairs triggers whatever this says.
    bool hitTriggers = true;
    // The queries' colliders and shapes, refilled by each query: a touch queries every frame.
    // Queries call no outside code, so one set serves them all.
    std::vector<Collider2D*> queryActive;
    Collider2D::Shape queryShape;
    B2Shapes queryB2;

private:
    Runtime* runtime_;
    std::vector<Collider2D*> colliders_;
    std::vector<Pair> pairs_;
    // The contact pass's colliders and their bodies, refilled each step: the pass runs every
    // fixed step and must not allocate once warm.
    std::vector<Collider2D*> active_;
    std::vector<Rigidbody2D*> bodies_;
    // Each active collider's box2d shapes, built at most once a step into room kept across steps.
    std::vector<Collider2D::Shape> shapes_;
    std::vector<B2Shapes> b2_;
    std::vector<uint8_t> built_;
    // The new pairs and the last step's, lent to a pass and given back after it (a pass run from
    // inside an enter or exit call finds them taken and uses lists of its own).
    std::vector<Pair> spareNow_, spareBefore_;
};

// ---- shapes ----

// Writes `s` over `out`, reusing its room.
void FillB2(const Collider2D::Shape& s, B2Shapes& out) {
    // clear keeps the list's capacity, which is what makes refilling the same slot cheap. For a
    // circle the list stays empty.
    out.polygons.clear();
    out.isCircle = s.circle;
    if (s.circle) {
        out.circle.m_p.Set(s.center.x, s.center.y);
        out.circle.m_radius = s.radius;
        // The box needs a positive half width even for a negative radius, or lower would pass
        // upper and read as the mark for no shapes.
        const float r = std::fabs(s.radius);
        out.lower.Set(s.center.x - r, s.center.y - r);
        out.upper.Set(s.center.x + r, s.center.y + r);
        return;
    }
    out.lower.Set(1.0f, 1.0f);
    out.upper.Set(-1.0f, -1.0f);
    for (const auto& part : s.parts) {
        if (part.size() < 3) continue;
        b2Vec2 pts[b2_maxPolygonVertices];
        const int n = static_cast<int>(std::min<size_t>(part.size(), b2_maxPolygonVertices));
        for (int i = 0; i < n; ++i) pts[i].Set(part[static_cast<size_t>(i)].x, part[static_cast<size_t>(i)].y);
        b2PolygonShape p;
        // Degenerate parts (zero area) cannot be built; they take no room.
        float area = 0.0f;
        // The cross products add up to twice the signed area. Only its size matters here, so a
        // part wound either way gets through.
        for (int i = 0; i < n; ++i) {
            const b2Vec2& u = pts[i];
            const b2Vec2& v = pts[(i + 1) % n];
            area += u.x * v.y - v.x * u.y;
        }
        if (std::fabs(area) < 1e-9f) continue;
        p.Set(pts, n);
        p.m_radius = 0.0f;  // exact outlines: no skin
        // From the vertices box2d kept, which are the ones its tests use.
        for (int i = 0; i < p.m_count; ++i) {
            const b2Vec2 v = p.m_vertices[i];
            // The first vertex of the first polygon kept replaces the empty mark of (1, 1) and
            // (-1, -1). Merging with the mark instead would stretch the box to points the shape
            // does not have.
            if (out.polygons.empty() && i == 0) {
                out.lower = out.upper = v;
            } else {
                out.lower = b2Min(out.lower, v);
                out.upper = b2Max(out.upper, v);
            }
        }
        out.polygons.push_back(p);
    }
}

B2Shapes ToB2(const Collider2D::Shape& s) {
    B2Shapes out;
    FillB2(s, out);
    return out;
}

template <class Fn>
void ForEachB2(const B2Shapes& s, Fn fn) {
    if (s.isCircle) {
        fn(static_cast<const b2Shape&>(s.circle));
        return;
    }
    for (const b2PolygonShape& p : s.polygons) fn(static_cast<const b2Shape&>(p));
}

b2Transform Identity() {
    b2Transform t;
    t.SetIdentity();
    return t;
}

bool ContainsOutline(const std::vector<Vector2>& poly, Vector2 p) {
    // Even-odd rule; edges count as inside.
    bool inside = false;
    const size_t n = poly.size();
    // Each edge runs from point i to the one before it, with the last point standing before the
    // first. For the square from -0.5 to 0.5 and the point (0, 0), only the right edge both
    // straddles y = 0 and lies to the right of the point, so inside flips once and the answer is
    // true.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::fabs(cross) < 1e-6f && p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
            p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f)
            return true;
        // The first half is true only when the edge's ends lie on different sides of p.y, so the
        // division never meets a level edge with b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool Contains(const Collider2D::Shape& s, Vector2 p) {
    if (s.circle) return (p - s.center).sqrMagnitude() <= s.radius * s.radius;
    return s.outline.size() >= 3 && ContainsOutline(s.outline, p);
}

bool Overlaps(const B2Shapes& a, const B2Shapes& b) {
    // Boxes further apart than box2d's touching distance (with room to spare) hold shapes that
    // cannot touch: most pairs end here, before the distance test.
    constexpr float kApart = 1e-3f;
    if (a.lower.x > a.upper.x || b.lower.x > b.upper.x) return false;
    if (a.lower.x - b.upper.x > kApart || b.lower.x - a.upper.x > kApart || a.lower.y - b.upper.y > kApart ||
        b.lower.y - a.upper.y > kApart)
        return false;
    // The shapes already hold world coordinates, so both sides are tested under the identity
    // transform.
    const b2Transform id = Identity();
    bool hit = false;
    ForEachB2(a, [&](const b2Shape& sa) {
        ForEachB2(b, [&](const b2Shape& sb) {
            // ForEachB2 cannot be left early; once a hit is found, the remaining part pairs skip
            // the box2d test.
            if (!hit && b2TestOverlap(&sa, 0, &sb, 0, id, id)) hit = true;
        });
    });
    return hit;
}

bool Overlaps(const Collider2D::Shape& x, const Collider2D::Shape& y) { return Overlaps(ToB2(x), ToB2(y)); }

// `b` is room for the shape's box2d parts.
bool RayCast(const Collider2D::Shape& s, Vector2 origin, Vector2 dir, float distance, float& outDistance, Vector2& outNormal,
             B2Shapes& b) {
    // This test has to come first, because box2d's own ray casts report no hit for a ray that
    // starts inside a shape.
    if (Contains(s, origin)) {
        // A ray that starts inside hits at once, as the engine's queries do.
        outDistance = 0.0f;
        outNormal = -dir;
        return true;
    }
    // An infinite length would make the end point infinite or NaN, so such rays are cut at 100000
    // units. Fractions are then of reach, not of distance: with a reach of 20, a fraction of 0.25
    // gives a hit at 5.
    const float reach = std::isinf(distance) ? 1.0e5f : distance;
    b2RayCastInput in;
    in.p1.Set(origin.x, origin.y);
    in.p2.Set(origin.x + dir.x * reach, origin.y + dir.y * reach);
    in.maxFraction = 1.0f;
    FillB2(s, b);
    const b2Transform id = Identity();
    bool hit = false;
    // Fractions run up to 1, so starting at 2 lets the first hit of any part win; after that only
    // a nearer part replaces it.
    float best = 2.0f;
    ForEachB2(b, [&](const b2Shape& shape) {
        b2RayCastOutput out;
        if (shape.RayCast(&out, in, id, 0) && out.fraction < best) {
            best = out.fraction;
            outNormal = {out.normal.x, out.normal.y};
            hit = true;
        }
    });
    if (hit) outDistance = best * reach;
    return hit;
}

bool MaskHas(int32_t mask, const Collider2D& c) {
    // The range check keeps the shift defined. The unsigned cast lets layer 31, the sign bit, work
    // like the others: a mask of 5 holds layers 0 and 2, and a mask of -1 holds all 32.
    const int32_t layer = c.gameObject()->layer();
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}


// The objects a collider's messages go to.
template <class Fn>
void ForReceivers(Collider2D& c, Fn fn) {
    GameObject* own = c.gameObject();
    fn(*own);
    // A body on the collider's own object would be the same receiver again, so it is left out and
    // each behaviour is called once.
    if (Rigidbody2D* r = c.attachedRigidbody(); r && r->gameObject() != own) fn(*r->gameObject());
}

template <class Fn>
void ForBehaviours(GameObject& go, Fn fn) {
    // The list holds handles because a call may destroy or disable behaviours further down it.
    // Each one is looked up and checked again just before its turn, so those are passed over.
    std::vector<Handle<Behaviour>> list = go.GetComponents<Behaviour>();
    for (const Handle<Behaviour>& h : list)
        if (Behaviour* b = h.Get(); b && b->isActiveAndEnabled()) Guarded([&] { fn(*b); });
}

// Tells one side only: self's receivers get the call and other is what they are told about.
// Callers run it twice with the sides swapped to reach both.
void Send(Collider2D& self, Collider2D& other, PairKind kind, bool enter) {
    if (kind == PairKind::Trigger) {
        ForReceivers(self, [&](GameObject& go) {
            ForBehaviours(go, [&](Behaviour& b) { enter ? b.OnTriggerEnter2D(other) : b.OnTriggerExit2D(other); });
        });
        return;
    }
    Collision2D col;
    col.collider = Handle<Collider2D>(&other);
    col.otherCollider = Handle<Collider2D>(&self);
    col.rigidbody = Handle<Rigidbody2D>(other.attachedRigidbody());
    ForReceivers(self, [&](GameObject& go) {
        ForBehaviours(go, [&](Behaviour& b) { enter ? b.OnCollisionEnter2D(col) : b.OnCollisionExit2D(col); });
    });
}

void PhysicsWorld::Contacts() {
    FillActive(active_);
    // Read only before the enter and exit calls below, which may run a pass of their own.
    const std::vector<Collider2D*>& active = active_;
    const size_t n = active.size();
    // Only a pair with a body on one side can touch, so each collider's body is found once per
    // step and shapes are built only for colliders that meet such a pair.
    bodies_.assign(n, nullptr);
    bool anyBody = false;
    // The assignment must run for each collider, as the loops below index bodies_ in step with
    // active. The |= does not short-circuit, so no slot is left null by an early answer.
    for (size_t i = 0; i < n; ++i) anyBody |= (bodies_[i] = active[i]->attachedRigidbody()) != nullptr;
    std::vector<Pair> now = std::move(spareNow_);
    now.clear();
    // With no body at all, now stays empty, and each pair left from the previous pass gets its
    // exit below.
    if (anyBody) {
        // Grown only, so that every slot keeps its room for the next step.
        if (b2_.size() < n) {
            shapes_.resize(n);
            b2_.resize(n);
        }
        // Slots go by position in this step's list, so slot i may still hold another collider's
        // shape from the step before. Clearing the flags forces a refill before first use.
        built_.assign(n, 0);
        auto shape = [&](size_t i) -> const B2Shapes& {
            if (!built_[i]) {
                active[i]->FillWorldShape(shapes_[i]);
                FillB2(shapes_[i], b2_[i]);
                built_[i] = 1;
            }
            return b2_[i];
        };
        auto dynamic = [&](size_t i) { return bodies_[i] && bodies_[i]->bodyType == RigidbodyType2D::Dynamic; };
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                if (!bodies_[i] && !bodies_[j]) continue;
                // Both null was ruled out above, so equal pointers mean two colliders under the
                // same rigidbody, which never touch each other.
                if (bodies_[i] == bodies_[j]) continue;  // one body
                Collider2D* x = active[i];
                Collider2D* y = active[j];
                const bool trigger = x->isTrigger || y->isTrigger;
                // Solid colliders need a dynamic body on one side: a kinematic body against a
                // static one makes no pair, yet the same two do once either collider is a trigger.
                if (!trigger && !dynamic(i) && !dynamic(j)) continue;
                const PairKind kind = trigger ? PairKind::Trigger : PairKind::Collision;
                // Comes after the cheap tests because shape() may have to build both sides.
                if (!Overlaps(shape(i), shape(j))) continue;
                if (x->GetInstanceID() > y->GetInstanceID()) std::swap(x, y);
                now.push_back({Handle<Collider2D>(x), Handle<Collider2D>(y), kind});
            }
    }
    auto byId = [](const Pair& p, const Pair& q) {
        const int32_t pa = p.a ? p.a->GetInstanceID() : 0, qa = q.a ? q.a->GetInstanceID() : 0;
        if (pa != qa) return pa < qa;
        const int32_t pb = p.b ? p.b->GetInstanceID() : 0, qb = q.b ? q.b->GetInstanceID() : 0;
        return pb < qb;
    };
    std::sort(now.begin(), now.end(), byId);
    std::vector<Pair> before = std::move(pairs_);
    pairs_ = std::move(spareBefore_);
    // The new pairs are stored before any message goes out, so a collider disabled inside a call
    // finds its pairs here and SendExits can end them. The loops below walk the local lists, which
    // neither that nor a nested pass can change.
    pairs_.assign(now.begin(), now.end());
    for (const Pair& p : before)
        if (std::find(now.begin(), now.end(), p) == now.end() && p.a && p.b) {
            Send(*p.a, *p.b, p.kind, false);
            // Checked again because the first call may have destroyed either collider.
            if (p.a && p.b) Send(*p.b, *p.a, p.kind, false);
        }
    for (const Pair& p : now)
        if (std::find(before.begin(), before.end(), p) == before.end() && p.a && p.b) {
            Send(*p.a, *p.b, p.kind, true);
            if (p.a && p.b) Send(*p.b, *p.a, p.kind, true);
        }
    spareNow_ = std::move(now);
    spareBefore_ = std::move(before);
}

void PhysicsWorld::SendExits(Collider2D& gone) {
    Handle<Collider2D> h(&gone);
    std::vector<Pair> ending;
    for (const Pair& p : pairs_)
        if (p.a == h || p.b == h) ending.push_back(p);
    // The pairs leave the list before the messages go out, so the next pass does not send the same
    // exits again. A collider enabled again while still overlapping is then new to that pass and
    // gets a fresh enter.
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == h || p.b == h; });
    for (const Pair& p : ending) {
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        if (!a || !b) continue;
        Send(*a, *b, p.kind, false);
        Send(*b, *a, p.kind, false);
    }
}

uint64_t NextColliderOrder() {
    struct Counter {
        uint64_t next = 0;
    };
    // The first collider gets 1, and numbers are not reused when a collider goes away.
    return ++StaticState<Counter>::Get().next;
}

// Local point → world on the x-y plane.
Vector2 World(const Transform& t, Vector2 local) {
    const Vector3 w = t.TransformPoint({local.x, local.y, 0.0f});
    return {w.x, w.y};
}

// A polygon's fields other than its points, as a new shape has them.
void ResetPolygon(Collider2D::Shape& s) {
    // The queries use one shape for all colliders in turn. A circle flag left from the one before
    // would make a box be tested as a circle. The parts and outline are not touched here; the
    // caller must write them.
    s.circle = false;
    s.center = Vector2{};
    s.radius = 0.0f;
}

void CounterClockwise(std::vector<Vector2>& pts) {
    float area = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2 u = pts[i], v = pts[(i + 1) % pts.size()];
        area += u.x * v.y - v.x * u.y;
    }
    // A negative sum means clockwise. The points (0, 0), (0, 1), (1, 0) give -1 and are reversed.
    // A transform mirrored on one axis turns the order round in this way too.
    if (area < 0.0f) std::reverse(pts.begin(), pts.end());
}

}  // namespace

// ---- components ----

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

// Takes effect at once rather than at the next fixed step, and keeps the object's z.
void Rigidbody2D::MovePosition(Vector2 p) {
    const Vector3 old = transform()->position();
    transform()->set_position({p.x, p.y, old.z});
}

Collider2D::Collider2D() : order_(NextColliderOrder()) {}
// A copy counts as newly created and takes its own place in the order. The cached body is not
// copied either, as the copy may sit under a different rigidbody.
Collider2D::Collider2D(const Collider2D& o) : Behaviour(o), isTrigger(o.isTrigger), offset(o.offset), order_(NextColliderOrder()) {}

Collider2D::~Collider2D() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().Remove(this);
}

// Until this has run, neither the contact pass nor the queries see the collider.
void Collider2D::Awake() { PhysicsWorld::Get().Add(this); }

void Collider2D::OnDisable() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().SendExits(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const uint64_t changes = SceneWorld::StructureChanges();
    // A null answer is cached as well, which is why a separate flag is needed: neither a null
    // body_ nor a zero count tells whether the search was ever made.
    if (bodyKnown_ && bodyChanges_ == changes) return body_.Get();
    body_ = nullptr;
    // Starts at the collider's own object and climbs, so the nearest body wins over one further
    // up.
    for (const Transform* t = transform(); t && !body_; t = t->parent())
        body_ = t->gameObject()->GetComponent<Rigidbody2D>();
    bodyChanges_ = changes;
    bodyKnown_ = true;
    return body_.Get();
}

Bounds Collider2D::bounds() const {
    const Shape s = WorldShape();
    if (s.circle) return Bounds({s.center.x, s.center.y, transform()->position().z}, {2 * s.radius, 2 * s.radius, 0.0f});
    if (s.outline.empty()) return Bounds(transform()->position(), Vector3::zero());
    Vector2 mn = s.outline.front(), mx = s.outline.front();
    for (Vector2 p : s.outline) {
        mn = Vector2::Min(mn, p);
        mx = Vector2::Max(mx, p);
    }
    const float z = transform()->position().z;
    // The box is flat, at the object's z. An outline reaching from (1, 2) to (3, 6) gives the
    // centre (2, 4) and the size (2, 4).
    return Bounds({(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, z}, {mx.x - mn.x, mx.y - mn.y, 0.0f});
}

bool Collider2D::OverlapPoint(Vector2 point) const { return Contains(WorldShape(), point); }
// Measured from the transforms as they are now, not read from the last pass's pairs, and no
// rigidbody is needed.
bool Collider2D::IsTouching(const Collider2D& other) const { return Overlaps(WorldShape(), other.WorldShape()); }

void BoxCollider2D::FillWorldShape(Shape& s) const {
    ResetPolygon(s);
    const Vector2 h = size * 0.5f;
    // The offset is added before the transform, so it turns and scales with the object. A size of
    // (2, 1) with an offset of (1, 0) has local corners from (0, -0.5) to (2, 0.5).
    s.outline.assign({World(*transform(), offset + Vector2{-h.x, -h.y}), World(*transform(), offset + Vector2{h.x, -h.y}),
                      World(*transform(), offset + Vector2{h.x, h.y}), World(*transform(), offset + Vector2{-h.x, h.y})});
    CounterClockwise(s.outline);
    s.parts.resize(1);
    s.parts[0] = s.outline;
}

void CircleCollider2D::FillWorldShape(Shape& s) const {
    s.circle = true;
    s.center = World(*transform(), offset);
    const Vector3 ls = transform()->lossyScale();
    // A circle stays a circle under uneven scale by taking the larger axis, sign ignored: radius
    // 0.5 at scale (2, -3) becomes 1.5.
    s.radius = radius * std::max(std::fabs(ls.x), std::fabs(ls.y));
    s.parts.clear();
    s.outline.clear();
}

PolygonCollider2D::PolygonCollider2D() : points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::FillWorldShape(Shape& s) const {
    ResetPolygon(s);
    std::vector<Vector2>& pts = s.outline;
    pts.clear();
    for (Vector2 p : points) pts.push_back(World(*transform(), offset + p));
    if (pts.size() >= 3) CounterClockwise(pts);
    if (pts.size() <= b2_maxPolygonVertices) {
        s.parts.resize(1);
        s.parts[0] = pts;
    } else {
        // More points than a box2d polygon holds are cut into triangles that share the first
        // point. Ten points make eight triangles, from (0, 1, 2) to (0, 8, 9).
        s.parts.resize(pts.size() - 2);
        for (size_t i = 1; i + 1 < pts.size(); ++i) s.parts[i - 1].assign({pts[0], pts[i], pts[i + 1]});
    }
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.Get();
    return c ? c->transform() : nullptr;
}

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider.Get();
    return c ? c->gameObject() : nullptr;
}

// ---- queries ----

namespace Physics2D {

bool queriesHitTriggers() { return PhysicsWorld::Get().hitTriggers; }
void set_queriesHitTriggers(bool v) { PhysicsWorld::Get().hitTriggers = v; }

namespace {

// Gives `fn` each collider the ray (or, with a zero direction, the point) meets, in creation order,
// until it answers false.
template <class Fn>
void ForEachHit(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, Fn fn) {
    PhysicsWorld& w = PhysicsWorld::Get();
    const bool point = direction.sqrMagnitude() == 0.0f;
    const Vector2 dir = point ? Vector2::zero() : direction.normalized();
    // The list and the shape are shared by all queries, so fn must not start another one: that
    // would refill the list under this loop.
    w.FillActive(w.queryActive);
    for (Collider2D* c : w.queryActive) {
        if (!MaskHas(layerMask, *c) || (c->isTrigger && !w.hitTriggers)) continue;
        c->FillWorldShape(w.queryShape);
        const Collider2D::Shape& s = w.queryShape;
        RaycastHit2D h;
        if (point) {
            if (!Contains(s, origin)) continue;
            h.point = origin;
        } else {
            float d;
            Vector2 n;
            // The direction has length 1, so d is in world units and compares directly with
            // distance.
            if (!RayCast(s, origin, dir, distance, d, n, w.queryB2) || d > distance) continue;
            h.distance = d;
            h.point = origin + dir * d;
            h.normal = n;
            // There is no meaningful share of an infinite ray, and a zero length would divide by
            // zero; both report 0.
            h.fraction = std::isinf(distance) ? 0.0f : (distance > 0.0f ? d / distance : 0.0f);
        }
        h.collider = Handle<Collider2D>(c);
        h.rigidbody = Handle<Rigidbody2D>(c->attachedRigidbody());
        if (!fn(h)) return;
    }
}

}  // namespace

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    ForEachHit(origin, direction, distance, layerMask, [&](const RaycastHit2D& h) {
        hits.push_back(h);
        return true;
    });
    // The hits arrive in creation order and a stable sort keeps that order among equal distances;
    // a plain sort would not.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

// The nearest hit, the first created among equals: RaycastAll's first, without the list.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    RaycastHit2D best;
    ForEachHit(origin, direction, distance, layerMask, [&](const RaycastHit2D& h) {
        // The strict comparison keeps the earlier created of two equal hits. An empty best has
        // distance 0, so it must be tested for first or no hit could beat it.
        if (!best || h.distance < best.distance) best = h;
        return true;
    });
    return best;
}

std::vector<Handle<Collider2D>> OverlapPointAll(Vector2 point, int32_t layerMask) {
    std::vector<Handle<Collider2D>> out;
    for (const RaycastHit2D& h : RaycastAll(point, Vector2::zero(), 0.0f, layerMask)) out.push_back(h.collider);
    return out;
}

// Every point hit is at distance 0, so the first created is the answer.
Handle<Collider2D> OverlapPoint(Vector2 point, int32_t layerMask) {
    Handle<Collider2D> first;
    ForEachHit(point, Vector2::zero(), 0.0f, layerMask, [&](const RaycastHit2D& h) {
        first = h.collider;
        return false;
    });
    return first;
}

std::vector<Handle<Collider2D>> OverlapCircleAll(Vector2 center, float radius, int32_t layerMask) {
    std::vector<Handle<Collider2D>> out;
    PhysicsWorld& w = PhysicsWorld::Get();
    Collider2D::Shape probe;
    probe.circle = true;
    probe.center = center;
    probe.radius = radius;
    w.FillActive(w.queryActive);
    for (Collider2D* c : w.queryActive) {
        if (!MaskHas(layerMask, *c) || (c->isTrigger && !w.hitTriggers)) continue;
        c->FillWorldShape(w.queryShape);
        // The probe is never a registered collider, so it needs no body and sends no messages;
        // results come in creation order.
        if (Overlaps(probe, w.queryShape)) out.emplace_back(c);
    }
    return out;
}

// The pass also becomes the new point of comparison, so the next fixed step does not repeat the
// enters and exits sent here.
void SyncContacts() { PhysicsWorld::Get().Contacts(); }

}  // namespace Physics2D
}  // namespace platform
