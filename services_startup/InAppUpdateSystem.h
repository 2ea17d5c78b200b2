#pragma once
// Offers a newer store version from inside the game, once per run: a release of update
// priority 1 takes over the screen at once; one of priority 0 downloads in the background, then
// a prompt waits in the activity queue until the content is ready, and closing the prompt in
// any way installs it. Its routines run on the shared routine host, so they outlive the start
// scene; they hold the system while they run.

#include <memory>
#include <optional>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"
#include "platform/services/StoreUpdate.h"

namespace game {

class Contexts;
class IWindow;

class InAppUpdateSystem final : public platform::ecs::IInitializeSystem,
                                public std::enable_shared_from_this<InAppUpdateSystem> {
public:
    static constexpr const char* UpdateConfirmAction = "UpdateConfirm";

    InAppUpdateSystem() = default;

    // Made as a shared object: the routines keep it alive.
    void Initialize() override;

    platform::Routine CheckForUpdate();
    platform::Routine StartImmediateUpdate();
    platform::Routine StartFlexibleUpdate();
    platform::Routine CompleteFlexibleUpdate();
    void CallUpdateConfirmWindow();

    const std::optional<platform::services::AppUpdateInfo>& appUpdateInfoResult() const noexcept {
        return _appUpdateInfoResult;
    }
    platform::services::AppUpdateType appUpdateOptions() const noexcept { return _appUpdateOptions; }

private:
    void Start(platform::Routine routine);
    void OnConfirmWindowShown(IWindow* window);

    platform::Ref<Contexts> _contexts;
    platform::Ref<platform::services::IStoreUpdate> _appUpdateManager;
    std::optional<platform::services::AppUpdateInfo> _appUpdateInfoResult;
    platform::services::AppUpdateType _appUpdateOptions = platform::services::AppUpdateType::Flexible;
    bool _installRequested = false;
};

}  // namespace game
