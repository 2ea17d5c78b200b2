/*
 * Fills the network context at start-up and then loads the first data through it. Each initialise
 * system builds one object and publishes it in the context, so the later load needs just the
 * contexts to find the client and the login. The client is also handed to a quit listener, which
 * outlives the system that made it. RaceLoadServerData bounds the time spent waiting for
 * LoadServerData but does not cancel it.
 */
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

// Told once when the application quits; keeps itself until then, since the start scene's
// systems are dropped long before.
class InitializeNetworkSystem::QuitListener final : public platform::IShutdownListener {
public:
    static void Watch(Contexts& contexts, platform::Ref<NetworkClient> client) {
        platform::Runtime* runtime = platform::Runtime::TryCurrent();
        // Without a current runtime no listener is made, and the client stays in the context
        // undisposed by this path.
        if (!runtime) return;
        auto listener = platform::MakeRef<QuitListener>(contexts, std::move(client));
        // The runtime is handed a bare pointer below, so this reference to itself is what keeps
        // the listener alive once the local one goes.
        listener->_self = listener;
        runtime->AddShutdownListener(listener.get());
    }
    QuitListener(Contexts& contexts, platform::Ref<NetworkClient> client)
        : _contexts(contexts), _client(std::move(client)) {}
    void OnShutdown() override {
        // Taking the self reference into a local breaks the cycle but delays destruction until the
        // method returns, so the members used below are still valid.
        platform::Ref<QuitListener> self = std::move(_self);
        _client->Dispose();
        _contexts.network()->ReplaceNetworkClient(nullptr);
    }

private:
    Contexts& _contexts;
    platform::Ref<NetworkClient> _client;
    platform::Ref<QuitListener> _self;
};

InitializeNetworkSystem::InitializeNetworkSystem(Contexts& contexts, platform::Ref<NetworkConfig> config)
    : _contexts(contexts), _networkConfig(std::move(config)) {}

InitializeNetworkSystem::~InitializeNetworkSystem() = default;

void InitializeNetworkSystem::Initialize() {
    _networkClient = platform::MakeRef<GrpcNetworkClient>();
    _networkClient->Initialize(_networkConfig);
    _contexts.network()->ReplaceNetworkClient(_networkClient);
    QuitListener::Watch(_contexts, _networkClient);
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
    : SystemsTree(name) {
    Add("InitializeNetworkSystem", platform::MakeRef<InitializeNetworkSystem>(contexts, std::move(config)));
    Add("InitializeAuthorizationSystem", platform::MakeRef<InitializeAuthorizationSystem>(contexts));
    Add("InitializeRemotePlayerDataSystem", platform::MakeRef<InitializeRemotePlayerDataSystem>(contexts));
}

namespace NetworkStartup {

platform::Task<void> LoadServerData(Contexts& contexts) {
    NetworkContext& network = *contexts.network();
    // A missing component and a component holding null both end up as null here, and the matching
    // step is skipped. The local references keep both objects alive across the suspensions even if
    // the context's values are replaced meanwhile.
    platform::Ref<INetworkClient> client = network.hasNetworkClient() ? network.networkClient()->value : nullptr;
    platform::Ref<Authorization> authorization = network.hasAuthorization() ? network.authorization()->value : nullptr;
    if (authorization) co_await authorization->StartLoadUser();
    if (client) co_await client->InitServerTime();
}

platform::Task<bool> RaceLoadServerData(Contexts& contexts, int32_t timeoutMs) {
    platform::Task<void> work = LoadServerData(contexts);
    // The work outlives a lost race; a fault it meets later is logged, not lost.
    work.Forget();
    // WhenAny yields the index of the first task to end: 0 for the work, 1 for the delay. With a
    // limit of 6000, work ending after 2000 ms gives true; work needing 7000 ms gives false.
    const int32_t first = co_await platform::Async::WhenAny(work, platform::Async::Delay(timeoutMs));
    co_return first == 0;
}

}  // namespace NetworkStartup

}  // namespace game
