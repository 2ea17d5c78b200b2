#pragma once
// Forward declarations of the list widgets.

#include <cstdint>

namespace platform {
class IScrollerDelegate;
class Scroller;
class ScrollerCellView;
enum class ScrollDirection : int32_t;
enum class LoopJumpDirection : int32_t;
}  // namespace platform
