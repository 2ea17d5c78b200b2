#include "tools/editor/MovingPlatformSettingsEntry.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::editor {

void MovingPlatformSettingsEntry::Initialize(platform::Ref<MovingPlatformData> data) { _data = std::move(data); }
void MovingPlatformSettingsEntry::MovesBeforeStartInputHandler(const std::string&) {}
void MovingPlatformSettingsEntry::MovesToIdleInputHandler(const std::string&) {}
void MovingPlatformSettingsEntry::MoveDistanceInputHandler(const std::string&) {}
void MovingPlatformSettingsEntry::IsDrawPathModeChanged(bool) {}
void MovingPlatformSettingsEntry::Awake() {}
void MovingPlatformSettingsEntry::OnRemap(platform::ObjectRemap& remap) {
    EnumeratedEntry::OnRemap(remap);
    remap.Remap(_movesBeforeStart);
    remap.Remap(_movesToIdle);
    remap.Remap(_moveDistance);
    remap.Remap(_isDrawPathMode);
}

}  // namespace game::editor
