/*
 * Draws a cell's borders, overlay and selection frame, tints a highlight, and turns the gear
 * beside a platform's path. A border refresh hides all the pieces, asks the cell about its eight
 * surroundings and shows the pieces that fit, so nothing carries over from the refresh before.
 * Selecting emits a frame and announces the cell; unselecting kills the frame and announces null.
 * The gear listens to the project's platform events from Start to OnDestroy: a move sets its
 * direction and starts it, the event after the move stops it, and Update does the turning.
 */
#include "board/slots/SlotView.h"

#include <algorithm>

#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "platform/math/Quaternion.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace game {
namespace {

void ShowPiece(const SlotBorders::Piece& piece, bool shown = true) {
    if (piece) piece->SetActive(shown);
}
bool Shown(const SlotBorders::Piece& piece) {
    return piece && piece->activeSelf();
}

}  // namespace

// Apply shows pieces but hides none, so without this a piece from an earlier layout would stay
// visible.
void SlotBorders::Reset() {
    for (const Piece* piece :
         {&leftTop_inObject, &rightTop_inObject, &rightBottom_inObject, &leftBottom_inObject, &leftTopObject,
          &rightTopObject, &rightBottomObject, &leftBottomObject})
        ShowPiece(*piece, false);
    for (const auto* side : {&leftSide, &rightSide, &topSide, &bottomSide})
        for (const Piece& piece : *side) ShowPiece(piece, false);
}

// A true flag means there is field on that side. Each open side shows its middle piece, then
// settles its two ends. A lone cell, with all flags false, gets four middle pieces and four outer
// corners, the corners all coming from the left and right branches.
void SlotBorders::Apply(bool left, bool right, bool top, bool bottom, bool leftTop, bool leftBottom,
                        bool rightTop, bool rightBottom) {
    if (!left) {
        ShowPiece(leftSide[1]);
        // The diagonal is asked first: if present, the edge turns inward and takes the inner
        // corner. Otherwise a top neighbour means the edge runs on straight, and with neither it
        // ends in an outer corner.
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
        // With left open, the left branch has already drawn this corner. With leftTop present,
        // that cell draws the inner corner in its own right branch, since this cell is its
        // rightBottom.
        if (left && !leftTop) ShowPiece(topSide[0]);
        if (right && !rightTop) ShowPiece(topSide[2]);
    }
    if (!bottom) {
        ShowPiece(bottomSide[1]);
        if (left && !leftBottom) ShowPiece(bottomSide[0]);
        if (right && !rightBottom) ShowPiece(bottomSide[2]);
    }
}

// Works on what is already shown, so it has to come after Apply. An inner corner whose diagonal
// flag is false gives way to the straight end piece: a visible leftTop_inObject with topLeftSlot
// false is hidden and leftSide[0] shown.
void SlotBorders::UpdateBordersJoints(bool bottomRightSlot, bool bottomLeftSlot, bool topRightSlot,
                                      bool topLeftSlot) {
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
    if (!_collider) _collider = GetComponent<platform::BoxCollider2D>();
}

void SlotView::Awake() {
    // Kept so that SetIndication can return to it; Initialize may replace it with a checkerboard
    // sprite.
    if (Overlay) _defaultOverlaySprite = Overlay->sprite;
}

void SlotView::Initialize() {
    platform::Handle<Project> hub = Project::Main();
    // Without a hub object the hub's default spacing of one unit.
    const float d = hub ? hub->DistanceBetweenSlots : 1.0f;
    if (_collider) _collider->size = {d, d};
    // Without an even sprite there is no checkerboard, and the sprite remembered in Awake stays
    // the default.
    if (!_evenCell) return;
    Slot* slot = _self ? _self.Get() : GetComponent<Slot>().Get();
    if (!slot) return;
    // True when x and y have the same parity: (3,5) takes the even sprite, (2,3) the odd one.
    const bool even = (slot->X() % 2 == 0) == (slot->Y() % 2 == 0);
    _defaultOverlaySprite = even ? _evenCell : _oddCell;
    if (Overlay) Overlay->sprite = _defaultOverlaySprite;
}

void SlotView::UpdateGradeIndicator(bool isMaxGrade) {
    if (_gradeIndicator) _gradeIndicator->set_enabled(isMaxGrade);
}

void SlotView::SetIndication(SlotIndication indication) {
    if (!Overlay) return;
    switch (indication) {
        case SlotIndication::InCollection:
            Overlay->sprite = _inCollectionSprite;
            break;
        case SlotIndication::IsCompletedOrder:
            Overlay->sprite = _completedOrderSprite;
            break;
        default:
            Overlay->sprite = _defaultOverlaySprite;
            break;
    }
}

void SlotView::Select() {
    SetSelection();
    // Sent even when the cell already had its frame, whereas UnSelect stays silent if there is
    // none to remove.
    Project::OnSlotSelection().Invoke(_self.Get());
}

void SlotView::SetSelection() {
    // One frame at a time: a repeated call keeps the existing one.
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

// Removes the frame without telling listeners. The handle has to be dropped as well, because
// SetSelection makes no new frame while it is set.
void SlotView::ClearSelection() {
    if (SlotSelection* frame = _selection.Get()) frame->Kill();
    _selection = nullptr;
}

void SlotView::EnableView(bool value) {
    if (_disableIcon) _disableIcon->SetActive(value);
}

void SlotView::UpdateBorders() {
    Slot* slot = _self ? _self.Get() : GetComponent<Slot>().Get();
    // Comes before the null check, so a view with no cell ends up with no borders.
    Borders.Reset();
    if (!slot) return;
    auto near = [&](Side side) { return slot->IsActiveOrMovingFieldPathNear(side); };
    Borders.Apply(near(Side::Left), near(Side::Right), near(Side::Top), near(Side::Bottom),
                  near(Side::TopLeft), near(Side::BottomLeft), near(Side::TopRight), near(Side::BottomRight));
}

void SlotView::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_self);
    remap.Remap(_collider);
    remap.Remap(_gradeIndicator);
    remap.Remap(Middle);
    remap.Remap(Overlay);
    remap.Remap(_disableIcon);
    remap.Remap(_selection);
    for (auto* side : {&Borders.leftSide, &Borders.rightSide, &Borders.topSide, &Borders.bottomSide})
        for (auto& piece : *side) remap.Remap(piece);
    for (auto* piece : {&Borders.leftTop_inObject, &Borders.rightTop_inObject, &Borders.rightBottom_inObject,
                        &Borders.leftBottom_inObject, &Borders.leftTopObject, &Borders.rightTopObject,
                        &Borders.rightBottomObject, &Borders.leftBottomObject})
        remap.Remap(*piece);
}

// SetColor walks the lists gathered here, so a renderer added later keeps its colour until they
// are gathered again.
void ColoredSlotHighlight::OnAdditionalValidate() {
    ALiveContent::OnAdditionalValidate();
    _rends = gameObject()->GetComponentsInChildren<platform::SpriteRenderer>(true);
    _particleSystems = gameObject()->GetComponentsInChildren<platform::ParticleSystem>(true);
}

void ColoredSlotHighlight::SetColor(platform::Color colour) {
    for (const auto& renderer : _rends)
        if (renderer) renderer->color = colour;
    // A gradient whose two keys are the same colour is that colour.
    for (const auto& particles : _particleSystems)
        if (particles) particles->main.startColor = colour;
}

void ColoredSlotHighlight::OnRemap(platform::ObjectRemap& remap) {
    for (auto& renderer : _rends) remap.Remap(renderer);
    for (auto& particles : _particleSystems) remap.Remap(particles);
}

void SlotGear::Start() {
    Project::PlatformMove() += platform::Bind(this, &SlotGear::OnPlatformMove);
    Project::AfterPlatformMove() += platform::Bind(this, &SlotGear::OnAfterPlatformMove);
}

// Takes off the same object and method pairs that Start added; left in place, the events would go
// on calling a destroyed gear.
void SlotGear::OnDestroy() {
    Project::PlatformMove() -= platform::Bind(this, &SlotGear::OnPlatformMove);
    Project::AfterPlatformMove() -= platform::Bind(this, &SlotGear::OnAfterPlatformMove);
}

void SlotGear::SetPlacement(Slot* slot, Side side, platform::Vector3 rootPosition) {
    if (_root) _root->transform()->set_localPosition(rootPosition);
    _selfSlot = platform::Handle<Slot>(slot);
    _selfSide = side;
    // The neighbour is looked up once, at placement. If there is none, the gear ignores platform
    // moves.
    _startSlot = platform::Handle<Slot>(slot ? (*slot)[side] : nullptr);
}

void SlotGear::EmitSparks() {
    if (_sparks) _sparks->Play(true);
}

// Starts at the cell on the gear's side and walks the move's line both ways to the border, looking
// for an active cell the platform carries. From (3,3) with move (0,1) it tries (3,3), (3,4) and
// onwards, then (3,3), (3,2) and so on.
bool SlotGear::IsOnMovingLine(const SlotPlatform& platform, platform::Vector2Int moveVector) const {
    Slot* self = _selfSlot.Get();
    // A zero vector would never leave the starting cell, and the walk below would not end.
    if (!self || (moveVector.x == 0 && moveVector.y == 0)) return false;
    platform::Handle<RunTime> runtime = self->RunTimeInstance();
    if (!runtime || !runtime->FieldAssistant || !runtime->SlotManager) return false;
    const platform::Vector2Int start = Utils::WithSide(self->Coord(), _selfSide);
    for (int direction : {1, -1}) {
        const platform::Vector2Int step{moveVector.x * direction, moveVector.y * direction};
        for (platform::Vector2Int c = start; !runtime->FieldAssistant->IsOutOfMaxBorders(c, 0);
             c = c + step) {
            Slot* slot = runtime->SlotManager->GetActiveSlot(c);
            const auto& carried = platform.CarriedSlots();
            if (slot && std::any_of(carried.begin(), carried.end(), [&](const auto& h) { return h.Get() == slot; }))
                return true;
        }
    }
    return false;
}

void SlotGear::OnPlatformMove(SlotPlatform* platform, platform::Vector2Int moveVector) {
    Slot* start = _startSlot.Get();
    if (!platform || !start) return;
    const auto& passing = start->PassingPlatforms;
    // The event reaches each subscribed gear, so one whose starting cell this platform does not
    // pass over drops out here, before the longer walk.
    if (std::find(passing.begin(), passing.end(), platform) == passing.end()) return;
    if (!IsOnMovingLine(*platform, moveVector)) return;
    const Side moveSide = SideExtension::ToSide(moveVector);
    const bool movesRightOrDown = moveSide == Side::Right || moveSide == Side::Bottom;
    const bool sitsRightOrTop = _selfSide == Side::Right || _selfSide == Side::Top;
    // Clockwise when both tests agree. A move to the right turns a gear on the Top side clockwise
    // (true, true) and one on the Bottom side the other way (true, false); a move to the left
    // reverses both.
    _isClockWise = movesRightOrDown == sitsRightOrTop;
    _isRotating = true;
}

void SlotGear::OnAfterPlatformMove(SlotPlatform* platform) {
    (void)platform;
    _isRotating = false;
}

void SlotGear::Update() {
    if (!_isRotating) return;
    // A negative angle about z is a clockwise turn.
    const float angle = _isClockWise ? -_rotationSpeed : _rotationSpeed;
    transform()->set_localRotation(transform()->localRotation() *
                                   platform::Quaternion::Euler(0.0f, 0.0f, angle));
    const platform::Vector3 p = transform()->position();
    // Looks straight down from the gear. No hit, or a collider without a Slot, counts as not being
    // under a platform.
    const platform::RaycastHit2D hit = platform::Physics2D::Raycast({p.x, p.y}, {0.0f, -1.0f});
    bool underPlatform = false;
    if (hit)
        if (platform::Handle<Slot> slot = hit.collider->GetComponent<Slot>())
            underPlatform = slot->IsActiveSlot;
    // Sparks fly on a change in either direction: from false, the readings true, true, false emit
    // twice. A gear at rest returns earlier and keeps its last reading.
    if (underPlatform == _isUnderPlatform) return;
    _isUnderPlatform = underPlatform;
    EmitSparks();
}

void SlotGear::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_root);
    remap.Remap(_sparks);
    remap.Remap(_gear);
}

}  // namespace game
