#include "services/network/NetworkStartup.h"

#include "core/Contexts.h"
#include "core/generated/NetworkContext.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/Runtime.h"
#include "platform/tasks/Async.h"
#include "services/network/Authorization.h"
#include "services/network/GrpcNetworkClient.h"
#include "services/sync/PlayerRemoteDataClient.h"

namespace game {

// Told once when the application quits.
class InitializeNetworkSystem::QuitListener final : public platform::IShutdownListener {
public:
    explicit QuitListener(InitializeNetworkSystem& system) : _system(&system) {
        if (auto* runtime = platform::Runtime::TryCurrent()) {
            _runtime = runtime;
            runtime->AddShutdownListener(this);
        }
    }
    ~QuitListener() override { Detach(); }
    void Detach() {
        if (_runtime && !_runtime->IsShutDown()) _runtime->RemoveShutdownListener(this);
        _runtime = nullptr;
        _system = nullptr;
    }
    void OnShutdown() override {
        InitializeNetworkSystem* system = _system;
        _runtime = nullptr;
        _system = nullptr;
        if (!system || !system->_networkClient) return;
        system->_networkClient->Dispose();
        system->_contexts.network()->ReplaceNetworkClient(nullptr);
    }

private:
    InitializeNetworkSystem* _system;
    platform::Runtime* _runtime = nullptr;
};

InitializeNetworkSystem::InitializeNetworkSystem(Contexts& contexts, platform::Ref<NetworkConfig> config)
    : _contexts(contexts), _networkConfig(std::move(config)) {}

InitializeNetworkSystem::~InitializeNetworkSystem() {
    if (_quit) _quit->Detach();
}

void InitializeNetworkSystem::Initialize() {
    _networkClient = platform::MakeRef<GrpcNetworkClient>();
    _networkClient->Initialize(_networkConfig);
    _contexts.network()->ReplaceNetworkClient(_networkClient);
    if (!_quit) _quit = platform::MakeRef<QuitListener>(*this);
}

void InitializeAuthorizationSystem::Initialize() {
    auto authorization = platform::MakeRef<GrpcAuthorization>();
    authorization->Initialize(_contexts);
    _contexts.network()->ReplaceAuthorization(authorization);
}

void InitializeRemotePlayerDataSystem::Initialize() {
    _contexts.network()->ReplacePlayerRemoteDataClient(platform::MakeRef<PlayerRemoteDataClient>());
}

InitializeNetworkFeature::InitializeNetworkFeature(Contexts& contexts, platform::Ref<NetworkConfig> config,
                                                   std::string_view name)
    : Feature(name) {
    Add(platform::MakeRef<InitializeNetworkSystem>(contexts, std::move(config)));
    Add(platform::MakeRef<InitializeAuthorizationSystem>(contexts));
    Add(platform::MakeRef<InitializeRemotePlayerDataSystem>(contexts));
}

namespace NetworkStartup {

platform::Task<void> LoadServerData(Contexts& contexts) {
    NetworkContext& network = *contexts.network();
    platform::Ref<INetworkClient> client = network.hasNetworkClient() ? network.networkClient()->value : nullptr;
    platform::Ref<Authorization> authorization = network.hasAuthorization() ? network.authorization()->value : nullptr;
    if (authorization) co_await authorization->StartLoadUser();
    if (client) co_await client->InitServerTime();
}

platform::Task<bool> RaceLoadServerData(Contexts& contexts, int32_t timeoutMs) {
    platform::Task<void> work = LoadServerData(contexts);
    // The work outlives a lost race; a fault it meets later is logged, not lost.
    work.Forget();
    const int32_t first = co_await platform::Async::WhenAny(work, platform::Async::Delay(timeoutMs));
    co_return first == 0;
}

}  // namespace NetworkStartup

}  // namespace game
