/*
 * Runs the start-up as one asynchronous sequence beside a progress subscription. StartLoad awaits
 * the loaders in list order, ends the loading display, loads the consent state and lets
 * CheckConsent either start the game or show the agreement window first. Both ways meet in
 * StartGamePlay, which records the session and calls the scene loader. Meanwhile the loaders'
 * merged progress streams redraw the bar.
 */
#include "services_startup/InitializeLoadSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/SessionData.h"
#include "core/generated/SharedContext.h"
#include "core/ui/UIServices.h"
#include "platform/base/EnumInfo.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/tasks/Async.h"
#include "services/loading/AppLovinConsent.h"
#include "services/loading/Loaders.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/animations/BaseAnimation.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingProgressPanel.h"

namespace game {

using platform::MakeRef;
using platform::Ref;

InitializeLoadSystem::InitializeLoadSystem(Ref<Contexts> contexts, platform::Handle<LoadingProgressPanel> progressPanel,
                                           platform::Handle<BaseAnimation> postLoadingAnimation)
    : _contexts(std::move(contexts)),
      _loadingProgressPanel(progressPanel),
      _postLoadingAnimation(postLoadingAnimation),
      _consent(std::make_unique<AppLovinConsent>()) {
    // The order of this list is the order of loading. Each entry is also one equal share of the
    // bar, so the two loaders grouped here fill a third between them.
    _loaders.push_back(MakeRef<GroupLoader>(std::vector<Ref<AbstractLoader>>{
        MakeRef<ServerPlayerDataLoader>(_contexts), MakeRef<ContentUpdateLoader>()}));
    _loaders.push_back(MakeRef<GroupLoader>(std::vector<Ref<AbstractLoader>>{MakeRef<SceneLoader>(_contexts)}));
    _loaders.push_back(MakeRef<ServerRemoteConfigLoader>(_contexts));
}

InitializeLoadSystem::~InitializeLoadSystem() {
    if (_progressSub) _progressSub->Dispose();
}

void InitializeLoadSystem::Initialize() {
    std::vector<platform::Observable<double>> streams;
    for (const Ref<AbstractLoader>& loader : _loaders) streams.push_back(loader->OnProgress());
    platform::WeakRef<InitializeLoadSystem> weak = weak_from_this();
    // Drops the subscription of an earlier call, so a repeated Initialize does not update the bar
    // twice per change.
    if (_progressSub) _progressSub->Dispose();
    // The system owns this subscription, so a strong reference in the callback would form a cycle
    // and the destructor would never run. The value in the stream belongs to a single loader and
    // is ignored; the mean is worked out anew.
    _progressSub = platform::Observable<double>::Merge(std::move(streams)).Subscribe([weak](const double&) {
        if (Ref<InitializeLoadSystem> self = weak.lock()) self->OnChangeProgress();
    });
    StartLoad(shared_from_this()).Forget();
}

// With stages at 1, 0.5 and 0 the result is 1.5 / 3 = 0.5. An empty list counts as finished, which
// also avoids dividing by zero.
double InitializeLoadSystem::GetProgress() const {
    double sum = 0;
    for (const Ref<AbstractLoader>& loader : _loaders) sum += loader->Progress();
    return _loaders.empty() ? 1.0 : sum / static_cast<double>(_loaders.size());
}

void InitializeLoadSystem::OnChangeProgress() { OnLoadingStep("", GetProgress()); }

void InitializeLoadSystem::OnLoadingStep(const std::string& title, double value) {
    // The panel is looked up at each use, because it belongs to the scene and may be gone while
    // loading goes on.
    if (LoadingProgressPanel* panel = _loadingProgressPanel.Get()) panel->SetProgress(title, static_cast<float>(value));
}

platform::Task<void> InitializeLoadSystem::StartLoad(Ref<InitializeLoadSystem> self) {
    if (LoadingProgressPanel* panel = self->_loadingProgressPanel.Get()) panel->Show(nullptr);
    // Walks a copy of the list, so a change to the member during a wait cannot invalidate the
    // loop. Each loader is awaited before the next begins.
    for (const Ref<AbstractLoader>& loader : std::vector<Ref<AbstractLoader>>(self->_loaders)) co_await loader->Load();
    self->OnLoadingEnd();
    co_await platform::Async::Delay(WaitTimeout);
    // Must finish before CheckConsent, which reads the consent state and whether a dialog applies.
    co_await self->_consent->Load();
    self->CheckConsent();
}

void InitializeLoadSystem::OnLoadingEnd() {
    if (LoadingProgressPanel* panel = _loadingProgressPanel.Get()) panel->Hide(nullptr);
    if (BaseAnimation* animation = _postLoadingAnimation.Get()) animation->Show(nullptr);
    SharedAudioCalls::PlayAudioClip(TAudio::AfterLoading);
}

void InitializeLoadSystem::CheckConsent() {
    platform::Debug::Log("ConsentDialogState =  " + platform::ToString(_consent->State()));
    PlayerDataContext& playerData = *_contexts->playerData();
    // Any one of these skips the window: a non-zero stored agreement, a consent dialog that does
    // not apply, or a run in the editor. A missing value reads as 0, not agreed.
    if (playerData.GetIntValue(LicenseAgreementKey, 0) != 0 || !_consent->ConsentDialogApplies() ||
        platform::Application::isEditor()) {
        StartGamePlay();
        return;
    }
    GameUIContext& ui = *_contexts->gameUI();
    IWindowsController* windows = ui.hasWindowsController() ? ui.windowsController()->value.Get() : nullptr;
    if (!windows) {
        // No window could ever confirm: starting without the agreement beats never starting.
        platform::Debug::LogError("InitializeLoadSystem: no window manager to ask for the user agreement; starting");
        StartGamePlay();
        return;
    }
    // Weak until the window is shown, so a pending request does not hold the system. If the system
    // is gone by then, the reference taken in the callback is empty and confirming does nothing.
    platform::WeakRef<InitializeLoadSystem> weak = weak_from_this();
    windows->Show(
        WindowType::LicenseAgreementWindow,
        [weak](IWindow* window) {
            auto* agreement = dynamic_cast<ILicenseAgreementWindow*>(window);
            if (!agreement) return;
            // The window may outlive this system; a strong reference keeps the hand-over possible.
            Ref<InitializeLoadSystem> self = weak.lock();
            agreement->Init([self] {
                if (self) self->StartGamePlay();
            });
        },
        WindowSource::Default);
}

void InitializeLoadSystem::StartGamePlay() {
    // Raised before any work, so a second confirmation neither tracks the session again nor hands
    // the game over twice.
    if (_gamePlayStarted) return;
    _gamePlayStarted = true;
    if (!_consent->HasUserConsent()) {
        platform::Debug::Log("UserConsent false => true");
        _consent->SetHasUserConsent(true);
    }
    PlayerDataContext& playerData = *_contexts->playerData();
    // An existing session is carried on; a new one is made when the context has none or its holder
    // is empty.
    Ref<SessionData> session = playerData.hasSessionData() && playerData.sessionData()->value
                                   ? playerData.sessionData()->value
                                   : MakeRef<SessionData>();
    session->TrackSession();
    // The session goes into the context before the save, because Save is given the data type and
    // not the object.
    playerData.ReplaceSessionData(session);
    playerData.Save(DataTypes::Session);

    Loading* loading = nullptr;
    // The cast gives null both for an empty holder and for a loader of another type, so these end
    // in the same logged error as having no loader.
    if (_contexts->shared()->hasLoading()) loading = dynamic_cast<Loading*>(_contexts->shared()->loading()->value.get());
    if (loading) loading->FirstLoading();
    else platform::Debug::LogError("InitializeLoadSystem: no scene loader to hand the game over with");
}

}  // namespace game
