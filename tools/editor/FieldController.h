#pragma once
// The editor's field image: a dedicated orthographic camera renders the board into a texture the
// image shows, and the pointer's press, drag and release over the image become slot actions and
// border actions for the current slot-action handler (the field design unless borrowed).

#include <memory>

#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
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
class SlotInfoView;

class FieldController : public platform::Behaviour {
public:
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

    // After the editor's board scene loaded.
    void UpdateSceneData();
    void RestartDragging(platform::Vector2Int coord);
    void InterceptSlotAction(ISlotActionHandler* newHandler);
    // Gives the field back to the field design only when `handler` holds it.
    void ReturnSlotAction(ISlotActionHandler* handler);

    void OnRemap(platform::ObjectRemap& remap) override;
    void OnDestroy() override;

protected:
    platform::Handle<FieldAssistant> _assistant;
    platform::Handle<platform::Transform> _viewRoot;
    platform::Handle<Slot> _startDragSlot;
    std::unique_ptr<FieldDesign> _field;
    ISlotActionHandler* _currentActionHandler = nullptr;
};

}  // namespace game::editor
