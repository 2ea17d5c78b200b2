#pragma once
// Tile maps: cells by integer position, each with a tile, a transform matrix, a colour and
// flags. Setting a tile gives the cell the tile's own matrix, colour and flags; a cell whose
// flags lock its transform (or colour) ignores SetTransformMatrix (or SetColor), as the engine's.
// A tile map is a scene component, so Handle<Tilemap> serves as a key that never matches a
// destroyed map.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Component.h"

namespace platform {

class Sprite;

enum class TileFlags : int32_t { None = 0, LockColor = 1, LockTransform = 2, InstantiateGameObjectRuntimeOnly = 4, LockAll = 3 };
inline TileFlags operator|(TileFlags a, TileFlags b) { return static_cast<TileFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); }
inline TileFlags operator&(TileFlags a, TileFlags b) { return static_cast<TileFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b)); }
inline TileFlags operator~(TileFlags a) { return static_cast<TileFlags>(~static_cast<int32_t>(a)); }
inline bool HasFlag(TileFlags v, TileFlags f) { return (v & f) == f; }

class TileBase {
public:
    virtual ~TileBase() = default;
    std::string name;
    Ref<Sprite> sprite;
    Color color = Color::white();
    Matrix4x4 transform = Matrix4x4::identity();
    TileFlags flags = TileFlags::LockColor;
    static Ref<TileBase> Make(std::string name) {
        auto t = std::make_shared<TileBase>();
        t->name = std::move(name);
        return t;
    }
};
using Tile = TileBase;

// The cell layout: rectangular cells of cellSize plus cellGap.
class Grid final : public Component {
public:
    Grid() = default;
    Grid(const Grid&) = default;
    Vector3 cellSize = Vector3::one();
    Vector3 cellGap = Vector3::zero();
    Vector3 CellToLocal(Vector3Int cell) const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;
};

class Tilemap final : public Behaviour {
public:
    Tilemap() = default;
    Tilemap(const Tilemap&) = default;

    Vector3 tileAnchor = {0.5f, 0.5f, 0.0f};
    Color color = Color::white();

    Ref<TileBase> GetTile(Vector3Int position) const;
    bool HasTile(Vector3Int position) const;
    // A null tile clears the cell.
    void SetTile(Vector3Int position, Ref<TileBase> tile);
    void SetTiles(const std::vector<Vector3Int>& positions, const std::vector<Ref<TileBase>>& tiles);
    void ClearAllTiles();
    int32_t GetUsedTilesCount() const { return cells_.Count(); }
    std::vector<Vector3Int> UsedPositions() const { return cells_.Keys(); }

    // Identity for cells without a tile.
    Matrix4x4 GetTransformMatrix(Vector3Int position) const;
    void SetTransformMatrix(Vector3Int position, const Matrix4x4& matrix);
    Color GetColor(Vector3Int position) const;
    void SetColor(Vector3Int position, Color c);
    TileFlags GetTileFlags(Vector3Int position) const;
    void SetTileFlags(Vector3Int position, TileFlags flags);
    void AddTileFlags(Vector3Int position, TileFlags flags);
    void RemoveTileFlags(Vector3Int position, TileFlags flags);

    // Through the parent grid (unit cells when there is none).
    Vector3 cellSize() const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;
    // Changes to tiles and matrices, for tests that watch a map redraw.
    int32_t ChangeCount() const noexcept { return changes_; }

private:
    struct Cell {
        Ref<TileBase> tile;
        Matrix4x4 matrix = Matrix4x4::identity();
        Color color = Color::white();
        TileFlags flags = TileFlags::None;
    };
    const Grid* Layout() const;
    Dictionary<Vector3Int, Cell> cells_;
    int32_t changes_ = 0;
};

}  // namespace platform
