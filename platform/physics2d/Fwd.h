#pragma once
// Forward declarations of the 2D physics module.

#include <cstdint>

namespace platform {
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class Collision2D;
class PolygonCollider2D;
class Rigidbody2D;
struct RaycastHit2D;
enum class RigidbodyType2D : int32_t;
}  // namespace platform
