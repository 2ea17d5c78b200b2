#pragma once
// The gameUI context: the connection-problem message, world indicators, reward windows, and the
// registration of the global UI and the window manager. It keeps no per-scene cache but takes
// part in both passes.

#include <functional>
#include <string>

#include "core/IContextLifecycle.h"
#include "core/data/Resource.h"
#include "core/generated/GameUIContextBase.h"
#include "platform/base/Ref.h"

namespace game {

class IRewardWindowBuilder;

class GameUIContext : public GameUIContextBase, public IInitialbleContext, public ITearDownContext {
public:
    GameUIContext() = default;

    void Init() override {}
    void TearDown() override {}

    // The entity whose UI activator has `key`, or none (the root's "UIActivator" index).
    GameUIEntity* GetEntityWithUIActivator(const std::string& key);

    // The network-problem message box; its texts are fetched now, not when it shows.
    void FailConnectDialog();
    // A world indicator of that type on the meta links' interactive canvas, anchored at
    // `initPosition` and placed; none, logged, when the global UI has no setting for the type,
    // the setting has no template with an indicator view, or the location no interactive canvas.
    platform::Handle<platform::GameObject> CreateIndicator(IndicatorType indicatorType, platform::Vector3 initPosition);
    // A new builder over the list; nothing is shown yet. The reward code installs the factory
    // when it starts; without it this is a misuse.
    platform::Ref<IRewardWindowBuilder> CreateRewardWindow(const ResourceList& resourceList);
    std::function<platform::Ref<IRewardWindowBuilder>(const ResourceList&)> rewardWindowBuilderFactory;

    // What the global UI does when enabled: set GlobalUI, then replace HUD and CommonCanvas.
    // Enabling the registered object again keeps its registration; a second, different global
    // UI is the set operation's misuse error.
    void RegisterGlobalUI(platform::Handle<IGlobalUI> globalUI, platform::Handle<HUD> hud,
                          platform::Handle<platform::Canvas> canvas);
    // The same for the window manager.
    void RegisterWindowsController(platform::Handle<IWindowsController> windowsController);

    // The registered start screen's login part, set and cleared with its StartScreen component.
    platform::Handle<IStartScreenLogin> startScreenLogin;
};

}  // namespace game
