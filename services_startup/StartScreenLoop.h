#pragma once
// The start scene's loop: builds the start-up system list over the shared contexts when the
// scene object wakes, initialises it when the scene starts, runs it each frame and tears it down
// with the scene. The list ends with the start scene: the loading pipeline in it unloads the
// scene once the location is ready.

#include <memory>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class BaseAnimation;
class Contexts;
class LoadingProgressPanel;
class LoadingScreen;
class SystemsTree;

class StartScreenLoop final : public platform::Behaviour {
public:
    StartScreenLoop();
    ~StartScreenLoop() override;

    // Scene data.
    platform::Handle<game::LoadingScreen> LoadingScreen;  // the loading screen's template
    platform::Handle<LoadingProgressPanel> loadingProgressPanel;
    platform::Handle<BaseAnimation> postLoadingAnimation;  // may be none

    // False while a start scene lives, true once it has been destroyed; false at the run's start.
    static bool Ready();

    // The start-up list, in its order, over the shared contexts.
    static std::unique_ptr<SystemsTree> CreateSystems(const platform::Ref<Contexts>& contexts,
                                                      platform::Handle<game::LoadingScreen> loadingScreen,
                                                      platform::Handle<LoadingProgressPanel> progressPanel,
                                                      platform::Handle<BaseAnimation> postLoadingAnimation);

    SystemsTree* systems() const noexcept { return Systems.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    std::unique_ptr<SystemsTree> Systems;
    platform::Ref<Contexts> _contexts;
    bool _isInit = false;
};

}  // namespace game
