#pragma once
// A cell's look: overlay indication, grade mark, selection frame and the border pieces drawn
// where the field ends, plus the pooled marker objects the board emits on cells.

#include <array>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/data/ItemColor.h"
#include "board/engine/Side.h"
#include "board/engine/MergeEnums.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/math/Color.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/GameObject.h"

namespace platform {
class BoxCollider2D;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class SlotPlatform;

// The selection frame; a pooled marker.
class SlotSelection : public ALiveContent {};
// The mark on an item that can be merged; a pooled marker.
class MergableEffect : public ALiveContent {};
// A tinted highlight; a pooled marker.
class ColoredSlotHighlight : public ALiveContent {
public:
    std::vector<platform::Handle<platform::SpriteRenderer>> _rends;
    std::vector<platform::Handle<platform::ParticleSystem>> _particleSystems;

    // Collects the renderers and particle systems below it.
    void OnAdditionalValidate() override;
    void SetColor(platform::Color colour);
    void OnRemap(platform::ObjectRemap& remap) override;
};

// Each side: piece 0 is the end at the top (left and right sides) or at the left (top and
// bottom sides), piece 1 the middle, piece 2 the other end.
struct SlotBorders {
    using Piece = platform::Handle<platform::GameObject>;
    std::array<Piece, 3> leftSide, rightSide, topSide, bottomSide;
    Piece leftTop_inObject, rightTop_inObject, rightBottom_inObject, leftBottom_inObject;
    Piece leftTopObject, rightTopObject, rightBottomObject, leftBottomObject;

    // Hides every piece.
    void Reset();
    // Each flag: a neighbouring cell is present on that side. Only shows pieces.
    void Apply(bool left, bool right, bool top, bool bottom, bool leftTop, bool leftBottom, bool rightTop,
               bool rightBottom);
    // Inner corners shown while their diagonal neighbour is absent become side end pieces.
    void UpdateBordersJoints(bool bottomRightSlot, bool bottomLeftSlot, bool topRightSlot, bool topLeftSlot);
};

class SlotView : public platform::Behaviour {
public:
    platform::Handle<Slot> _self;
    platform::Handle<platform::BoxCollider2D> _collider;
    platform::Handle<platform::GameObject> _disableIcon;
    platform::Ref<platform::Sprite> _evenCell, _oddCell;
    platform::Handle<platform::SpriteRenderer> _gradeIndicator;
    platform::Handle<SlotSelection> _selection;
    platform::Handle<platform::SpriteRenderer> Middle;
    platform::Handle<platform::SpriteRenderer> Overlay;
    SlotBorders Borders;
    platform::Ref<platform::Sprite> _defaultOverlaySprite;
    platform::Ref<platform::Sprite> _inCollectionSprite, _completedOrderSprite;

    void OnAdditionalValidate();
    // The overlay's sprite as created is the one that shows no indication.
    void Awake() override;
    // The touch area and the checkerboard background.
    void Initialize();
    void Select();
    void SetSelection();
    void UnSelect();
    void ClearSelection();
    void EnableView(bool value);
    void UpdateBorders();
    void UpdateGradeIndicator(bool isMaxGrade);
    void SetIndication(SlotIndication indication);
    void OnRemap(platform::ObjectRemap& remap) override;
};

// A gear on the edge of a moving field that turns while a platform moves along its line.
class SlotGear : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> _root;
    platform::Handle<platform::ParticleSystem> _sparks;
    platform::Handle<platform::SpriteRenderer> _gear;
    // Degrees per frame, whatever the frame time.
    float _rotationSpeed = 0.1f;
    bool _isRotating = false;
    bool _isClockWise = false;
    platform::Handle<Slot> _selfSlot;
    Side _selfSide = Side::Null;
    platform::Handle<Slot> _startSlot;
    bool _isUnderPlatform = false;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void SetPlacement(Slot* slot, Side side, platform::Vector3 rootPosition);
    void EmitSparks();
    void ToggleRotation() { _isRotating = !_isRotating; }
    void OnPlatformMove(SlotPlatform* platform, platform::Vector2Int moveVector);
    void OnAfterPlatformMove(SlotPlatform* platform);
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool IsOnMovingLine(const SlotPlatform& platform, platform::Vector2Int moveVector) const;
};

}  // namespace game
