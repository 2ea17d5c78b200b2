#include "board/slots/SlotView.h"

#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/slots/Slot.h"

namespace game {
namespace {

void ShowPiece(const SlotBorders::Piece& piece, bool shown = true) {
    if (piece) piece->SetActive(shown);
}
bool Shown(const SlotBorders::Piece& piece) { return piece && piece->activeSelf(); }

}  // namespace

void SlotBorders::Reset() {
    for (const Piece* piece : {&leftTop_inObject, &rightTop_inObject, &rightBottom_inObject, &leftBottom_inObject,
                               &leftTopObject, &rightTopObject, &rightBottomObject, &leftBottomObject})
        ShowPiece(*piece, false);
    for (const auto* side : {&leftSide, &rightSide, &topSide, &bottomSide})
        for (const Piece& piece : *side) ShowPiece(piece, false);
}

void SlotBorders::Apply(bool left, bool right, bool top, bool bottom, bool leftTop, bool leftBottom, bool rightTop,
                        bool rightBottom) {
    if (!left) {
        ShowPiece(leftSide[1]);
        ShowPiece(leftTop ? leftTop_inObject : top ? leftSide[0] : leftTopObject);
        ShowPiece(leftBottom ? leftBottom_inObject : bottom ? leftSide[2] : leftBottomObject);
    }
    if (!right) {
        ShowPiece(rightSide[1]);
        ShowPiece(rightTop ? rightTop_inObject : top ? rightSide[0] : rightTopObject);
        ShowPiece(rightBottom ? rightBottom_inObject : bottom ? rightSide[2] : rightBottomObject);
    }
    if (!top) {
        ShowPiece(topSide[1]);
        if (left && !leftTop) ShowPiece(topSide[0]);
        if (right && !rightTop) ShowPiece(topSide[2]);
    }
    if (!bottom) {
        ShowPiece(bottomSide[1]);
        if (left && !leftBottom) ShowPiece(bottomSide[0]);
        if (right && !rightBottom) ShowPiece(bottomSide[2]);
    }
}

void SlotBorders::UpdateBordersJoints(bool bottomRightSlot, bool bottomLeftSlot, bool topRightSlot, bool topLeftSlot) {
    const struct {
        const Piece& corner;
        bool diagonal;
        const Piece& replacement;
    } joints[] = {{rightBottom_inObject, bottomRightSlot, rightSide[2]},
                  {leftBottom_inObject, bottomLeftSlot, leftSide[2]},
                  {rightTop_inObject, topRightSlot, rightSide[0]},
                  {leftTop_inObject, topLeftSlot, leftSide[0]}};
    for (const auto& joint : joints) {
        if (!Shown(joint.corner) || joint.diagonal) continue;
        ShowPiece(joint.corner, false);
        ShowPiece(joint.replacement);
    }
}

void SlotView::OnAdditionalValidate() {
    if (!_self) _self = GetComponent<Slot>();
}

void SlotView::Select() {
    SetSelection();
    Project::OnSlotSelection().Invoke(_self.Get());
}

void SlotView::SetSelection() {
    if (_selection) return;
    platform::Handle<Slot> self = _self ? _self : GetComponent<Slot>();
    if (!self) return;
    SlotSelection* frame = self->Content()->Emit<SlotSelection>(nullptr);
    if (!frame) return;
    _selection = platform::Handle<SlotSelection>(frame);
    frame->transform()->set_position(transform()->position());
}

void SlotView::UnSelect() {
    if (!_selection) return;
    ClearSelection();
    Project::OnSlotSelection().Invoke(nullptr);
}

void SlotView::ClearSelection() {
    if (SlotSelection* frame = _selection.Get()) frame->Kill();
    _selection = nullptr;
}

void SlotView::EnableView(bool value) {
    if (_disableIcon) _disableIcon->SetActive(value);
}

void SlotView::UpdateBorders() {
    Slot* slot = _self ? _self.Get() : GetComponent<Slot>().Get();
    Borders.Reset();
    if (!slot) return;
    auto near = [&](Side side) { return slot->IsActiveOrMovingFieldPathNear(side); };
    Borders.Apply(near(Side::Left), near(Side::Right), near(Side::Top), near(Side::Bottom), near(Side::TopLeft),
                  near(Side::BottomLeft), near(Side::TopRight), near(Side::BottomRight));
}

SlotIndication SlotView::Indication() const {
    switch (_indication) {
        case SlotIndication::InCollection:
        case SlotIndication::IsCompletedOrder: return _indication;
        default: return SlotIndication::Default;
    }
}

void SlotView::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_self);
    remap.Remap(_disableIcon);
    remap.Remap(_selection);
    for (auto* side : {&Borders.leftSide, &Borders.rightSide, &Borders.topSide, &Borders.bottomSide})
        for (auto& piece : *side) remap.Remap(piece);
    for (auto* piece : {&Borders.leftTop_inObject, &Borders.rightTop_inObject, &Borders.rightBottom_inObject,
                        &Borders.leftBottom_inObject, &Borders.leftTopObject, &Borders.rightTopObject,
                        &Borders.rightBottomObject, &Borders.leftBottomObject})
        remap.Remap(*piece);
}

}  // namespace game
