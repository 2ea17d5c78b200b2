#pragma once
// Walls on the edges between slots. A wall coordinate W carries two segments: the vertical one on
// its left edge (between W and W + (-1, 0)) and the horizontal one on its top edge (between W and
// W + (0, 1)). The board core asks the live extension through the static calls, so it needs no
// reference to it; without an extension nothing is ever blocked.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "board/slots/FieldTopology.h"
#include "platform/base/Dictionary.h"
#include "platform/math/Vectors.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

class LevelExtensionInfo;
class Slot;
class Walls;

// One segment of a wall view: its sprite and its layers left.
struct SideDesc {
    platform::Handle<platform::SpriteRenderer> _wall;
    int32_t Layer = 0;

    platform::Vector3 Position() const;
    // Hides the sprite; a segment has one sprite whatever its layers.
    void Hit();
    // Shows the sprite exactly when layers are left.
    void SetInstant(int32_t layer);
};

// The key rule's answer for one side of a slot.
struct WallEntry {
    bool Exist = false;
    platform::Vector2Int Coordinate;
    bool IsVertical = false;
};

class WallView : public ALiveContent {
public:
    // The joint where the two segments meet; shown while either has a layer.
    platform::Handle<platform::SpriteRenderer> _middleBlock;
    SideDesc Horizontal;
    SideDesc Vertical;
    platform::Vector2Int Coord;
    Walls* _extensionInstance = nullptr;

    void SetaWallsInstance(Walls* walls) { _extensionInstance = walls; }
    bool HasHorizontal() const { return Horizontal.Layer > 0; }
    bool HasVertical() const { return Vertical.Layer > 0; }

    // Takes one layer off the vertical (left-edge) or horizontal (top-edge) segment.
    void DecreaseWall(bool isVertical);
    void Hit(bool isVertical, int32_t layer);
    void Refresh();
    virtual std::vector<std::string> GetSoundNames() const { return {"LayerDown"}; }

    void Start() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void ShowMiddleBlock();
    bool _started = false;
};

class Walls : public ALevelExtension, public FieldWalls {
public:
    static constexpr std::string_view VerticalKey = "v";
    static constexpr std::string_view HorizontalKey = "h";

    // The views by wall coordinate. Only one extension lives at a time, so the live one's map is
    // the board's; it is emptied at the kill (the views are pooled field objects).
    platform::Dictionary<platform::Vector2Int, WallView*> WallsMap;
    // The most layers the editor lets a segment have; play keeps larger values as they are.
    int32_t _layersCount = 1;
    int32_t LayersCount() const { return _layersCount; }
    std::vector<WallView*> Views() const;

    // The live extension, none without one.
    static Walls* Current();
    static void set_Current(Walls* walls);

    static WallView* GetWallAt(platform::Vector2Int coordinate);
    // This extension's segments at a wall coordinate.
    WallSegments SegmentsAt(platform::Vector2Int coordinate) override;
    void DamageBetween(const std::vector<platform::Vector2Int>& slots, bool ignoreLayers) override;
    // Whether a segment with layers left stands on that straight side of the slot.
    static bool IsBlocking(platform::Vector2Int coordinate, Side side);
    // The wall coordinate of a slot's side: the neighbour for Right and Bottom, else the slot.
    static platform::Vector2Int WallCoord(platform::Vector2Int slotCoord, Side side);
    WallEntry GetEntry(platform::Vector2Int coord, Side side);
    bool IsWall(platform::Vector2Int coord, Side side, LevelExtensionInfo* info);

    // Damages every segment with both of its slots in the list: one layer per such pair, or all
    // its layers with ignoreLayers. Nothing without a walls extension.
    static void TryDestroyWalls(const std::vector<platform::Vector2Int>& slots, bool ignoreLayers);

    void UpdateViews();
    void UpdateWall(platform::Vector2Int coord, int32_t layer, bool vertical);
    void UpdateFallingSidesNear(platform::Vector2Int coord);

    void Initialize() override;
    void UpdateContents() override;
    void OnKill() override;

private:
    void ExplosionHitHandler(const std::vector<platform::Vector2Int>& coords, ALiveContent* attacker,
                             platform::Vector2Int epicentre);
    void PetMoveHandler(const std::vector<Slot*>& slots);
    bool _listening = false;
};

}  // namespace game
