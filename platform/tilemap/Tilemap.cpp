/*
 * Keeps a sparse map from integer cell positions to tiles and converts between cells and world
 * positions. SetTile copies the tile's matrix, colour and flags into the cell, and later edits
 * change that copy, not the shared tile. Editing a position that has no cell does nothing, so the
 * tile has to be set first. The map's coordinate methods take their spacing from the grid Layout
 * finds, but apply the map's own transform.
 */
#include "platform/tilemap/Tilemap.h"

#include <cmath>

#include "platform/base/Exception.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

namespace platform {

Vector3 Grid::CellToLocal(Vector3Int c) const {
    return {static_cast<float>(c.x) * (cellSize.x + cellGap.x), static_cast<float>(c.y) * (cellSize.y + cellGap.y),
            static_cast<float>(c.z) * (cellSize.z + cellGap.z)};
}

Vector3 Grid::CellToWorld(Vector3Int c) const { return transform()->TransformPoint(CellToLocal(c)); }

Vector3Int Grid::WorldToCell(Vector3 world) const {
    const Vector3 l = transform()->InverseTransformPoint(world);
    // Flooring, not truncating, keeps negative positions in the right cell: with size 1 and gap
    // 0.5 the step is 1.5, so -0.2 falls in cell -1 and 3.2 in cell 2. A step of zero or less
    // gives cell 0 and avoids the division.
    auto axis = [](float v, float size, float gap) {
        const float step = size + gap;
        return step > 0.0f ? Mathf::FloorToInt(v / step) : 0;
    };
    return {axis(l.x, cellSize.x, cellGap.x), axis(l.y, cellSize.y, cellGap.y), axis(l.z, cellSize.z, cellGap.z)};
}

const Grid* Tilemap::Layout() const {
    Handle<Grid> g = GetComponentInParent<Grid>(true);
    return g.Get();
}

Ref<TileBase> Tilemap::GetTile(Vector3Int p) const {
    const Cell* c = cells_.Find(p);
    return c ? c->tile : nullptr;
}

bool Tilemap::HasTile(Vector3Int p) const { return cells_.ContainsKey(p); }

void Tilemap::SetTile(Vector3Int p, Ref<TileBase> tile) {
    ++changes_;
    if (!tile) {
        cells_.Remove(p);
        return;
    }
    // The whole cell is rebuilt, so a matrix, colour or flags set on the previous tile here are
    // lost. The tile's fields must be read before the pointer is moved into the cell.
    Cell c;
    c.matrix = tile->transform;
    c.color = tile->color;
    c.flags = tile->flags;
    c.tile = std::move(tile);
    cells_[p] = std::move(c);
}

void Tilemap::SetTiles(const std::vector<Vector3Int>& positions, const std::vector<Ref<TileBase>>& tiles) {
    // Checked before the loop, so a length mismatch throws with no cell changed.
    if (positions.size() != tiles.size())
        throw ArgumentError("tiles", "Positions and tiles must have the same length.");
    for (size_t i = 0; i < positions.size(); ++i) SetTile(positions[i], tiles[i]);
}

void Tilemap::ClearAllTiles() {
    ++changes_;
    cells_.Clear();
}

Matrix4x4 Tilemap::GetTransformMatrix(Vector3Int p) const {
    const Cell* c = cells_.Find(p);
    return c ? c->matrix : Matrix4x4::identity();
}

void Tilemap::SetTransformMatrix(Vector3Int p, const Matrix4x4& m) {
    Cell* c = cells_.Find(p);
    if (!c || HasFlag(c->flags, TileFlags::LockTransform)) return;
    c->matrix = m;
    ++changes_;
}

Color Tilemap::GetColor(Vector3Int p) const {
    const Cell* c = cells_.Find(p);
    return c ? c->color : Color::white();
}

void Tilemap::SetColor(Vector3Int p, Color col) {
    Cell* c = cells_.Find(p);
    // Tiles start with LockColor set, so unless the tile's flags were changed, RemoveTileFlags has
    // to clear it before a colour takes effect. An ignored call leaves the change count alone.
    if (!c || HasFlag(c->flags, TileFlags::LockColor)) return;
    c->color = col;
    ++changes_;
}

TileFlags Tilemap::GetTileFlags(Vector3Int p) const {
    const Cell* c = cells_.Find(p);
    return c ? c->flags : TileFlags::None;
}

void Tilemap::SetTileFlags(Vector3Int p, TileFlags f) {
    if (Cell* c = cells_.Find(p)) c->flags = f;
}
void Tilemap::AddTileFlags(Vector3Int p, TileFlags f) {
    if (Cell* c = cells_.Find(p)) c->flags = c->flags | f;
}
void Tilemap::RemoveTileFlags(Vector3Int p, TileFlags f) {
    if (Cell* c = cells_.Find(p)) c->flags = c->flags & ~f;
}

Vector3 Tilemap::cellSize() const {
    const Grid* g = Layout();
    return g ? g->cellSize : Vector3::one();
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    const Grid* g = Layout();
    const Vector3 local = g ? g->CellToLocal(cell) : Vector3{static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)};
    return transform()->TransformPoint(local);
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    const Vector3 s = cellSize();
    const Grid* g = Layout();
    const Vector3 base = g ? g->CellToLocal(cell) : Vector3{static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)};
    // The anchor is a fraction of the cell size without the gap: with unit cells, no gap and the
    // default anchor, cell (2, 3, 0) gives local (2.5, 3.5, 0).
    return transform()->TransformPoint(base + Vector3::Scale(s, tileAnchor));
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    const Vector3 l = transform()->InverseTransformPoint(world);
    const Vector3 s = cellSize();
    const Grid* g = Layout();
    const Vector3 gap = g ? g->cellGap : Vector3::zero();
    auto axis = [](float v, float size, float gp) {
        const float step = size + gp;
        return step > 0.0f ? Mathf::FloorToInt(v / step) : 0;
    };
    return {axis(l.x, s.x, gap.x), axis(l.y, s.y, gap.y), axis(l.z, s.z, gap.z)};
}

}  // namespace platform
