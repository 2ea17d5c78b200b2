#pragma once
// The scene loader: one per run, held by the shared context's loading entity. Every scene change
// after start-up goes through it, covered by a loading view; a change asked for while another
// runs is dropped. A board scene loads over the location, whose systems and land are switched
// off until the board is unloaded.
//
// Unload and the load notice also work before a loader exists (tests, the merge scene run on its
// own): the unload then raises its notice, records the scene and calls back at once.

#include <functional>
#include <string>
#include <vector>

#include "core/ui/UIServices.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class IDisposable;
}  // namespace platform

namespace game {

class Contexts;
class LoadingScreen;
class LoadingView;

class Loading final : public ILoading {
public:
    Loading(platform::Ref<Contexts> contexts, platform::Handle<LoadingScreen> loadingScreen);
    ~Loading() override;

    // Makes the run's loader over the loading screen object (kept across scene loads) and puts it
    // in the shared context's Loading component.
    static platform::Ref<Loading> Create(const platform::Ref<Contexts>& contexts,
                                         platform::Handle<LoadingScreen> loadingScreen);
    // The loader of the shared contexts, or none before start-up made one.
    static Loading* Current();
    // The shared loader's screen: its default view, the screen switched on; and the view it used
    // last. None without a loader or a screen.
    static platform::Handle<LoadingView> DefaultView(Contexts& contexts);
    static platform::Handle<LoadingView> LastUsedView(Contexts& contexts);

    // Raised with the scene's name once it has loaded and become the active scene.
    static platform::Event<const std::string&>& OnLoadSceneAction();
    // Raised with the scene's name when its unload begins.
    static platform::Event<const std::string&>& OnUnloadSceneAction();

    const platform::Handle<LoadingScreen>& GetLoadingScreen() const noexcept { return _loadingScreen; }

    // Covers the change with the view of `loadingType` and loads the scene: additive for a board,
    // single otherwise. The loading stays active until the new scene's owner ends it.
    void Load(const std::string& sceneName, LoadingScreenType loadingType, bool unloadFirst) override;
    // Unloads an additive scene under the view of `loadingType`; `changeSceneMaster` switches the
    // location's systems and land back on. `callback` runs when the scene steps are done, without
    // waiting for the view's hide; it never runs when the request is dropped.
    static void Unload(const std::string& sceneName, LoadingScreenType loadingType, bool changeSceneMaster,
                       bool hideLoadingView, platform::Delegate<void()> callback);
    // From start-up to the location (loaded additively before): unloads "menu" under the dark
    // view, then sets up the location's meta game.
    void FirstLoading();
    // Ends the loading: clears Active, hides the last used view, then deactivates the screen.
    void Hide() override;
    // The scene "start" at once, as the only scene.
    static void LoadStartScene();

    // Steps of the scene sequences: each does its work when subscribed and completes once.
    platform::Observable<platform::Unit> LoadAsync(const std::string& sceneName);
    platform::Observable<platform::Unit> UnloadAsync(const std::string& sceneName);
    platform::Observable<platform::Unit> ChangeSceneMasterActivity(bool isActive);
    static platform::Observable<platform::Unit> Fake();

    // Whether a scene change is under way (the loading entity's Active flag).
    bool IsActive() const;

    // The scene has loaded outside the loader (a board scene built directly): raises the notice.
    static void NotifySceneLoaded(const std::string& sceneName);
    // The scenes whose unload began, oldest first.
    static const std::vector<std::string>& UnloadedScenes();
    // Whether the last used loading view is on screen.
    static bool IsLoadingViewShown();
    // False ends a board's loading (its field is ready): hides the last used view and clears
    // Active, leaving the screen object active.
    static void set_IsLoadingViewShown(bool shown);

private:
    void UnloadScene(const std::string& sceneName, LoadingScreenType loadingType, bool changeSceneMaster,
                     bool hideLoadingView, platform::Delegate<void()> callback);
    void SetActive(bool active);
    void SetLoadingActive(bool active);
    // Shows the view of `loadingType` when subscribed.
    platform::Observable<platform::Unit> ShowView(LoadingScreenType loadingType);
    // Runs the steps one after another, then `done`; destroying the screen object cancels them.
    void Run(std::vector<platform::Observable<platform::Unit>> steps, std::function<void()> done);
    void SetupMetaGame();
    platform::GameObject* ScreenObject() const;

    // Weak: the contexts hold this loader.
    platform::WeakRef<Contexts> _contexts;
    Contexts* contexts() const { return _contexts.lock().get(); }
    platform::Handle<LoadingScreen> _loadingScreen;
    platform::Ref<platform::IDisposable> _sequence;
};

}  // namespace game
