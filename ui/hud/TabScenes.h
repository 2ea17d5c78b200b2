#pragma once
// The kinds of scene the tabs tell apart, read from the engine's active scene.

#include <string>

namespace game::TabScenes {

bool IsMetaScene(const std::string& sceneName);
bool IsCoreScene(const std::string& sceneName);
// For the engine's active scene.
bool IsCoreScene();

}  // namespace game::TabScenes
