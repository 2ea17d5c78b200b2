#include "tools/editor/BorderActions.h"

#include "board/slots/Slot.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldInfo.h"

namespace game::editor {

AntigravitationBorderAction::AntigravitationBorderAction(FieldDesign* design, platform::Handle<FieldAssistant> assistant,
                                                         FieldInfo* fieldInfo)
    : AbstractBorderAction(design, assistant), _fieldInfo(fieldInfo) {}

void AntigravitationBorderAction::Apply(platform::Vector2Int, Side, bool) {}

WallsBorderAction::WallsBorderAction(FieldDesign* design, platform::Handle<FieldAssistant> assistant)
    : AbstractBorderAction(design, assistant) {}

void WallsBorderAction::Apply(platform::Vector2Int, Side, bool) {}

CurtainsBorderAction::CurtainsBorderAction(FieldDesign* design, platform::Handle<FieldController> controller,
                                           platform::Handle<FieldAssistant> assistant)
    : AbstractBorderAction(design, assistant), _controller(controller) {}

void CurtainsBorderAction::Apply(platform::Vector2Int, Side, bool) {}
bool CurtainsBorderAction::DisallowSlotAction(bool, platform::Vector2Int) { return false; }
void CurtainsBorderAction::Remove(Slot*) {}

OctopusBorderAction::OctopusBorderAction(FieldDesign* design, platform::Handle<FieldController> controller,
                                         platform::Handle<FieldAssistant> assistant)
    : AbstractBorderAction(design, assistant), _controller(controller) {}

void OctopusBorderAction::Apply(platform::Vector2Int, Side, bool) {}
bool OctopusBorderAction::DisallowSlotAction(bool, platform::Vector2Int) { return false; }

}  // namespace game::editor
