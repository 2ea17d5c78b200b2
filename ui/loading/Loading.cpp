/*
 * Changes scenes as a chain of streams under a loading view. Load and UnloadScene set the loading
 * flags, build a list of steps and hand it to Run, which subscribes them one after another and
 * then calls their closing lambda. The loading entity's Active flag turns further requests away
 * until the change is ended, while LoadingActive covers only the steps. An unload can clear Active
 * itself once its view has hidden; after a load, Hide or set_IsLoadingViewShown(false) does it.
 * The notices, the unload record and the view flag are static, so they also work without a loader.
 */
#include "ui/loading/Loading.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/scene/Scene.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingView.h"
#include "core/world/ISetup.h"
#include "core/world/Land.h"

namespace game {

namespace {

using Stream = platform::Observable<platform::Unit>;

// Kept apart from Loading so that it does not depend on any one loader. `unloaded` gets an entry
// for each unload that begins, so a scene unloaded twice is listed twice.
struct State {
    platform::Event<const std::string&> loaded;
    platform::Event<const std::string&> unloading;
    std::vector<std::string> unloaded;
    bool viewShown = false;
};

State& S() { return platform::StaticState<State>::Get(); }

// Boards load over the location; every other scene replaces what is loaded.
bool IsAdditive(const std::string& sceneName) { return sceneName == SceneNames::Match3 || sceneName == SceneNames::Merge; }

Meta::World::Land* LandOf(Contexts& contexts) {
    InputContext* input = contexts.input();
    if (!input || !input->hasLand()) return nullptr;
    return input->land()->value.Get();
}

// A step that completes when the engine's operation does; disposing it drops the handler.
Stream Await(platform::Ref<platform::AsyncOperation> op) {
    return Stream::Create([op](const platform::Ref<platform::Sink<platform::Unit>>& sink) {
        // Shared by both lambdas: the handler stays registered with the operation, and the flag
        // set on disposal turns it into a no-op. Disposal does not stop the scene operation
        // itself.
        auto cancelled = platform::MakeRef<bool>(false);
        op->OnCompleted([sink, cancelled](platform::AsyncOperation&) {
            if (*cancelled) return;
            sink->OnNext(platform::Unit{});
            sink->OnCompleted();
        });
        return platform::Disposable::Create([cancelled] { *cancelled = true; });
    });
}

// Passes a stream's values and end on to `sink`.
platform::Ref<platform::IDisposable> Forward(const Stream& stream, const platform::Ref<platform::Sink<platform::Unit>>& sink) {
    return stream.Subscribe([sink](const platform::Unit& u) { sink->OnNext(u); },
                            [sink](std::exception_ptr e) { sink->OnError(e); }, [sink] { sink->OnCompleted(); });
}

}  // namespace

Loading::Loading(platform::Ref<Contexts> contexts, platform::Handle<LoadingScreen> loadingScreen)
    : _contexts(std::move(contexts)), _loadingScreen(loadingScreen) {}

Loading::~Loading() {
    // The closing lambdas given to Run capture `this`, so the sequence must not outlive the
    // loader.
    if (_sequence) _sequence->Dispose();
}

platform::Ref<Loading> Loading::Create(const platform::Ref<Contexts>& contexts,
                                       platform::Handle<LoadingScreen> loadingScreen) {
    auto loading = platform::MakeRef<Loading>(contexts, loadingScreen);
    // A single-mode load destroys the objects of the old scenes. The screen has to survive it,
    // since its destruction would cancel the very sequence that loads the new scene.
    if (LoadingScreen* screen = loadingScreen.Get())
        platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(screen->gameObject()));
    if (contexts) contexts->shared()->ReplaceLoading(loading);
    return loading;
}

namespace {

// Stricter than Current: also null when the loader's screen is gone, so both callers may use the
// screen without testing it.
Loading* SharedLoader(Contexts& contexts) {
    SharedContext& shared = *contexts.shared();
    if (!shared.hasLoading()) return nullptr;
    auto* loading = dynamic_cast<Loading*>(shared.loading()->value.get());
    return loading && loading->GetLoadingScreen() ? loading : nullptr;
}

}  // namespace

platform::Handle<LoadingView> Loading::DefaultView(Contexts& contexts) {
    Loading* loading = SharedLoader(contexts);
    if (!loading) return {};
    const platform::Handle<LoadingScreen>& screen = loading->GetLoadingScreen();
    screen->gameObject()->SetActive(true);
    return screen->GetLoadingView(LoadingScreenType::Default);
}

platform::Handle<LoadingView> Loading::LastUsedView(Contexts& contexts) {
    Loading* loading = SharedLoader(contexts);
    return loading ? loading->GetLoadingScreen()->LastUsedView() : platform::Handle<LoadingView>();
}

Loading* Loading::Current() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->shared() || !contexts->shared()->hasLoading()) return nullptr;
    return dynamic_cast<Loading*>(contexts->shared()->loading()->value.get());
}

platform::Event<const std::string&>& Loading::OnLoadSceneAction() { return S().loaded; }
platform::Event<const std::string&>& Loading::OnUnloadSceneAction() { return S().unloading; }

void Loading::NotifySceneLoaded(const std::string& sceneName) { S().loaded.Invoke(sceneName); }
const std::vector<std::string>& Loading::UnloadedScenes() { return S().unloaded; }
bool Loading::IsLoadingViewShown() { return S().viewShown; }

void Loading::set_IsLoadingViewShown(bool shown) {
    S().viewShown = shown;
    Loading* loading = Current();
    if (shown || !loading) return;
    // A board ends its own loading: the view goes, the screen object stays active. The loading
    // ends even when no view came down (the screen was left up), or the board would wait forever.
    if (LoadingScreen* screen = loading->_loadingScreen.Get())
        if (LoadingView* view = screen->LastUsedView().Get(); view && view->gameObject()->activeSelf())
            view->HideWithAnimation(nullptr);
    loading->SetActive(false);
}

bool Loading::IsActive() const {
    Contexts* c = contexts();
    SharedEntity* entity = c ? c->shared()->loadingEntity() : nullptr;
    return entity && entity->isActive();
}

void Loading::SetActive(bool active) {
    Contexts* c = contexts();
    if (SharedEntity* entity = c ? c->shared()->loadingEntity() : nullptr) entity->set_isActive(active);
}

// A flag apart from Active: set when the steps start and cleared by the closing lambda, while
// Active can last until the view is hidden.
void Loading::SetLoadingActive(bool active) {
    if (Contexts* c = contexts()) c->shared()->set_isLoadingActive(active);
}

platform::GameObject* Loading::ScreenObject() const {
    LoadingScreen* screen = _loadingScreen.Get();
    return screen ? screen->gameObject() : nullptr;
}

// The view is looked up on subscription, not when the step is built. With no view the step
// completes at once and leaves the view flag alone, so the scene change goes on uncovered.
Stream Loading::ShowView(LoadingScreenType loadingType) {
    platform::Handle<LoadingScreen> screenHandle = _loadingScreen;
    return Stream::Create([screenHandle, loadingType](const platform::Ref<platform::Sink<platform::Unit>>& sink) {
        LoadingScreen* screen = screenHandle.Get();
        LoadingView* view = screen ? screen->GetLoadingView(loadingType).Get() : nullptr;
        if (!view) {
            sink->OnCompleted();
            return platform::Disposable::Empty();
        }
        S().viewShown = true;
        return Forward(view->ShowWithAnimation(nullptr), sink);
    });
}

// Concat subscribes to a step only once the one before it has completed; the empty stream is just
// the seed of the chain.
void Loading::Run(std::vector<Stream> steps, std::function<void()> done) {
    Stream sequence = Fake();
    for (Stream& step : steps) sequence = sequence.Concat(step);
    if (_sequence) _sequence->Dispose();
    // `done` is the completion handler, so a step must complete even when it finds nothing to do.
    // One that never ends would leave Active set, and later loads would be dropped.
    _sequence = sequence.Subscribe(nullptr, nullptr, std::move(done));
    if (platform::GameObject* screen = ScreenObject())
        platform::AddTo(_sequence, platform::Handle<platform::GameObject>(screen));
}

void Loading::Load(const std::string& sceneName, LoadingScreenType loadingType, bool unloadFirst) {
    if (!contexts() || IsActive()) return;
    if (!platform::SceneManager::IsRegistered(sceneName)) {
        // Nothing would ever end such a loading: windows and the back key would wait forever.
        platform::Debug::LogError("Loading: no scene named \"" + sceneName + "\"; the load is dropped");
        return;
    }
    SetActive(true);
    SetLoadingActive(true);

    std::vector<Stream> steps;
    // An inactive screen is switched on and gets a view step; one already active is left as it is
    // and adds no step. A load with unloadFirst from an inactive screen thus runs: show view,
    // deactivate systems, unload, load.
    if (platform::GameObject* screen = ScreenObject(); screen && !screen->activeSelf()) {
        screen->SetActive(true);
        steps.push_back(ShowView(loadingType));
    }
    steps.push_back(ChangeSceneMasterActivity(false));
    // Unloads the scene of the same name, so that an additive reload does not stack a second copy.
    if (unloadFirst) steps.push_back(UnloadAsync(sceneName));
    steps.push_back(LoadAsync(sceneName));

    Run(std::move(steps), [this, sceneName] {
        // Comes before the notice, whose listeners may count on the new scene being the active
        // one. Active is not cleared here.
        platform::SceneManager::SetActiveScene(platform::SceneManager::GetSceneByName(sceneName));
        SetLoadingActive(false);
        S().loaded.Invoke(sceneName);
        SharedAudioCalls::StopAudioAll(1.0f, 0.0f);
        if (SceneNames::IsMetaScene(sceneName)) {
            SetupMetaGame();
            SharedAudioCalls::PlayMetaMusic(1.0f, 1.0f);
        }
    });
}

void Loading::Unload(const std::string& sceneName, LoadingScreenType loadingType, bool changeSceneMaster,
                     bool hideLoadingView, platform::Delegate<void()> callback) {
    if (Loading* loading = Current()) {
        loading->UnloadScene(sceneName, loadingType, changeSceneMaster, hideLoadingView, std::move(callback));
        return;
    }
    // Without a loader `loadingType` and `changeSceneMaster` have no effect, and no scene is
    // really unloaded here.
    S().unloading.Invoke(sceneName);
    S().unloaded.push_back(sceneName);
    if (hideLoadingView) S().viewShown = false;
    if (callback) callback();
}

void Loading::UnloadScene(const std::string& sceneName, LoadingScreenType loadingType, bool changeSceneMaster,
                          bool hideLoadingView, platform::Delegate<void()> callback) {
    // A dropped request returns before the notice and the record, so neither tells of an unload
    // that did not begin.
    if (IsActive()) return;
    S().unloading.Invoke(sceneName);
    S().unloaded.push_back(sceneName);
    SetActive(true);
    SetLoadingActive(true);
    if (platform::GameObject* screen = ScreenObject()) screen->SetActive(true);

    // The location is switched back on last, after the unload step has completed, so the two
    // scenes do not run together. Fake holds the place when no switch is wanted.
    std::vector<Stream> steps{ShowView(loadingType), UnloadAsync(sceneName),
                              changeSceneMaster ? ChangeSceneMasterActivity(true) : Fake()};
    Run(std::move(steps), [this, loadingType, hideLoadingView, callback = std::move(callback)] {
        SetLoadingActive(false);
        SharedAudioCalls::StopAudioAll(1.0f, 0.0f);
        platform::Application::UnloadUnusedAssets();
        SharedAudioCalls::PlayMetaMusic(1.0f, 1.0f);
        if (hideLoadingView) {
            LoadingScreen* screen = _loadingScreen.Get();
            LoadingView* view = screen ? screen->GetLoadingView(loadingType).Get() : nullptr;
            // `end` runs after the hide animation, possibly when this loader is gone, so it
            // captures a weak reference and a handle in place of `this`.
            platform::WeakRef<Contexts> weak = _contexts;
            platform::Handle<LoadingScreen> screenHandle = _loadingScreen;
            auto end = [weak, screenHandle] {
                if (platform::Ref<Contexts> c = weak.lock())
                    if (SharedEntity* entity = c->shared()->loadingEntity()) entity->set_isActive(false);
                S().viewShown = false;
                if (LoadingScreen* s = screenHandle.Get()) s->gameObject()->SetActive(false);
            };
            // With no view there is no animation to wait for; `end` must still run, or Active
            // would stay set and block the next change.
            if (view) view->HideWithAnimation(end);
            else end();
        }
        if (callback) callback();
    });
}

// With hideLoadingView false, Active and the view stay up after the callback, until Hide or
// set_IsLoadingViewShown(false) ends the loading.
void Loading::FirstLoading() {
    UnloadScene(SceneNames::Menu, LoadingScreenType::Dark, false, false, [this] { SetupMetaGame(); });
}

void Loading::Hide() {
    // Cleared before the screen test, so the loading ends even when the screen object is gone.
    SetActive(false);
    platform::GameObject* screenObject = ScreenObject();
    if (!screenObject) return;
    LoadingView* view = _loadingScreen->LastUsedView().Get();
    platform::Handle<platform::GameObject> screen(screenObject);
    auto end = [screen] {
        S().viewShown = false;
        if (platform::GameObject* s = screen.Get()) s->SetActive(false);
    };
    if (view) view->HideWithAnimation(end);
    else end();
}

// Bypasses Run: no view, flags or notices, and a loading under way does not hold it back.
void Loading::LoadStartScene() { platform::SceneManager::LoadScene(SceneNames::Start, platform::LoadSceneMode::Single); }

Stream Loading::LoadAsync(const std::string& sceneName) {
    return Stream::Create([sceneName](const platform::Ref<platform::Sink<platform::Unit>>& sink) {
        const auto mode = IsAdditive(sceneName) ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single;
        platform::Ref<platform::AsyncOperation> op = platform::SceneManager::LoadSceneAsync(sceneName, mode);
        if (!op) {
            platform::Debug::LogError("Loading: the scene \"" + sceneName + "\" could not be loaded");
            sink->OnCompleted();
            return platform::Disposable::Empty();
        }
        return Forward(Await(op), sink);
    });
}

Stream Loading::UnloadAsync(const std::string& sceneName) {
    return Stream::Create([sceneName](const platform::Ref<platform::Sink<platform::Unit>>& sink) {
        platform::Ref<platform::AsyncOperation> op = platform::SceneManager::UnloadSceneAsync(sceneName);
        if (!op) {
            // Not loaded: there is nothing to wait for, and waiting would keep the loading up.
            platform::Debug::LogWarning("Loading: the scene \"" + sceneName + "\" is not loaded");
            sink->OnCompleted();
            return platform::Disposable::Empty();
        }
        return Forward(Await(op), sink);
    });
}

// Contexts are held weakly because the step may be subscribed later than it is built; if they are
// gone it still completes, so the chain goes on.
Stream Loading::ChangeSceneMasterActivity(bool isActive) {
    platform::WeakRef<Contexts> weak = _contexts;
    return Stream::Create([weak, isActive](const platform::Ref<platform::Sink<platform::Unit>>& sink) {
        platform::Application::CollectGarbage();
        if (platform::Ref<Contexts> contexts = weak.lock()) {
            // Systems get their event before the land's root object is switched, in both
            // directions. A missing land or root skips only that part.
            if (isActive) contexts->systemsActivateEvent.Invoke();
            else contexts->systemsDeactivateEvent.Invoke();
            if (Meta::World::Land* land = LandOf(*contexts))
                if (platform::GameObject* root = land->Root.Get()) root->SetActive(isActive);
        }
        sink->OnNext(platform::Unit{});
        sink->OnCompleted();
        return platform::Disposable::Empty();
    });
}

Stream Loading::Fake() { return Stream::Empty(); }

void Loading::SetupMetaGame() {
    Contexts* c = contexts();
    if (!c) return;
    Meta::World::Land* land = LandOf(*c);
    if (!land) return;
    // A location without a set-up stays under its loading until something calls Hide.
    if (Meta::World::ISetup* metaGame = land->GetMetaGame()) metaGame->Setup();
}

}  // namespace game
