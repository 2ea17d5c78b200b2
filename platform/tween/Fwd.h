#pragma once
// Forward declarations of the tween module's types.

#include <cstdint>

namespace platform {
class Sequence;
class Tween;
template <class T>
class ValueTweener;
enum class Ease : int32_t;
enum class LoopType : int32_t;
enum class PathType : int32_t;
enum class RotateMode : int32_t;
}  // namespace platform
