#pragma once
// Forward declarations of the tile map module.

#include <cstdint>

namespace platform {
class Grid;
class TileBase;
class Tilemap;
enum class TileFlags : int32_t;
}  // namespace platform
