/*
 * Implements the start-up loaders, which share one frame: Load runs LoadProcess, steps publish
 * progress through OnLoadingStep, and OnFinishLoad publishes the final 1. GroupLoader runs its
 * loaders side by side and reports their mean. The others wrap the server player data, the content
 * update, the scene and the remote configs. Callbacks that may outlast a loader hold it weakly,
 * while Run holds it strongly until the load has ended.
 */
#include "services/loading/Loaders.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/NetworkContext.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/loop/Time.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Async.h"
#include "protocol/common.pb.h"
#include "services/analytics/TechnicalAnalyticData.h"
#include "services/config/RemoteConfigs.h"
#include "services/content/ContentUpdater.h"
#include "services/network/NetworkClient.h"
#include "services/network/NetworkStartup.h"
#include "services/config/ConfigurableRoot.h"

namespace game {

using platform::Ref;
using platform::Task;
using Step = TechnicalAnalyticData::Step;

// ---- AbstractLoader

AbstractLoader::~AbstractLoader() = default;

// Run takes a strong reference into its coroutine frame, so the loader survives its own load even
// if the caller lets go. The loader must already be owned by a Ref.
Task<void> AbstractLoader::Load() { return Run(shared_from_this()); }

Task<void> AbstractLoader::Run(Ref<AbstractLoader> self) {
    co_await self->LoadProcess();
    // Skipped when LoadProcess throws; the exception goes to whoever awaits the task.
    self->OnFinishLoad();
}

void AbstractLoader::OnLoadingStep(const std::string& title, double value) {
    (void)title;
    // Stored before it is published, because a group's subscriber recomputes its mean during
    // OnNext.
    _progress = value;
    OnProgressSubject.OnNext(value);
}

void AbstractLoader::OnFinishLoad() {
    _progress = 1;
    OnProgressSubject.OnNext(1.0);
}

// ---- GroupLoader

GroupLoader::GroupLoader(std::vector<Ref<AbstractLoader>> loaders) : _loaders(std::move(loaders)) {}

GroupLoader::~GroupLoader() {
    if (_progressSub) _progressSub->Dispose();
}

// The plain mean, each loader weighing the same: 1, 0.5 and 0 give 0.5. An empty group counts as
// finished, which also avoids dividing by zero.
double GroupLoader::GetCommonProgress() const {
    if (_loaders.empty()) return 1.0;
    double sum = 0;
    for (const Ref<AbstractLoader>& loader : _loaders) sum += loader->Progress();
    return sum / static_cast<double>(_loaders.size());
}

Task<void> GroupLoader::LoadProcess() {
    std::vector<platform::Observable<double>> streams;
    streams.reserve(_loaders.size());
    for (const Ref<AbstractLoader>& loader : _loaders) streams.push_back(loader->OnProgress());
    // The group keeps this subscription, so a strong reference in the lambda would form a cycle.
    platform::WeakRef<AbstractLoader> weak = weak_from_this();
    // Subscribed before the loads start, so that their first reports are not missed.
    _progressSub = platform::Observable<double>::Merge(std::move(streams)).Subscribe([weak](const double&) {
        if (Ref<AbstractLoader> self = weak.lock()) {
            auto* group = static_cast<GroupLoader*>(self.get());
            group->OnLoadingStep("", group->GetCommonProgress());
        }
    });
    std::vector<Task<void>> loads;
    loads.reserve(_loaders.size());
    for (const Ref<AbstractLoader>& loader : _loaders) loads.push_back(loader->Load());
    co_await platform::Async::WhenAll(std::move(loads));
}

// ---- ServerPlayerDataLoader

ServerPlayerDataLoader::ServerPlayerDataLoader(Ref<Contexts> contexts) : _contexts(std::move(contexts)) {}

ServerPlayerDataLoader::~ServerPlayerDataLoader() {
    if (_fakeLoadSub) _fakeLoadSub->Dispose();
}

// Not a coroutine of the loader: the work may outlive it after a lost race.
Task<void> ServerPlayerDataLoader::LoadServerData() { return NetworkStartup::LoadServerData(*_contexts); }

void ServerPlayerDataLoader::StartFakeLoadProgress() {
    _fakeLoadingTime = 0;
    // A repeated start must not leave two streams advancing the same time.
    if (_fakeLoadSub) _fakeLoadSub->Dispose();
    platform::WeakRef<AbstractLoader> weak = weak_from_this();
    _fakeLoadSub = platform::Observables::EveryUpdate().Subscribe([weak](const int64_t&) {
        Ref<AbstractLoader> self = weak.lock();
        if (!self) return;
        auto* loader = static_cast<ServerPlayerDataLoader*>(self.get());
        // Seconds to milliseconds, the unit WaitTimeout is compared in: at half the timeout the
        // bar shows 0.5.
        loader->_fakeLoadingTime += platform::Time::deltaTime() * 1000.0f;
        // Not clamped: the race's delay ends in the task phase, before this stream ticks, so the
        // loader has finished before the simulated time can pass WaitTimeout.
        loader->OnLoadingStep("", static_cast<double>(loader->_fakeLoadingTime) / WaitTimeout);
    });
}

Task<void> ServerPlayerDataLoader::LoadProcess() {
    StartFakeLoadProgress();
    // Returns when the data has loaded or the time is up. The race reports no progress of its own,
    // hence the simulated one.
    co_await NetworkStartup::RaceLoadServerData(*_contexts, WaitTimeout);
    TechnicalAnalyticData::Send(Step::LoadServerPlayerData);
}

void ServerPlayerDataLoader::OnFinishLoad() {
    AbstractLoader::OnFinishLoad();
    // Otherwise the next tick would put the simulated share over the final 1.
    if (_fakeLoadSub) _fakeLoadSub->Dispose();
    _fakeLoadSub = nullptr;
}

// ---- ContentUpdateLoader

ContentUpdateLoader::ContentUpdateLoader() : _contentUpdater(std::make_unique<ContentUpdater>()) {}

ContentUpdateLoader::~ContentUpdateLoader() = default;

void ContentUpdateLoader::CompleteTask() {
    // Set before the promise completes, so whatever resumes from it already sees the flag.
    Contexts::set_IsAddressablesInitialized(true);
    _promise.TrySetResult();
}

Task<void> ContentUpdateLoader::LoadProcess() {
    // The updater's State keeps both callbacks, and the loader owns the updater; strong references
    // here would keep all of them alive for good.
    platform::WeakRef<AbstractLoader> weak = weak_from_this();
    _contentUpdater->Initialize(
        [weak](const std::string& title, float progress) {
            if (Ref<AbstractLoader> self = weak.lock()) self->OnLoadingStep(title, progress);
        },
        [weak] {
            if (Ref<AbstractLoader> self = weak.lock()) static_cast<ContentUpdateLoader*>(self.get())->CompleteTask();
        });
    co_await _promise.GetTask();
    TechnicalAnalyticData::Send(Step::ContentUpdate);
}

// ---- SceneLoader

SceneLoader::SceneLoader(Ref<Contexts> contexts) : _contexts(std::move(contexts)) {}

SceneLoader::~SceneLoader() = default;

Task<void> SceneLoader::LoadProcess() {
    PlayerDataContext& playerData = *_contexts->playerData();
    // A player without an active location gets an empty name, which has to pass the same check as
    // any other.
    _sceneName = playerData.hasActiveLocation() ? playerData.activeLocation()->value : std::string();
    if (!platform::SceneManager::IsRegistered(_sceneName)) {
        // A save naming a location this build lacks would leave the start with nothing to hand
        // over to: the first location stands in.
        platform::Debug::LogError("SceneLoader: no scene named \"" + _sceneName + "\"; loading \"" +
                                  SceneNames::DefaultMetaScene + "\" instead");
        _sceneName = SceneNames::DefaultMetaScene;
    }
    Ref<platform::AsyncOperation> operation =
        platform::SceneManager::LoadSceneAsync(_sceneName, platform::LoadSceneMode::Additive);
    if (!operation) {
        platform::Debug::LogError("SceneLoader: the scene \"" + _sceneName + "\" could not be loaded");
        // Ends without the analytics step, but Run still calls OnFinishLoad, so the start-up is
        // not held up.
        co_return;
    }
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (host) {
        host->StartCoroutine(WaitLoadingCoroutine(operation));
        // The routine uses this loader's members; waiting here keeps Run, and with it the loader,
        // alive until the routine is done.
        co_await _promise.GetTask();
    } else {
        // With no routine host the scene still loads, just without intermediate progress.
        co_await operation;
    }
    TechnicalAnalyticData::Send(Step::LoadMainScene);
}

// Holds activation back while the scene loads, reporting shares below 0.9, then allows it and
// waits for the operation to end. The last stretch to 1 comes from OnFinishLoad.
platform::Routine SceneLoader::WaitLoadingCoroutine(Ref<platform::AsyncOperation> operation) {
    operation->set_allowSceneActivation(false);
    while (operation->progress() < 0.9f) {
        OnLoadingStep("", operation->progress());
        co_yield nullptr;
    }
    operation->set_allowSceneActivation(true);
    auto done = [operation] { return operation->isDone(); };
    co_yield platform::WaitUntil(done);
    _promise.TrySetResult();
}

// ---- ServerRemoteConfigLoader

ServerRemoteConfigLoader::ServerRemoteConfigLoader(Ref<Contexts> contexts) : _contexts(std::move(contexts)) {}

Task<void> ServerRemoteConfigLoader::LoadProcess() {
    Task<void> work = LoadConfigs(_contexts);
    // After the timeout the loader moves on while the request continues. LoadConfigs can outlast
    // the loader because it works on its own Ref to the contexts.
    co_await platform::Async::WhenAny(work, platform::Async::Delay(WaitTimeout));
    TechnicalAnalyticData::Send(Step::LoadServerConfig);
}

Task<void> ServerRemoteConfigLoader::LoadConfigs(Ref<Contexts> contexts) {
    try {
        RemoteConfigs* remoteConfigs = nullptr;
        AssetsContext& assets = *contexts->assets();
        if (assets.hasConfigurableRoot())
            if (ConfigurableRoot* root = assets.configurableRoot()->value.Get()) remoteConfigs = root->RemoteConfigs.get();
        // Runs before the first wait, so cached values are in place even if the server is slow or
        // fails.
        if (remoteConfigs) remoteConfigs->LoadLocalCache();

        NetworkContext& network = *contexts->network();
        Ref<NetworkClient> client = network.hasNetworkClient()
                                        ? std::dynamic_pointer_cast<NetworkClient>(network.networkClient()->value)
                                        : nullptr;
        // Also reached when the stored client is of another type, as the cast then gives null. The
        // catch below turns it into a warning, and the start-up continues.
        if (!client) throw platform::InvalidOperationError("There is no network client.");

        Ref<morv::common::Configurations> configurations = co_await client->GetRemoteConfigs();
        // An empty answer leaves the cached values standing, and the offers are still requested.
        if (configurations && remoteConfigs) remoteConfigs->ApplyConfigurations(*configurations);

        std::vector<ActiveOffer> offers = co_await client->GetActiveOffers();
        contexts->offers()->ReplaceActiveOffers(std::move(offers));
    } catch (const platform::Exception& e) {
        platform::Debug::LogWarning(std::string("Remote configs load failed!\n") + e.Message());
    }
}

}  // namespace game
