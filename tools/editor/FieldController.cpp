/*
 * Turns pointer strokes over the field image into slot and border actions, and keeps the camera
 * and texture that show the board there. A scene load must reach UpdateSceneData first: it stores
 * the assistant, makes the field design and camera, and sets the current handler. A level change
 * then fits the camera to the field and hands the slots to the design. A press or drag is
 * converted from screen to field position, resolved to a slot by physics, and passed to the
 * current handler, which a borrower may replace and give back through the two forwarders at the
 * end.
 */
#include "tools/editor/FieldController.h"

#include <cmath>

#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/ISlotActionHandler.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/SlotInfoView.h"

namespace game::editor {

namespace {
// Null when there is no image or its transform is not a rect transform, so callers have to check
// the result.
platform::RectTransform* RectOfImage(const platform::Handle<platform::RawImage>& img) {
    return img ? dynamic_cast<platform::RectTransform*>(img->transform()) : nullptr;
}
}  // namespace

FieldController::FieldController() = default;
// Copies only the references set from outside. The camera, texture, field design and handler start
// empty in the copy and are made by its own UpdateSceneData, so two controllers never share a
// design.
FieldController::FieldController(const FieldController& o)
    : Behaviour(o), _img(o._img), _slotInfoViewPrefab(o._slotInfoViewPrefab), _directionIcon(o._directionIcon),
      _pathIcon(o._pathIcon) {}
FieldController::~FieldController() = default;

void FieldController::Start() {
    _editor = LevelEditor::Instance();
    if (!_editor) return;
    // OnDestroy must take off the same two bindings, or the editor would go on calling a destroyed
    // controller.
    _editor->EditorModeChanged += platform::Bind(this, &FieldController::EditorModeChangedHandler);
    _editor->LevelChanged += platform::Bind(this, &FieldController::LevelChangedHandler);
}

void FieldController::OnDestroy() {
    if (_editor) {
        _editor->EditorModeChanged -= platform::Bind(this, &FieldController::EditorModeChangedHandler);
        _editor->LevelChanged -= platform::Bind(this, &FieldController::LevelChangedHandler);
    }
    _editor = {};
    // This raw pointer may point into the field design, so it is cleared before the design is
    // destroyed.
    _currentActionHandler = nullptr;
    _field.reset();
}

void FieldController::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_img);
    remap.Remap(_slotInfoViewPrefab);
}

// Runs again for each board scene. The view root and the field design are made once and reused,
// while the assistant, camera and texture are replaced. The assistant is stored first because the
// design passes it on to its painting actions.
void FieldController::UpdateSceneData() {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<SessionAssistant> session = editor ? editor->SessionAssistant() : platform::Handle<SessionAssistant>{};
    _assistant = session ? session->FieldAssistant() : platform::Handle<FieldAssistant>{};
    if (!_viewRoot) _viewRoot = platform::Handle<platform::Transform>(platform::GameObject::Create("ViewRoot")->transform());
    if (!_field) _field = std::make_unique<FieldDesign>(platform::Handle<FieldController>(this));
    _field->UpdateSceneData(_assistant);

    // The camera belongs to the board scene: a new one on every load, the old went with its scene.
    auto camObject = platform::GameObject::Create("fieldCam");
    _cam = camObject->AddComponent<platform::Camera>();
    platform::Transform* folder = _assistant ? _assistant->SceneFolder() : nullptr;
    // The camera becomes a sibling of the slot folder, not its child, so moving the folder does
    // not move the view. It is parented before its local position is set, as that position counts
    // from the parent.
    camObject->transform()->SetParent(folder ? folder->parent() : nullptr, false);
    camObject->transform()->set_localPosition({6.0f, 4.5f, -2.0f});
    _cam->orthographic = true;
    _cam->nearClipPlane = 0.0f;
    // The board is drawn over the whole view; headless no pixels are drawn, and a colour clear
    // of the texture in every frame would cost more than the frame itself.
    _cam->clearFlags = platform::CameraClearFlags::Depth;
    int32_t width = 0, height = 0;
    if (platform::RectTransform* rect = RectOfImage(_img)) {
        const platform::Rect r = platform::RectLayout::GetRect(*rect);
        width = static_cast<int32_t>(r.width);
        height = static_cast<int32_t>(r.height);
    }
    if (width <= 0 || height <= 0) {
        platform::Debug::LogError("FieldController: the field image has no size; the field camera gets none.");
        // Keeps the texture at one pixel or more per axis: a rect of 0 by 300 gives 1 by 300.
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    _tex = platform::RenderTexture::Create(width, height, 16);
    _cam->targetTexture = _tex;
    if (_img) _img->texture = _tex;
    // A new scene ends any borrowing: strokes go to the field design again.
    _currentActionHandler = _field.get();
}

void FieldController::EditorModeChangedHandler(bool isDesignMode) {
    if (_viewRoot) _viewRoot->gameObject()->SetActive(isDesignMode);
    if (_cam) _cam->set_enabled(isDesignMode);
}

void FieldController::LevelChangedHandler(platform::Ref<LevelDesign> design) {
    _fieldSize = {FieldWidth, FieldHeight};
    // The orthographic size is half the visible height, so this fits the field's width whatever
    // the image's shape. At an aspect of 1.3 it is 12.35 / 2.6 = 4.75, and the visible width is 2
    // * 4.75 * 1.3 = 12.35.
    if (_cam) _cam->orthographicSize = FieldWidth / (2.0f * _cam->aspect());
    if (_field) _field->UpdateSlotsData(design);
}

// Looks the start slot up again by coordinate, for instance after the old slot object was
// replaced. It becomes empty when no slot is there; the current slot of the drag is left alone.
void FieldController::RestartDragging(platform::Vector2Int coord) {
    auto manager = _assistant ? _assistant->SlotManager() : nullptr;
    _startDragSlot = platform::Handle<Slot>(manager ? manager->GetSlot(coord) : nullptr);
}

void FieldController::InterceptSlotAction(ISlotActionHandler* newHandler) { _currentActionHandler = newHandler; }

void FieldController::ReturnSlotAction(ISlotActionHandler* handler) {
    if (handler == _currentActionHandler) _currentActionHandler = _field.get();
}

platform::Vector2 FieldController::TouchPositionToFieldPosition(const platform::PointerEventData& e) const {
    platform::Vector2 local;
    if (platform::RectTransform* rect = RectOfImage(_img))
        platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.position, e.pressEventCamera.Get(),
                                                                           local);
    if (!_cam) return local;
    // The rect-local point is taken as a pixel on the camera's target.
    const platform::Vector3 world = _cam->ScreenToWorldPoint({local.x, local.y, 0.0f});
    // Half the field's size is added: with 12.35 by 9.35 the camera's world point (0, 0) becomes
    // (6.175, 4.675). FieldPositionToScreenPoint subtracts the same amount, so the two must change
    // together.
    return {world.x + _fieldSize.x * 0.5f, world.y + _fieldSize.y * 0.5f};
}

// Undoes TouchPositionToFieldPosition step by step in reverse: shift, camera, then image rect.
// Without an image the result stays a camera pixel, and without a camera the field position itself
// is taken as the local point.
platform::Vector2 FieldController::FieldPositionToScreenPoint(platform::Vector2 fieldPosition,
                                                              const platform::Camera* eventCamera) const {
    platform::Vector2 local = fieldPosition;
    if (_cam) {
        const platform::Vector3 pixel = _cam->WorldToScreenPoint(
            {fieldPosition.x - _fieldSize.x * 0.5f, fieldPosition.y - _fieldSize.y * 0.5f, _cam->transform()->position().z});
        local = {pixel.x, pixel.y};
    }
    platform::RectTransform* rect = RectOfImage(_img);
    if (!rect) return local;
    return platform::RectTransformUtility::WorldToScreenPoint(eventCamera, rect->TransformPoint({local.x, local.y, 0.0f}));
}

platform::Handle<Slot> FieldController::GetSlotUnder(const platform::PointerEventData& e) const {
    // A ray of zero length tests just the one point. A hit collider whose object has no slot also
    // gives an empty handle.
    const platform::RaycastHit2D hit = platform::Physics2D::Raycast(TouchPositionToFieldPosition(e), {0.0f, 0.0f});
    if (!hit.collider) return {};
    return hit.collider->gameObject()->GetComponent<Slot>();
}

// A linked neighbour decides first, through the key it is stored under. Otherwise the side follows
// from how far the pointer is from the slot's centre, which also covers drags onto empty space or
// onto a slot that is not linked.
Side FieldController::CrossedSide(const Slot& current, const Slot* under, platform::Vector2 f) const {
    if (under && current.FallPath)
        for (const auto& near : current.FallPath->NearSlot)
            if (near.Key != Side::Null && near.Value.Get() == under) return near.Key;
    const platform::Vector3 p = current.transform()->position();
    platform::Vector3 v{f.x - p.x, f.y - p.y, 0.0f};
    if (_assistant) {
        platform::Transform* folder = _assistant->SceneFolder();
        // Subtracting two converted points cancels the folder's own position and leaves the offset
        // in its local scale, the one the slot distance is compared in.
        v = folder->InverseTransformPoint(p + v) - folder->InverseTransformPoint(p);
    }
    platform::Handle<Project> project = Project::Main();
    const float half = (project ? project->DistanceBetweenSlots : 1.0f) * 0.5f;
    // Vertical is tested before horizontal, so a diagonal move counts as top or bottom. With a
    // slot distance of 1 the half is 0.5: an offset of (0.7, 0.6) gives Top, (0.7, 0.2) gives
    // Right and (0.3, 0.2) gives no side.
    if (std::fabs(v.y) >= half) return f.y > p.y ? Side::Top : Side::Bottom;
    if (std::fabs(v.x) >= half) return f.x > p.x ? Side::Right : Side::Left;
    return Side::Null;
}

void FieldController::OnPointerDown(platform::PointerEventData& e) {
    platform::Handle<Slot> slot = GetSlotUnder(e);
    _currentSlot = slot;
    // Set before the handler runs, because expand actions ask for the start slot during the press
    // itself.
    _startDragSlot = slot;
    if (slot && _currentActionHandler)
        _currentActionHandler->ApplySlotAction(e.button == platform::InputButton::Right, slot->Coord());
}

void FieldController::OnDrag(platform::PointerEventData& e) {
    // A drag that began off the slots, or has moved onto empty space, does nothing more until the
    // next press.
    if (!_currentSlot) return;
    platform::Handle<Slot> under = GetSlotUnder(e);
    // Many drag events arrive inside one slot; only a change of slot acts, so a slot gets one
    // action each time it is entered.
    if (under.Get() == _currentSlot.Get()) return;
    const bool isRemoving = e.button == platform::InputButton::Right;
    const Side side = CrossedSide(*_currentSlot, under.Get(), TouchPositionToFieldPosition(e));
    // The handler may rebuild slots: the coordinates are read first.
    const platform::Vector2Int from = _currentSlot->Coord();
    // The border between the two slots is handled before the slot entered.
    if (side != Side::Null && _currentActionHandler) _currentActionHandler->ApplySlotBorderAction(from, side, isRemoving);
    _currentSlot = under;
    if (_currentSlot && _currentActionHandler) _currentActionHandler->ApplySlotAction(isRemoving, _currentSlot->Coord());
}

void FieldController::OnPointerUp(platform::PointerEventData&) {
    _currentSlot = {};
    _startDragSlot = {};
}

// Only presses, drags and releases edit the field; a pointer passing over it does nothing.
void FieldController::OnPointerEnter(platform::PointerEventData&) {}
void FieldController::OnPointerExit(platform::PointerEventData&) {}

// ---- Borrowing the editor's field ----

namespace {
// Null while there is no editor or field panel; borrowing and returning then do nothing.
FieldController* EditorController() {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    if (!editor || !editor->_fieldPanel) return nullptr;
    return editor->_fieldPanel->Controller().Get();
}
}  // namespace

void ISlotActionHandlerExtension::InterceptSlotAction(ISlotActionHandler* slotHandler) {
    if (FieldController* controller = EditorController()) controller->InterceptSlotAction(slotHandler);
}

void ISlotActionHandlerExtension::ReturnSlotAction(ISlotActionHandler* slotHandler) {
    if (FieldController* controller = EditorController()) controller->ReturnSlotAction(slotHandler);
}

}  // namespace game::editor
