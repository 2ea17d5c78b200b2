/*
 * Stores a corner and a size and works out the far edges on demand. Nothing forces the size to be
 * positive, so xMax may lie below xMin; the allowInverse overloads handle such rectangles, either
 * by testing both orientations or by reordering copies first. Setting the position or centre moves
 * the rectangle, while setting an edge resizes it.
 */
#pragma once
// A 2D rectangle from its minimum corner and size. Contains includes the minimum edges and
// excludes the maximum ones.

#include <type_traits>

#include "platform/math/Vectors.h"

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // Reversed edges are kept as a negative size: xmin 5 with xmax 2 gives width -3.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    Vector2 position() const { return {x, y}; }
    void set_position(Vector2 v) { x = v.x, y = v.y; }
    Vector2 size() const { return {width, height}; }
    void set_size(Vector2 v) { width = v.x, height = v.y; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    void set_center(Vector2 v) { x = v.x - width / 2.0f, y = v.y - height / 2.0f; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return width + x; }
    float yMax() const { return height + y; }
    // Moving one edge keeps the opposite one in place.
    void set_xMin(float v) {
        // xMax is derived from x, so it must be read before x changes. With x = 2 and width = 5,
        // moving the edge to 4 saves 7 and leaves width 3.
        const float old = xMax();
        x = v;
        width = old - x;
    }
    void set_yMin(float v) {
        const float old = yMax();
        y = v;
        height = old - y;
    }
    // x stays put, so a value below x makes the width negative.
    void set_xMax(float v) { width = v - x; }
    void set_yMax(float v) { height = v - y; }

    // Half-open edges mean rectangles side by side never both claim a point on their border. A
    // zero or negative size contains nothing.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // With allowInverse, a rectangle of negative width or height counts as its flipped self.
    bool Contains(Vector3 p, bool allowInverse = false) const {
        if (!allowInverse) return Contains(Vector2(p.x, p.y));
        // The stored corner stays the included edge even when flipped: x = 5 with width -3 accepts
        // values above 2 up to and including 5. z plays no part.
        const bool inX = (width < 0.0f && p.x <= xMin() && p.x > xMax()) || (width >= 0.0f && p.x >= xMin() && p.x < xMax());
        const bool inY = (height < 0.0f && p.y <= yMin() && p.y > yMax()) || (height >= 0.0f && p.y >= yMin() && p.y < yMax());
        return inX && inY;
    }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that merely touch do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool Overlaps(const Rect& o, bool allowInverse) const {
        if (!allowInverse) return Overlaps(o);
        return OrderMinMax(*this).Overlaps(OrderMinMax(o));
    }

    static Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
        return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
    }
    static Vector2 PointToNormalized(const Rect& r, Vector2 p) {
        return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
    }

    // Exact, unlike the tolerant == of the float vectors.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }

private:
    // Works on a copy, so the caller's rectangle is untouched. For x = 5 and width = -3, t keeps
    // 5, set_xMin(2) leaves width 0, and set_xMax(5) makes it 3. t is needed because set_xMin
    // overwrites the old edge.
    static Rect OrderMinMax(Rect r) {
        if (r.xMin() > r.xMax()) {
            const float t = r.xMin();
            r.set_xMin(r.xMax());
            r.set_xMax(t);
        }
        if (r.yMin() > r.yMax()) {
            const float t = r.yMin();
            r.set_yMin(r.yMax());
            r.set_yMax(t);
        }
        return r;
    }
};

static_assert(std::is_trivially_copyable_v<Rect>);

}  // namespace platform
