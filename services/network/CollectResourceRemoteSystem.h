#pragma once
// Reports the player's changed resource totals to the server: each statistic marked changed goes
// through the client's RefreshResource, which clears the mark once the server accepts it. Runs
// when the statistics component is added or replaced, on every statistics update while no board
// scene is active, on activation and at tear-down. Offline, it tries again 5 s later.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace platform {
class IDisposable;
}

namespace game {

class Contexts;
class NetworkClient;
class PlayerDataEntity;

class CollectResourceRemoteSystem final : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                                          public platform::ecs::IInitializeSystem,
                                          public platform::ecs::ITearDownSystem {
public:
    static constexpr float OfflineRetrySeconds = 5.0f;

    explicit CollectResourceRemoteSystem(Contexts& contexts);
    ~CollectResourceRemoteSystem() override;

    using ReactiveSystem::Execute;

    void Initialize() override;
    void TearDown() override;
    void Activate() override;
    void Deactivate() override;

    // Sends every changed statistic, not awaited.
    void CollectDataToServer();

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    struct Life;
    bool Ready() const;
    void DisposeRetry();

    Contexts& _contexts;
    platform::Ref<NetworkClient> _networkClient;
    platform::Ref<platform::IDisposable> _resourceUpdateDisposable;
    platform::Ref<platform::IDisposable> _collectResourceSub;
    platform::Ref<Life> _life;
};

}  // namespace game
