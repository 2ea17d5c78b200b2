#pragma once
// The scene loader's notifications and the unload of an additive scene, in their least form:
// headless there is no loading view to animate, so an unload raises the unload notification,
// records the scene and calls back at once. The loader that shows the views replaces this.

#include <string>
#include <vector>

#include "core/ui/UIServices.h"
#include "platform/base/Event.h"

namespace game {

class Loading {
public:
    // Raised with the scene's name once it has loaded.
    static platform::Event<const std::string&>& OnLoadSceneAction();
    // Raised with the scene's name before it is unloaded.
    static platform::Event<const std::string&>& OnUnloadSceneAction();

    // The scene has loaded: raises the load notification.
    static void NotifySceneLoaded(const std::string& sceneName);
    // Raises the unload notification, then calls `callback` (may be empty).
    static void Unload(const std::string& sceneName, LoadingScreenType loadingType, bool changeSceneMaster,
                       bool hideLoadingView, platform::Delegate<void()> callback);
    // The scenes unloaded so far, oldest first.
    static const std::vector<std::string>& UnloadedScenes();

    // Whether the last used loading view is on screen.
    static bool IsLoadingViewShown();
    static void set_IsLoadingViewShown(bool shown);
};

}  // namespace game
