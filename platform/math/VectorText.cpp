/*
 * Turns vectors into text: the float overloads pass their components and the caller's format to
 * VectorText, while the integer ones fill a fixed pattern and so take no format.
 */
#include "platform/math/VectorText.h"

#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/text/Format.h"

namespace platform {

std::string ToString(const Vector2& v, std::string_view format) { return VectorText({v.x, v.y}, format); }
std::string ToString(const Vector3& v, std::string_view format) { return VectorText({v.x, v.y, v.z}, format); }
std::string ToString(const Vector4& v, std::string_view format) {
    return VectorText({v.x, v.y, v.z, v.w}, format);
}
std::string ToString(const Vector2Int& v) { return Format("({0}, {1})", v.x, v.y); }
std::string ToString(const Vector3Int& v) { return Format("({0}, {1}, {2})", v.x, v.y, v.z); }

}  // namespace platform
