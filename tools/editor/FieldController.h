#pragma once
// The editor's field image: a dedicated orthographic camera renders the board into a texture the
// image shows, and the pointer's press, drag and release over the image become slot actions and
// border actions for the current slot-action handler (the field design unless borrowed).

#include <memory>

#include "board/engine/Side.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Fwd.h"

namespace platform {
class Camera;
class RenderTexture;
class Sprite;
class Transform;
}  // namespace platform

namespace game {
class FieldAssistant;
class LevelDesign;
class Slot;
}  // namespace game

namespace game::editor {

class FieldDesign;
class ISlotActionHandler;
class LevelEditor;
class SlotInfoView;

class FieldController : public platform::Behaviour,
                        public platform::IPointerDownHandler,
                        public platform::IDragHandler,
                        public platform::IPointerUpHandler,
                        public platform::IPointerEnterHandler,
                        public platform::IPointerExitHandler {
public:
    // The field's size in world units once a level is shown.
    static constexpr float FieldWidth = 12.35f;
    static constexpr float FieldHeight = 9.35f;

    FieldController();
    FieldController(const FieldController& o);
    ~FieldController() override;

    platform::Handle<platform::RawImage> _img;
    platform::Handle<SlotInfoView> _slotInfoViewPrefab;
    platform::Ref<platform::Sprite> _directionIcon;
    platform::Ref<platform::Sprite> _pathIcon;

    const platform::Ref<platform::Sprite>& PathIcon() const { return _pathIcon; }
    const platform::Ref<platform::Sprite>& DirectionIcon() const { return _directionIcon; }
    platform::Handle<SlotInfoView> SlotViewPrefab() const { return _slotInfoViewPrefab; }
    platform::Handle<FieldAssistant> Assistant() const { return _assistant; }
    void set_Assistant(platform::Handle<FieldAssistant> assistant) { _assistant = assistant; }
    platform::Handle<platform::Transform> ViewRoot() const { return _viewRoot; }
    void set_ViewRoot(platform::Handle<platform::Transform> root) { _viewRoot = root; }
    platform::Handle<Slot> StartDragSlot() const { return _startDragSlot; }
    void set_StartDragSlot(platform::Handle<Slot> slot) { _startDragSlot = slot; }
    // Created on the first scene data update, then kept.
    FieldDesign* Field() const { return _field.get(); }
    ISlotActionHandler* CurrentActionHandler() const { return _currentActionHandler; }
    platform::Handle<platform::Camera> FieldCamera() const { return _cam; }
    const platform::Ref<platform::RenderTexture>& FieldTexture() const { return _tex; }

    // After the editor's board scene loaded.
    void UpdateSceneData();
    void RestartDragging(platform::Vector2Int coord);
    void InterceptSlotAction(ISlotActionHandler* newHandler);
    // Gives the field back to the field design only when `handler` holds it: a borrower going
    // away late must not take the field from the one that borrowed it after.
    void ReturnSlotAction(ISlotActionHandler* handler);

    void EditorModeChangedHandler(bool isDesignMode);
    void LevelChangedHandler(platform::Ref<LevelDesign> design);

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;

    // The slot under the pointer, or none.
    platform::Handle<Slot> GetSlotUnder(const platform::PointerEventData& e) const;
    // The pointer's position in field world coordinates.
    platform::Vector2 TouchPositionToFieldPosition(const platform::PointerEventData& e) const;
    // The inverse: the screen point whose field position is `fieldPosition`, for scripted strokes.
    platform::Vector2 FieldPositionToScreenPoint(platform::Vector2 fieldPosition,
                                                 const platform::Camera* eventCamera = nullptr) const;
    // The side of the current slot a drag from it to `under` at `fieldPosition` crossed, if any.
    Side CrossedSide(const Slot& current, const Slot* under, platform::Vector2 fieldPosition) const;

    void Start() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void OnDestroy() override;

protected:
    platform::Handle<FieldAssistant> _assistant;
    platform::Handle<platform::Transform> _viewRoot;
    platform::Handle<Slot> _startDragSlot;
    platform::Handle<Slot> _currentSlot;
    platform::Handle<platform::Camera> _cam;
    platform::Ref<platform::RenderTexture> _tex;
    platform::Vector2 _fieldSize;
    std::unique_ptr<FieldDesign> _field;
    ISlotActionHandler* _currentActionHandler = nullptr;
    platform::Handle<LevelEditor> _editor;
};

}  // namespace game::editor
