#include "merge_ui/DialogueFinger.h"

#include "merge_ui/tutorial/DialogueHelper.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace game {

DialogueFinger::DialogueFinger(const DialogueFinger& o)
    : platform::Behaviour(o), _helper(o._helper), _tapPoint(o._tapPoint), _rend(o._rend), zPosition(o.zPosition),
      _fingerDefaultScaleValue(o._fingerDefaultScaleValue), _fingerTappedScaleValue(o._fingerTappedScaleValue),
      _animTime(o._animTime), _xOffset(o._xOffset), _yOffset(o._yOffset), _actionIndex(o._actionIndex) {}

platform::Routine DialogueFinger::Show(std::vector<platform::Vector2Int>, std::vector<platform::Vector3>, int32_t) {
    co_return;
}
platform::Routine DialogueFinger::Hide() { co_return; }
void DialogueFinger::OnEnable() {}
void DialogueFinger::OnDisable() {}
void DialogueFinger::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_helper);
    remap.Remap(_tapPoint);
    remap.Remap(_rend);
}

}  // namespace game
