/*
 * Keeps scene events, the list of unloaded scenes and the loading view's flag in one static state.
 * Unload only reports and records: no scene is released here.
 */
#include "ui/Loading.h"

#include <utility>

#include "platform/base/StaticState.h"

namespace game {

namespace {

struct State {
    platform::Event<const std::string&> loaded;
    platform::Event<const std::string&> unloading;
    std::vector<std::string> unloaded;
    bool viewShown = false;
};

State& S() { return platform::StaticState<State>::Get(); }

}  // namespace

platform::Event<const std::string&>& Loading::OnLoadSceneAction() { return S().loaded; }
platform::Event<const std::string&>& Loading::OnUnloadSceneAction() { return S().unloading; }

void Loading::NotifySceneLoaded(const std::string& sceneName) { S().loaded.Invoke(sceneName); }

// Listeners hear of the unload before the name is recorded, and the callback runs last, before
// this call returns. With hideLoadingView false the view's flag stays as it was.
void Loading::Unload(const std::string& sceneName, LoadingScreenType, bool, bool hideLoadingView,
                     platform::Delegate<void()> callback) {
    S().unloading.Invoke(sceneName);
    S().unloaded.push_back(sceneName);
    if (hideLoadingView) S().viewShown = false;
    if (callback) callback();
}

const std::vector<std::string>& Loading::UnloadedScenes() { return S().unloaded; }

bool Loading::IsLoadingViewShown() { return S().viewShown; }
void Loading::set_IsLoadingViewShown(bool shown) { S().viewShown = shown; }

}  // namespace game
