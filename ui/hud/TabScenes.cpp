/*
 * Passes scene names to SceneNames for classification; the form without arguments asks for the
 * active scene's name on each call.
 */
#include "ui/hud/TabScenes.h"

#include "core/ui/UIServices.h"
#include "platform/scene/Scene.h"

namespace game::TabScenes {

bool IsMetaScene(const std::string& n) { return SceneNames::IsMetaScene(n); }
bool IsCoreScene(const std::string& n) { return SceneNames::IsCoreScene(n); }
bool IsCoreScene() { return IsCoreScene(platform::SceneManager::GetActiveScene().name()); }

}  // namespace game::TabScenes
