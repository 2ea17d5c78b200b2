/*
 * Lets every trigger (the collector, the update stream, activation, tear-down and the offline
 * timer) end in CollectDataToServer, which tests the contexts and the network itself, so the
 * triggers need no order among themselves. Nothing is queued here: the marks stay in the
 * statistics, and a pass that can't send loses nothing.
 */
#include "services/network/CollectResourceRemoteSystem.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceStatistics.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/device/Application.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "services/network/NetworkClient.h"

namespace game {

// Shared with the stream and timer callbacks in place of a bare pointer to the system; a callback
// that outlives the system finds null here and does nothing.
struct CollectResourceRemoteSystem::Life {
    CollectResourceRemoteSystem* system = nullptr;
};

CollectResourceRemoteSystem::CollectResourceRemoteSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData()->CreateCollector(PlayerDataMatcher::ResourceStatistics())),
      _contexts(contexts),
      _life(platform::MakeRef<Life>(Life{this})) {}

CollectResourceRemoteSystem::~CollectResourceRemoteSystem() {
    _life->system = nullptr;
    if (_resourceUpdateDisposable) _resourceUpdateDisposable->Dispose();
    DisposeRetry();
}

bool CollectResourceRemoteSystem::Ready() const {
    NetworkContext& network = *_contexts.network();
    return _contexts.playerData()->hasResourceStatistics() && network.hasNetworkClient() &&
           network.networkClient()->value != nullptr;
}

bool CollectResourceRemoteSystem::Filter(PlayerDataEntity*) { return Ready(); }

void CollectResourceRemoteSystem::Execute(std::vector<PlayerDataEntity*>&) { CollectDataToServer(); }

void CollectResourceRemoteSystem::Initialize() {
    if (!Ready()) return;
    _networkClient = std::dynamic_pointer_cast<NetworkClient>(_contexts.network()->networkClient()->value);
    platform::Ref<Life> life = _life;
    _resourceUpdateDisposable = _contexts.playerData()
                                    ->resourceStatistics()
                                    ->Data->OnResourceUpdate()
                                    .Where([](const platform::Unit&) { return !SceneNames::IsCoreScene(); })
                                    .Subscribe([life](const platform::Unit&) {
                                        if (life->system) life->system->CollectDataToServer();
                                    });
    // Sends what was marked before the subscription existed, which the stream would not announce.
    CollectDataToServer();
}

void CollectResourceRemoteSystem::Activate() {
    ReactiveSystem::Activate();
    CollectDataToServer();
}

void CollectResourceRemoteSystem::Deactivate() {
    ReactiveSystem::Deactivate();
    // Only the timer stops here; the stream subscription stays until tear-down or destruction.
    DisposeRetry();
}

void CollectResourceRemoteSystem::TearDown() {
    // The last report goes first because offline it starts a new timer, which DisposeRetry below
    // then stops.
    CollectDataToServer();
    if (_resourceUpdateDisposable) _resourceUpdateDisposable->Dispose();
    _resourceUpdateDisposable = nullptr;
    DisposeRetry();
}

void CollectResourceRemoteSystem::DisposeRetry() {
    if (_collectResourceSub) _collectResourceSub->Dispose();
    _collectResourceSub = nullptr;
}

void CollectResourceRemoteSystem::CollectDataToServer() {
    if (!Ready()) return;
    if (platform::Application::internetReachability() == platform::NetworkReachability::NotReachable) {
        // Dropping the earlier timer keeps at most one retry pending. Each offline trigger starts
        // the wait anew: an update 3 s into it moves the retry from 5 s to 8 s.
        DisposeRetry();
        platform::Ref<Life> life = _life;
        _collectResourceSub = platform::Observables::Timer(OfflineRetrySeconds).Subscribe([life](const int64_t&) {
            if (life->system) life->system->CollectDataToServer();
        });
        return;
    }
    // The client of the context now: the reporter may have started before it existed.
    auto client = std::dynamic_pointer_cast<NetworkClient>(_contexts.network()->networkClient()->value);
    if (!client) return;
    _networkClient = client;
    ResourceStatisticsData& statistics = *_contexts.playerData()->resourceStatistics()->Data;
    for (auto& [type, statistic] : statistics.Common) {
        // The mark is not cleared here, so a second pass before the server's answer sends the same
        // totals again.
        if (!statistic.IsChanged) continue;
        client->RefreshResource(ContextsResources::GetResource(_contexts, type, std::string()), statistic).Forget();
    }
    // Merge elements share one resource type and are told apart by id, while the common resources
    // are keyed by type and go with an empty id.
    for (auto& [id, statistic] : statistics.Merge) {
        if (!statistic.IsChanged) continue;
        client->RefreshResource(ContextsResources::GetResource(_contexts, ResourceType::MergeElement, id), statistic).Forget();
    }
}

}  // namespace game
