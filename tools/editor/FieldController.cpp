// The field controller's members, stood in until the pointer input is built.
#include "tools/editor/FieldController.h"

#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/ISlotActionHandler.h"
#include "tools/editor/SlotInfoView.h"

namespace game::editor {

FieldController::FieldController() = default;
FieldController::FieldController(const FieldController& o)
    : Behaviour(o), _img(o._img), _slotInfoViewPrefab(o._slotInfoViewPrefab), _directionIcon(o._directionIcon),
      _pathIcon(o._pathIcon) {}
FieldController::~FieldController() = default;

void FieldController::UpdateSceneData() {
    if (!_field) _field = std::make_unique<FieldDesign>(platform::Handle<FieldController>(this));
    _currentActionHandler = _field.get();
}
void FieldController::RestartDragging(platform::Vector2Int) {}
void FieldController::InterceptSlotAction(ISlotActionHandler* newHandler) { _currentActionHandler = newHandler; }
void FieldController::ReturnSlotAction(ISlotActionHandler* handler) {
    if (handler == _currentActionHandler) _currentActionHandler = _field.get();
}
void FieldController::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_img);
    remap.Remap(_slotInfoViewPrefab);
}
void FieldController::OnDestroy() { _field.reset(); }

void ISlotActionHandlerExtension::InterceptSlotAction(ISlotActionHandler*) {}
void ISlotActionHandlerExtension::ReturnSlotAction(ISlotActionHandler*) {}

}  // namespace game::editor
