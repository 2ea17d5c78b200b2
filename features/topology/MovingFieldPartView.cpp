/*
 * Draws one slot's share of the moving field, in one of two looks chosen by whether the slot has a
 * parent platform. A carried slot shows a stone tile, junctions to its platform neighbours and
 * shadows; a fixed slot beside a path shows a second set of borders, gears and a shadow mask part.
 * Initialize registers the view on its slot, and views reach their neighbours through that
 * registration. TurnOn and TurnOff switch the look, and UpdateBorders redraws the fixed look in
 * order: both border sets, the joints between them, then the gears that read the result. The
 * slot's platform and neighbours must be up to date before a refresh.
 */
#include "features/topology/MovingFieldPartView.h"

#include <algorithm>

#include "board/slots/Slot.h"
#include "match3/ShadowMask.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

// Like the other helpers here, it skips an unset piece, so a template may leave pieces out.
void Show(const platform::Handle<platform::SpriteRenderer>& renderer, bool shown) {
    if (renderer) renderer->set_enabled(shown);
}

// An unset piece counts as hidden. activeSelf is the piece's own switch, so an inactive parent
// does not change the answer.
bool Shown(const SlotBorders::Piece& piece) { return piece && piece->activeSelf(); }

void ShowPiece(const SlotBorders::Piece& piece, bool shown) {
    if (piece) piece->SetActive(shown);
}

// Moves the piece in the plane only; its depth stays as the template set it.
void Place(const platform::Handle<platform::SpriteRenderer>& renderer, float x, float y) {
    if (!renderer) return;
    platform::Transform* t = renderer->transform();
    t->set_localPosition({x, y, t->localPosition().z});
}

void Rotate(const platform::Handle<platform::SpriteRenderer>& renderer, float degrees) {
    if (renderer) renderer->transform()->set_localRotation(platform::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void SetSortingOrder(const SlotBorders::Piece& piece, int32_t order) {
    if (!piece) return;
    if (platform::Handle<platform::SpriteRenderer> renderer = piece->GetComponent<platform::SpriteRenderer>())
        renderer->sortingOrder = order;
}

// Gives null for a missing slot, for one without a view and for one whose registered view is of
// another type, so callers need a single test.
MovingFieldPartView* ViewOf(Slot* slot) {
    return slot ? dynamic_cast<MovingFieldPartView*>(slot->MovingFieldPartView()) : nullptr;
}

}  // namespace

// Links itself only when it sits on the same object as its slot; otherwise Initialize has to be
// called from outside.
void MovingFieldPartView::Awake() {
    if (platform::Handle<Slot> slot = GetComponent<Slot>()) Initialize(slot.Get());
}

void MovingFieldPartView::OnDestroy() {
    // The comparison protects a view registered later: if another one has taken this slot over,
    // its link is left in place.
    if (Slot* slot = _self.Get(); slot && slot->MovingFieldPartView() == this) slot->set_MovingFieldPartView(nullptr);
}

void MovingFieldPartView::Initialize(Slot* slot) {
    _self = platform::Handle<Slot>(slot);
    if (slot) slot->set_MovingFieldPartView(this);
}

void MovingFieldPartView::TurnOn() {
    Slot* slot = _self.Get();
    if (!slot) return;
    set_enabled(true);
    if (SlotView* view = slot->View.Get()) {
        if (view->Middle) {
            // Makes a checkerboard from the coordinates: 2x3 sums to 5 and is dark, 2x4 sums to 6
            // and is light. Comparing with 0 also works for a negative odd sum, whose remainder is
            // -1.
            view->Middle->sprite = (slot->X() + slot->Y()) % 2 != 0 ? _darkStone : _lightStone;
            view->Middle->sortingOrder = 5;
        }
        Show(view->Overlay, false);
    }
    SwitchShadowMaskPart(false);
    if (SlotView* view = slot->View.Get()) view->UpdateBorders();
    UpdateJunction();
    UpdateShadows();
    // Neighbours on the same platform may have been drawn before this slot joined it, so their
    // junctions and shadows are worked out again.
    for (Side side : SideExtension::OnlyStraightSides) {
        if (!HasPartNear(side)) continue;
        if (MovingFieldPartView* near = ViewOf((*slot)[side])) {
            near->UpdateJunction();
            near->UpdateShadows();
        }
    }
}

void MovingFieldPartView::TurnOff() {
    if (Slot* slot = _self.Get())
        if (SlotView* view = slot->View.Get()) {
            if (view->Middle) {
                view->Middle->sprite = _defaultSprite;
                view->Middle->sortingOrder = 0;
            }
            Show(view->Overlay, true);
        }
    HideJunctions();
    for (const auto& shadow : _shadow) Show(shadow, false);
    // UpdateBorders shows nothing for a slot that still has a parent platform, so the slot must
    // have left its platform before TurnOff for its borders to return.
    UpdateBorders();
    set_enabled(false);
}

// Shadow i belongs to straight side i, so the pieces must be in the order of OnlyStraightSides. A
// shadow shows only towards a neighbour that is on no platform; a part of this or another platform
// gets none, nor does an empty side.
void MovingFieldPartView::UpdateShadows() {
    Slot* slot = _self.Get();
    for (size_t i = 0; i < _shadow.size(); ++i) {
        Slot* near = slot ? (*slot)[SideExtension::OnlyStraightSides[i]] : nullptr;
        Show(_shadow[i], near && !near->ParentPlatform());
    }
}

void MovingFieldPartView::HideJunctions() {
    Show(_junctionTop, false);
    Show(_junctionBottom, false);
    Show(_junctionRight, false);
}

// First hides the pieces and puts the upper and lower ones back at rest, so nothing of an earlier
// shape remains. Each part draws the joints on its upper and right edges. In a platform of two
// cells side by side, the left part draws the upper and lower joint between them and the right
// part draws nothing.
void MovingFieldPartView::UpdateJunction() {
    HideJunctions();
    Rotate(_junctionTop, 0.0f);
    Rotate(_junctionBottom, 0.0f);
    Place(_junctionTop, 0.5f, 0.5f);
    Place(_junctionBottom, 0.5f, -0.5f);
    const bool top = HasPartNear(Side::Top);
    const bool right = HasPartNear(Side::Right);
    const bool bottom = HasPartNear(Side::Bottom);
    const bool left = HasPartNear(Side::Left);
    const bool topLeft = HasPartNear(Side::TopLeft);

    // Despite its name this piece sits at the upper left corner. A part to the left would cover
    // that corner with its own upper piece; without one, this part does it. A diagonal part at the
    // top left calls for the other sprite, unrotated.
    if (top && !left && _junctionRight) {
        Show(_junctionRight, true);
        _junctionRight->sprite = topLeft ? _junction4 : _junction2;
        Place(_junctionRight, -0.5f, 0.5f);
        Rotate(_junctionRight, topLeft ? 0.0f : 90.0f);
    }

    if (_junctionTop) {
        // With parts both above and to the right, the piece stays at the shared corner. With only
        // one above it is turned by -90 degrees there; with only one to the right it moves to the
        // horizontal offset instead.
        if (top && right) {
            Show(_junctionTop, true);
            _junctionTop->sprite = _junction4;
        } else if (top) {
            Show(_junctionTop, true);
            _junctionTop->sprite = _junction2;
            Rotate(_junctionTop, -90.0f);
        } else if (right) {
            Show(_junctionTop, true);
            _junctionTop->sprite = _junction2;
            Rotate(_junctionTop, 0.0f);
            Place(_junctionTop, 0.5f, _horizontalJunctionOffset);
        }
    }

    // The lower piece only closes a part to the right with none below.
    if (right && !bottom && _junctionBottom) {
        Show(_junctionBottom, true);
        _junctionBottom->sprite = _junction2;
        Rotate(_junctionBottom, 180.0f);
        Place(_junctionBottom, 0.5f, -_horizontalJunctionOffset);
    }
}

// Two slots without any platform also compare equal, so the answer means "same platform" only when
// this slot is carried.
bool MovingFieldPartView::HasPartNear(Side side) const {
    Slot* slot = _self.Get();
    Slot* near = slot ? (*slot)[side] : nullptr;
    return near && near->ParentPlatform() == slot->ParentPlatform();
}

bool MovingFieldPartView::IsMovingPlatformPathNear(Side side) const {
    Slot* slot = _self.Get();
    return slot && slot->IsMovingFieldPathNear(side);
}

void MovingFieldPartView::UpdateBorders() {
    Slot* slot = _self.Get();
    SlotView* view = slot ? slot->View.Get() : nullptr;
    // Both sets are cleared before the test below, so a slot that is inactive or carried ends up
    // with no borders at all.
    if (view) view->Borders.Reset();
    _movingBorders.Reset();
    if (!slot || !slot->IsActiveSlot || slot->ParentPlatform()) {
        UpdateGears();
        SwitchShadowMaskPart(false);
        return;
    }
    bool pathNear = false;
    // Diagonal sides count too: a path that only touches a corner still switches the mask part on.
    for (Side side : SideExtension::AllSides) pathNear = pathNear || IsMovingPlatformPathNear(side);
    SwitchShadowMaskPart(pathNear);

    // The two sets share out the edges. With an active slot on the left, a path on the right and
    // nothing above, the ordinary set gets true, true, false for left, right and top, while the
    // moving set gets true, false, true. So each set sees as open only the sides that are its own.
    const auto ordinary = [&](Side side) { return slot->IsActiveOrMovingFieldPathNear(side); };
    if (view)
        view->Borders.Apply(ordinary(Side::Left), ordinary(Side::Right), ordinary(Side::Top), ordinary(Side::Bottom),
                            ordinary(Side::TopLeft), ordinary(Side::BottomLeft), ordinary(Side::TopRight),
                            ordinary(Side::BottomRight));
    const auto noPath = [&](Side side) { return !IsMovingPlatformPathNear(side); };
    _movingBorders.Apply(noPath(Side::Left), noPath(Side::Right), noPath(Side::Top), noPath(Side::Bottom),
                         noPath(Side::TopLeft), noPath(Side::BottomLeft), noPath(Side::TopRight),
                         noPath(Side::BottomRight));
    // Runs after both Apply calls, because it decides by which pieces they have left visible.
    UpdateBordersJoints();
    // After the border sets, so that a gear reads the inner corners this refresh shows.
    UpdateGears();
}

// Mends the corners where an ordinary edge meets a moving one, since each set was laid out without
// regard to the other.
void MovingFieldPartView::UpdateBordersJoints() {
    Slot* slot = _self.Get();
    if (!slot) return;
    SlotView* view = slot->View.Get();
    const auto fixed = [&](Side side) { return slot->IsStaticFieldPartNear(side); };
    const auto path = [&](Side side) { return IsMovingPlatformPathNear(side); };
    const bool sL = fixed(Side::Left), sR = fixed(Side::Right), sT = fixed(Side::Top), sB = fixed(Side::Bottom);
    const bool sTL = fixed(Side::TopLeft), sTR = fixed(Side::TopRight);
    const bool sBL = fixed(Side::BottomLeft), sBR = fixed(Side::BottomRight);
    SlotBorders& moving = _movingBorders;
    const bool leftMiddle = view && Shown(view->Borders.leftSide[1]);
    const bool rightMiddle = view && Shown(view->Borders.rightSide[1]);
    // Taking a pointer to member lets one call hide the same inner corner in both sets.
    const auto hideInner = [&](SlotBorders::Piece SlotBorders::*corner) {
        if (view) ShowPiece(view->Borders.*corner, false);
        ShowPiece(moving.*corner, false);
    };

    // Equal flags mean that the two sets meet at this corner: both shown is an ordinary left edge
    // with a moving bottom edge, both hidden is the reverse. Unequal flags mean that one set owns
    // both edges and has its own corner. The other three corners follow the same rule.
    if (!sL && !sB && leftMiddle == Shown(moving.bottomSide[1])) {
        ShowPiece(moving.leftBottomObject, true);
        hideInner(&SlotBorders::leftBottom_inObject);
        // Only the lower corners change their sorting order: with a fixed cell diagonally below,
        // the piece goes behind at -1, otherwise it is drawn at 3.
        SetSortingOrder(moving.leftBottomObject, sBL ? -1 : 3);
    }
    if (!sT && !sL && leftMiddle == Shown(moving.topSide[1])) {
        ShowPiece(moving.leftTopObject, true);
        hideInner(&SlotBorders::leftTop_inObject);
    }
    if (!sB && !sR && rightMiddle == Shown(moving.bottomSide[1])) {
        ShowPiece(moving.rightBottomObject, true);
        hideInner(&SlotBorders::rightBottom_inObject);
        SetSortingOrder(moving.rightBottomObject, sBR ? -1 : 3);
    }
    if (!sT && !sR && rightMiddle == Shown(moving.topSide[1])) {
        ShowPiece(moving.rightTopObject, true);
        hideInner(&SlotBorders::rightTop_inObject);
    }

    // Index 0 is the left end of an edge and index 2 the right end. An end piece is added when
    // neither the side nor its diagonal is fixed field and a path touches one of them.
    if (!sB && !sBR && (path(Side::BottomRight) || path(Side::Bottom))) ShowPiece(moving.bottomSide[2], true);
    if (!sB && !sBL && (path(Side::BottomLeft) || path(Side::Bottom))) ShowPiece(moving.bottomSide[0], true);
    if (!sT && !sTR && (path(Side::TopRight) || path(Side::Top))) ShowPiece(moving.topSide[2], true);
    if (!sT && !sTL && (path(Side::TopLeft) || path(Side::Top))) ShowPiece(moving.topSide[0], true);

    // These calls take the bottom corners first and right before left, a different order from
    // Apply.
    if (view) view->Borders.UpdateBordersJoints(sBR, sBL, sTR, sTL);
    moving.UpdateBordersJoints(sBR, sBL, sTR, sTL);
}

// Hides all gears, then reuses them from the front and creates one only when they run out. After a
// refresh with three path sides, one with a single path side places the first gear and leaves the
// other two hidden for later use.
void MovingFieldPartView::UpdateGears() {
    for (const auto& gear : Gears)
        if (gear) gear->gameObject()->SetActive(false);
    Slot* slot = _self.Get();
    if (!slot || !slot->IsActiveSlot || slot->ParentPlatform()) return;
    // Dead handles must go before the list is indexed, or a side could be given an empty entry and
    // show no gear.
    std::erase_if(Gears, [](const platform::Handle<SlotGear>& gear) { return !gear; });
    size_t next = 0;
    for (Side side : SideExtension::OnlyStraightSides) {
        if (!IsMovingPlatformPathNear(side)) continue;
        // CreateGear appends to the list, so next keeps pointing just past the gears in use.
        SlotGear* gear = next < Gears.size() ? Gears[next].Get() : CreateGear();
        ++next;
        if (gear) PlaceGear(*gear, side);
    }
}

// Without a prefab it gives null, and the slot simply shows no gears.
SlotGear* MovingFieldPartView::CreateGear() {
    if (!_gearPrefab) return nullptr;
    platform::Handle<SlotGear> gear = platform::Object::Instantiate(_gearPrefab, transform(), false);
    if (!gear) return nullptr;
    Gears.push_back(gear);
    return gear.Get();
}

void MovingFieldPartView::PlaceGear(SlotGear& gear, Side side) {
    Slot* slot = _self.Get();
    SlotBorders::Piece reference;
    // Picks the inner corner piece next to the gear; whether it is visible decides the offset. For
    // the top and bottom sides that piece belongs to the diagonal neighbour's view, read as it
    // stands at this moment.
    switch (side) {
        case Side::Right:
            reference = _movingBorders.rightTop_inObject;
            break;
        case Side::Top:
            if (MovingFieldPartView* near = ViewOf(slot ? (*slot)[Side::TopLeft] : nullptr))
                reference = near->_movingBorders.rightBottom_inObject;
            break;
        case Side::Left:
            reference = _movingBorders.leftBottom_inObject;
            break;
        case Side::Bottom:
            if (MovingFieldPartView* near = ViewOf(slot ? (*slot)[Side::BottomRight] : nullptr))
                reference = near->_movingBorders.leftTop_inObject;
            break;
        default:
            break;
    }
    // A reference left unset, as when the diagonal neighbour has no view, counts as hidden and
    // gives the 0.55 by 0.55 placement.
    const bool inner = Shown(reference);
    gear.SetPlacement(slot, side, inner ? platform::Vector3{0.7f, 0.4f, 0.0f} : platform::Vector3{0.55f, 0.55f, 0.0f});
    gear.gameObject()->SetActive(true);
    platform::Transform* t = gear.transform();
    t->set_localPosition(platform::Vector3::zero());
    // The angle comes from the number behind Side at 45 degrees a step, so the value 2 gives 90
    // degrees. Reordering that enumeration would turn the gears.
    t->set_localRotation(platform::Quaternion::Euler(0.0f, 0.0f, 45.0f * static_cast<float>(static_cast<int>(side))));
}

void MovingFieldPartView::SwitchShadowMaskPart(bool on) {
    ShadowMaskPart* part = _shadowMaskPart.Get();
    if (!part) return;
    // The border refresh runs often: list the part once, so that one switch-off takes it out.
    if (on) {
        platform::Handle<ShadowMask> mask = ShadowMask::Instance();
        const platform::Handle<ShadowMaskPart> handle(part);
        // Only switching on is checked against the list; switching off always reaches Toggle.
        if (mask && std::find(mask->Parts().begin(), mask->Parts().end(), handle) != mask->Parts().end()) return;
    }
    part->Toggle(on);
}

// Hands over each handle to a piece of this object, including every border piece by name, so a new
// piece field needs its own line here. _gearPrefab is not among them: it is the source for new
// gears, not a piece of this view.
void MovingFieldPartView::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_junctionTop);
    remap.Remap(_junctionBottom);
    remap.Remap(_junctionRight);
    for (auto& shadow : _shadow) remap.Remap(shadow);
    remap.Remap(_shadowMaskPart);
    for (auto* side : {&_movingBorders.leftSide, &_movingBorders.rightSide, &_movingBorders.topSide,
                       &_movingBorders.bottomSide})
        for (auto& piece : *side) remap.Remap(piece);
    for (auto* piece : {&_movingBorders.leftTop_inObject, &_movingBorders.rightTop_inObject,
                        &_movingBorders.rightBottom_inObject, &_movingBorders.leftBottom_inObject,
                        &_movingBorders.leftTopObject, &_movingBorders.rightTopObject,
                        &_movingBorders.rightBottomObject, &_movingBorders.leftBottomObject})
        remap.Remap(*piece);
    for (auto& gear : Gears) remap.Remap(gear);
    remap.Remap(_self);
}

}  // namespace game
