#include "tools/editor/ExpandActions.h"

namespace game::editor {

bool ExpandBeeAction::IsCompatible() { return false; }
void ExpandBeeAction::ExpandAndConfigure(platform::Vector2Int) {}
void ExpandBeeAction::TryRemove(platform::Vector2Int) {}

void ExpandCryptAction::ExpandAndConfigure(platform::Vector2Int) {}
void ExpandCryptAction::TryRemove(platform::Vector2Int) {}

bool ExpandMovingPlatformAction::IsCompatible() { return false; }
void ExpandMovingPlatformAction::ExpandAndConfigure(platform::Vector2Int) {}
void ExpandMovingPlatformAction::TryRemove(platform::Vector2Int) {}

bool ExpandTeleportAction::IsCompatible() { return false; }
void ExpandTeleportAction::ExpandAndConfigure(platform::Vector2Int) {}
void ExpandTeleportAction::TryRemove(platform::Vector2Int) {}

}  // namespace game::editor
