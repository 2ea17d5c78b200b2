#include "ui/hud/TabScenes.h"

#include "platform/scene/Scene.h"

namespace game::TabScenes {

bool IsMetaScene(const std::string& n) { return n == "Mansion" || n == "beach" || n == "Cellar"; }
bool IsCoreScene(const std::string& n) { return n == "Match3" || n == "Merge" || n == "LevelEditor"; }
bool IsCoreScene() { return IsCoreScene(platform::SceneManager::GetActiveScene().name()); }

}  // namespace game::TabScenes
