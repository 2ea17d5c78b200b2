#pragma once
// 2D physics queries and contact events, no dynamics. Colliders are placed from their
// transforms (position, z rotation, lossy scale) at every query and contact pass.
//
// After each fixed step the overlapping pairs of enabled colliders on active objects are
// compared with the previous step's, pairs in ascending instance-id order: a pair with a trigger
// and a rigidbody on either side gets OnTriggerEnter2D / OnTriggerExit2D on both sides; a pair
// without triggers and with a dynamic body gets OnCollisionEnter2D / OnCollisionExit2D. A
// collider disabled or destroyed sends the exits at once. Messages go to the behaviours of the
// collider's object (and of its rigidbody's object, when that is another one).

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void set_isKinematic(bool v) { bodyType = v ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    Vector2 velocity;
    float angularVelocity = 0.0f;
    float gravityScale = 1.0f;
    Vector2 position() const;
    void MovePosition(Vector2 p);
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;
    bool isTrigger = false;
    Vector2 offset;
    // The first rigidbody on the object or above it; null for none.
    Rigidbody2D* attachedRigidbody() const;
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    bool IsTouching(const Collider2D& other) const;
    // Order of creation among colliders (lower first).
    uint64_t creationOrder() const noexcept { return order_; }

    void Awake() override;
    void OnDisable() override;

    // World-space convex parts (each ≤ 8 points, counter-clockwise) or a circle.
    struct Shape {
        bool circle = false;
        Vector2 center;
        float radius = 0.0f;
        std::vector<std::vector<Vector2>> parts;
        std::vector<Vector2> outline;  // the whole polygon, for point tests
    };
    Shape WorldShape() const {
        Shape s;
        FillWorldShape(s);
        return s;
    }
    // Writes the world shape over `out`, reusing its lists' room (the contact pass keeps one).
    virtual void FillWorldShape(Shape& out) const = 0;

protected:
    Collider2D();
    Collider2D(const Collider2D& o);

private:
    uint64_t order_;
    // attachedRigidbody's last answer, good while the hierarchy's change count stays the same.
    mutable Handle<Rigidbody2D> body_;
    mutable uint64_t bodyChanges_ = 0;
    mutable bool bodyKnown_ = false;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    Vector2 size = Vector2::one();
    float edgeRadius = 0.0f;
    void FillWorldShape(Shape& out) const override;
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;
    float radius = 0.5f;
    void FillWorldShape(Shape& out) const override;
};

// One path of local points (convex parts are cut as fans; concave outlines answer point tests
// exactly and overlaps by their fans).
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    PolygonCollider2D(const PolygonCollider2D&) = default;
    std::vector<Vector2> points;
    void FillWorldShape(Shape& out) const override;
};

struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Handle<Rigidbody2D> rigidbody;
    Transform* transform() const;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Collision2D {
public:
    Handle<Collider2D> collider;       // the other collider
    Handle<Collider2D> otherCollider;  // this side's collider
    Handle<Rigidbody2D> rigidbody;     // the other side's body
    Vector2 relativeVelocity;
    GameObject* gameObject() const;
};

namespace Physics2D {
inline constexpr int32_t DefaultRaycastLayers = ~(1 << 2);
inline constexpr int32_t AllLayers = -1;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Zero direction: a point query, the first-created enabled collider containing the origin.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity, int32_t layerMask = DefaultRaycastLayers);
// Sorted by distance, then creation.
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                     int32_t layerMask = DefaultRaycastLayers);
Handle<Collider2D> OverlapPoint(Vector2 point, int32_t layerMask = DefaultRaycastLayers);
std::vector<Handle<Collider2D>> OverlapPointAll(Vector2 point, int32_t layerMask = DefaultRaycastLayers);
std::vector<Handle<Collider2D>> OverlapCircleAll(Vector2 center, float radius, int32_t layerMask = DefaultRaycastLayers);
// Triggers answer queries unless turned off.
bool queriesHitTriggers();
void set_queriesHitTriggers(bool v);
// Runs the contact pass now (the fixed step does it by itself).
void SyncContacts();
}  // namespace Physics2D

}  // namespace platform
