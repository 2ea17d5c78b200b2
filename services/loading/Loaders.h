#pragma once
// The start-up loaders: each runs one stage of the loading and reports its progress (0 to 1) as
// a stream. A loader keeps itself alive while its Load runs, so the work it waits for may outlive
// the list that made it; work a loader only started (a race it gave up on) never touches it.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Task.h"

namespace platform {
class AsyncOperation;
class IDisposable;
class Routine;
}  // namespace platform

namespace game {

class Contexts;
class ContentUpdater;

class AbstractLoader : public std::enable_shared_from_this<AbstractLoader> {
public:
    virtual ~AbstractLoader();

    platform::Observable<double> OnProgress() const { return OnProgressSubject.AsObservable(); }
    // The last progress published; 0 until the loader reports.
    double Progress() const noexcept { return _progress; }

    // LoadProcess, then OnFinishLoad; a fault of LoadProcess faults the load and skips the finish.
    platform::Task<void> Load();
    // The title is not shown by anyone; only the value counts.
    void OnLoadingStep(const std::string& title, double value);

protected:
    virtual platform::Task<void> LoadProcess() = 0;
    // Progress 1, published.
    virtual void OnFinishLoad();

    platform::Subject<double> OnProgressSubject;

private:
    static platform::Task<void> Run(platform::Ref<AbstractLoader> self);
    double _progress = 0;
};

// Runs its children together and reports the mean of their progress.
class GroupLoader final : public AbstractLoader {
public:
    explicit GroupLoader(std::vector<platform::Ref<AbstractLoader>> loaders);
    ~GroupLoader() override;

    double GetCommonProgress() const;
    const std::vector<platform::Ref<AbstractLoader>>& loaders() const noexcept { return _loaders; }

protected:
    platform::Task<void> LoadProcess() override;

private:
    std::vector<platform::Ref<AbstractLoader>> _loaders;
    platform::Ref<platform::IDisposable> _progressSub;
};

// The login and the first server time, raced against WaitTimeout; the bar moves on simulated
// progress meanwhile, so it fills its share in about WaitTimeout whatever the server does.
class ServerPlayerDataLoader final : public AbstractLoader {
public:
    static constexpr int32_t WaitTimeout = 6000;  // ms

    explicit ServerPlayerDataLoader(platform::Ref<Contexts> contexts);
    ~ServerPlayerDataLoader() override;

    // The login then the server time; goes on in the background when the race is lost.
    platform::Task<void> LoadServerData();
    void StartFakeLoadProgress();

protected:
    platform::Task<void> LoadProcess() override;
    void OnFinishLoad() override;

private:
    platform::Ref<Contexts> _contexts;
    float _fakeLoadingTime = 0;  // ms
    platform::Ref<platform::IDisposable> _fakeLoadSub;
};

// The content catalogue brought up to date; no time-out: the updater always ends in its
// completion callback, whatever the network does.
class ContentUpdateLoader final : public AbstractLoader {
public:
    ContentUpdateLoader();
    ~ContentUpdateLoader() override;

    // The updater's completion: content may be used from now on.
    void CompleteTask();
    const ContentUpdater& contentUpdater() const noexcept { return *_contentUpdater; }

protected:
    platform::Task<void> LoadProcess() override;

private:
    std::unique_ptr<ContentUpdater> _contentUpdater;
    platform::TaskCompletionSource<void> _promise;
};

// The player's location scene loaded additively under the start scene; its activation is held
// until the load has reached 0.9, so the progress shown runs from 0 to 0.9, then jumps to 1.
class SceneLoader final : public AbstractLoader {
public:
    explicit SceneLoader(platform::Ref<Contexts> contexts);
    ~SceneLoader() override;

    platform::Routine WaitLoadingCoroutine(platform::Ref<platform::AsyncOperation> operation);
    // The scene being loaded; empty before the load starts.
    const std::string& sceneName() const noexcept { return _sceneName; }

protected:
    platform::Task<void> LoadProcess() override;

private:
    platform::Ref<Contexts> _contexts;
    platform::TaskCompletionSource<void> _promise;
    std::string _sceneName;
};

// The remote tables and the active offers, raced against WaitTimeout; the cached tables are
// taken first, so a slow or silent server leaves the game on them.
class ServerRemoteConfigLoader final : public AbstractLoader {
public:
    static constexpr int32_t WaitTimeout = 5000;  // ms

    explicit ServerRemoteConfigLoader(platform::Ref<Contexts> contexts);

    // Never faults: a failure is logged as a warning and what was loaded so far stays.
    static platform::Task<void> LoadConfigs(platform::Ref<Contexts> contexts);

protected:
    platform::Task<void> LoadProcess() override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
