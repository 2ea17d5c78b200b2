#pragma once
// The start-up loading: three stages one after another (login with server time beside the
// content update, then the player's location, then the remote tables and offers) on one bar,
// then the ad-consent check, the user agreement when it is needed, the session record and the
// hand-over to the location.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"
#include "platform/tasks/Task.h"

namespace platform {
class IDisposable;
}

namespace game {

class AbstractLoader;
class AppLovinConsent;
class BaseAnimation;
class Contexts;
class LoadingProgressPanel;

class InitializeLoadSystem final : public platform::ecs::IInitializeSystem,
                                   public std::enable_shared_from_this<InitializeLoadSystem> {
public:
    static constexpr int32_t WaitTimeout = 0;  // ms: the pipeline goes on in the next frame
    static constexpr const char* LicenseAgreementKey = "license_agreement";

    // Panel and animation may be none.
    InitializeLoadSystem(platform::Ref<Contexts> contexts, platform::Handle<LoadingProgressPanel> progressPanel,
                         platform::Handle<BaseAnimation> postLoadingAnimation);
    ~InitializeLoadSystem() override;

    // Watches the loaders' progress and starts the loading without waiting for it.
    void Initialize() override;

    // The mean of the three stages' progress.
    double GetProgress() const;
    void OnChangeProgress();
    void OnLoadingStep(const std::string& title, double value);
    void OnLoadingEnd();
    void CheckConsent();
    void StartGamePlay();

    const std::vector<platform::Ref<AbstractLoader>>& loaders() const noexcept { return _loaders; }
    // The game was handed to the location.
    bool gamePlayStarted() const noexcept { return _gamePlayStarted; }

private:
    // Keeps the system alive until the hand-over, so the start scene may go first.
    static platform::Task<void> StartLoad(platform::Ref<InitializeLoadSystem> self);

    platform::Ref<Contexts> _contexts;
    platform::Handle<LoadingProgressPanel> _loadingProgressPanel;
    platform::Handle<BaseAnimation> _postLoadingAnimation;
    std::unique_ptr<AppLovinConsent> _consent;
    std::vector<platform::Ref<AbstractLoader>> _loaders;
    platform::Ref<platform::IDisposable> _progressSub;
    bool _gamePlayStarted = false;
};

}  // namespace game
