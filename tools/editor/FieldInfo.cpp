// The overlay's members, stood in until the overlay is built: an overlay that draws nothing.
#include "tools/editor/FieldInfo.h"

#include "board/session/FieldAssistant.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/SlotInfoView.h"

namespace game::editor {

FieldInfo::FieldInfo(platform::Handle<FieldController> controller, platform::Handle<FieldAssistant> assistant)
    : _controller(controller), _assistant(assistant) {}
FieldInfo::~FieldInfo() = default;
void FieldInfo::UpdateSceneData(platform::Handle<FieldAssistant> assistant) { _assistant = assistant; }
void FieldInfo::UpdateSlotsInfo() {}
void FieldInfo::Clear() {}
void FieldInfo::UpdateInfoFor(platform::Vector2Int) {}
void FieldInfo::SetTag(platform::Vector2Int, platform::Ref<platform::Sprite>) {}
void FieldInfo::SetNumber(platform::Vector2Int, int) {}
void FieldInfo::SetText(platform::Vector2Int, const std::string&, const platform::Color&) {}
void FieldInfo::SetIcon(platform::Vector2Int, platform::Ref<platform::Sprite>, float) {}
void FieldInfo::HighLightSlot(platform::Vector2Int) {}
platform::Handle<SlotInfoView> FieldInfo::ViewAt(platform::Vector2Int) const { return {}; }

}  // namespace game::editor
