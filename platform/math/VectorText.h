#pragma once
// Vectors as the engine prints them: "(1.50, -2.00, 0.00)" for floats, "(1, 2)" for integers.

#include <string>
#include <string_view>

#include "platform/math/Fwd.h"

namespace platform {

std::string ToString(const Vector2& v, std::string_view format = "F2");
std::string ToString(const Vector3& v, std::string_view format = "F2");
std::string ToString(const Vector4& v, std::string_view format = "F2");
std::string ToString(const Vector2Int& v);
std::string ToString(const Vector3Int& v);

}  // namespace platform
