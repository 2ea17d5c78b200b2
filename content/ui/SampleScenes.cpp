/*
 * Builds the loading screen and registers small stand-alone scenes made entirely in code.
 * RegisterSampleScenes ties each scene name to a builder; the Mansion and the Beach share
 * BuildLocation, but only the Mansion gets a SampleMetaGame, whose Setup hides the current loading
 * screen. BuildSampleLoading joins a loading screen to a Loading object made for the given
 * contexts.
 */
#include "content/ui/SampleScenes.h"

#include "content/ui/SampleTimelines.h"
#include "core/Contexts.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "ui/buttons/ConnectToFacebookButton.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingView.h"
#include "ui/loading/StartScreen.h"
#include "core/world/Land.h"

namespace game::samples {

namespace {

// Passing false to SetParent keeps the child's local placement instead of its world position.
platform::Handle<platform::GameObject> Child(const char* name, platform::GameObject& parent) {
    platform::Handle<platform::GameObject> child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// Builds one loading view with timelines of the given length. OnValidate is called by hand, after
// the timelines and the sound flag are in place, and the view is then left switched off.
platform::Handle<LoadingView> BuildView(const char* name, platform::GameObject& screen, bool sound, double seconds) {
    platform::Handle<platform::GameObject> object = Child(name, screen);
    parts::AddTimelines(object, name, seconds);
    platform::Handle<LoadingView> view = object->AddComponent<LoadingView>();
    view->isNeedSound = sound;
    view->OnValidate();
    object->SetActive(false);
    return view;
}

// With `withSetup` false the root stays a bare object, so the location has no Setup of this kind
// to hide the loading screen.
void BuildLocation(bool withSetup) {
    platform::Handle<platform::GameObject> landObject = platform::GameObject::Create("Land");
    platform::Handle<platform::GameObject> root = Child("MetaGame", *landObject);
    if (withSetup) root->AddComponent<SampleMetaGame>();
    platform::Handle<Meta::World::Land> land = landObject->AddComponent<Meta::World::Land>();
    land->Root = root;
}

}  // namespace

// Counts its calls in `setups`. With no current Loading, as when the scene is used alone, the
// hiding step is skipped.
void SampleMetaGame::Setup() {
    ++setups;
    gameObject()->SetActive(true);
    if (Loading* loading = Loading::Current()) loading->Hide();
}

// The dark view is silent and the default one has sound. Both views and the screen's object end up
// inactive, so showing a view takes both being switched on.
platform::Handle<LoadingScreen> BuildSampleLoadingScreen(double viewSeconds) {
    platform::Handle<platform::GameObject> object = platform::GameObject::Create("LoadingScreen");
    platform::Handle<LoadingView> dark = BuildView("DarkView", *object, false, viewSeconds);
    platform::Handle<LoadingView> light = BuildView("DefaultView", *object, true, viewSeconds);
    platform::Handle<LoadingScreen> screen = object->AddComponent<LoadingScreen>();
    screen->_darkView = dark;
    screen->_defaultView = light;
    object->SetActive(false);
    return screen;
}

// The same screen goes to Loading and into the result, so the caller can reach it directly.
SampleLoading BuildSampleLoading(const platform::Ref<Contexts>& contexts, double viewSeconds) {
    platform::Handle<LoadingScreen> screen = BuildSampleLoadingScreen(viewSeconds);
    SampleLoading result;
    result.screen = screen;
    result.loading = Loading::Create(contexts, screen);
    return result;
}

void RegisterSampleScenes() {
    platform::SceneManager::RegisterScene(SceneNames::Mansion, [] { BuildLocation(true); });
    platform::SceneManager::RegisterScene(SceneNames::Beach, [] { BuildLocation(false); });
    platform::SceneManager::RegisterScene(SceneNames::Merge, [] { platform::GameObject::Create("MergeField"); });
    platform::SceneManager::RegisterScene(SceneNames::Menu, [] { platform::GameObject::Create("Menu"); });
    // The buttons are made first, as children of the screen's object, and then handed to the
    // StartScreen component; both fields are set only after that component has been added.
    platform::SceneManager::RegisterScene(SceneNames::Start, [] {
        platform::Handle<platform::GameObject> object = platform::GameObject::Create("StartScreen");
        platform::Handle<game::PlayButton> play = Child("PlayButton", *object)->AddComponent<game::PlayButton>();
        platform::Handle<game::ConnectToFacebookButton> login =
            Child("ConnectToFacebookButton", *object)->AddComponent<game::ConnectToFacebookButton>();
        platform::Handle<StartScreen> screen = object->AddComponent<StartScreen>();
        screen->PlayButton = play;
        screen->ConnectToFacebookButton = login;
    });
}

}  // namespace game::samples
