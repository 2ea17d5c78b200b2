#pragma once
// Drop positions shared by the tree and list views.

#include <cstdint>

namespace platform {

// Where a drop on a row puts the dragged nodes.
enum class TreeNodeDropPosition : int32_t { Child = 0, Before = 1, After = 2 };
// How a drop on a list's area picks its position: the nearer edge of the row under the
// pointer (Auto), or always before or after that row.
enum class NearestDropPosition : int32_t { Auto = 0, Before = 1, After = 2 };

}  // namespace platform
