#pragma once
// An axis-aligned box: a centre and half sizes (extents). Containment includes the faces.

#include <type_traits>

#include "platform/math/Ray.h"
#include "platform/math/Vectors.h"

namespace platform {

struct Bounds {
    Vector3 m_Center;
    Vector3 m_Extents;

    constexpr Bounds() = default;
    Bounds(Vector3 center, Vector3 size) : m_Center(center), m_Extents(size * 0.5f) {}

    Vector3 center() const { return m_Center; }
    void set_center(Vector3 v) { m_Center = v; }
    Vector3 extents() const { return m_Extents; }
    void set_extents(Vector3 v) { m_Extents = v; }
    Vector3 size() const { return m_Extents * 2.0f; }
    void set_size(Vector3 v) { m_Extents = v * 0.5f; }
    Vector3 min() const { return m_Center - m_Extents; }
    void set_min(Vector3 v) { SetMinMax(v, max()); }
    Vector3 max() const { return m_Center + m_Extents; }
    void set_max(Vector3 v) { SetMinMax(min(), v); }

    void SetMinMax(Vector3 min, Vector3 max) {
        m_Extents = (max - min) * 0.5f;
        m_Center = min + m_Extents;
    }
    // Grows to take in the point.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.m_Center - b.m_Extents);
        Encapsulate(b.m_Center + b.m_Extents);
    }
    // Grows the size by `amount` in every axis (half of it on each side).
    void Expand(float amount) {
        amount *= 0.5f;
        m_Extents += Vector3(amount, amount, amount);
    }
    void Expand(Vector3 amount) { m_Extents += amount * 0.5f; }

    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    Vector3 ClosestPoint(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    // Whether the ray meets the box ahead of its origin (or starts inside it). `distance` is
    // where it enters, negative when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.m_Center == b.m_Center && a.m_Extents == b.m_Extents;
    }
};

static_assert(std::is_trivially_copyable_v<Bounds>);

}  // namespace platform
