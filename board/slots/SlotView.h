#pragma once
// A cell's look: overlay indication, grade mark, selection frame and the border pieces drawn
// where the field ends, plus the pooled marker objects the board emits on cells.

#include <array>

#include "board/contents/ALiveContent.h"
#include "board/data/ItemColor.h"
#include "board/engine/Side.h"
#include "merge/MergeEnums.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace game {


// The selection frame; a pooled marker.
class SlotSelection : public ALiveContent {};
// The mark on an item that can be merged; a pooled marker.
class MergableEffect : public ALiveContent {};
// A tinted highlight; a pooled marker.
class ColoredSlotHighlight : public ALiveContent {
public:
    ItemColor TintColor = ItemColor::Unknown;
    void SetColor(ItemColor color) { TintColor = color; }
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
    platform::Handle<platform::GameObject> _disableIcon;
    platform::Handle<SlotSelection> _selection;
    SlotBorders Borders;

    void OnAdditionalValidate();
    void Initialize() {}
    void Select();
    void SetSelection();
    void UnSelect();
    void ClearSelection();
    void EnableView(bool value);
    void UpdateBorders();
    void UpdateGradeIndicator(bool isMaxGrade) { _gradeIndicatorShown = isMaxGrade; }
    bool GradeIndicatorShown() const { return _gradeIndicatorShown; }
    void SetIndication(SlotIndication indication) { _indication = indication; }
    // The indication the overlay shows; any unknown value shows the default.
    SlotIndication Indication() const;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool _gradeIndicatorShown = false;
    SlotIndication _indication = SlotIndication::Default;
};

}  // namespace game
