#include "merge_ui/tutorial/DialogueHelper.h"

#include "merge_ui/DialogueFinger.h"
#include "platform/scene/GameObject.h"

namespace game {

platform::Routine DialogueHelper::Show(std::vector<platform::Vector2Int>, std::vector<platform::Vector3>, int32_t) {
    co_return;
}
platform::Routine DialogueHelper::Hide() { co_return; }
void DialogueHelper::ShowTapCircle(platform::Vector3) {}
void DialogueHelper::HideTapCircle() {}
void DialogueHelper::SetFingerPosition(platform::Vector3) {}
void DialogueHelper::SetFingerPositionWithDelay(std::function<platform::Vector3()>, float) {}
void DialogueHelper::OnKill() { ALiveContent::OnKill(); }
void DialogueHelper::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(_finger);
    remap.Remap(_tapCircle);
}

}  // namespace game
