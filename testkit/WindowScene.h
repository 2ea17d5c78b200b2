#pragma once
// What a window test under the real window manager stands on: the shared contexts started for a
// fresh player, a loading screen that loads nothing or keeps the scenes asked of it, the global UI
// over the sample HUD or set up by the test, the properties of a window kept once loaded, and a
// show as callers make it.

#include <functional>
#include <string>

#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "platform/base/Ref.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "testkit/Loading.h"
#include "ui/elements/GlobalUI.h"
#include "ui/windows/WindowsController.h"

namespace testkit {

// The shared contexts as a window test starts them: a fresh player's data, the addressables
// ready and no loading screen. The test clears the addressables flag in its tear-down.
inline platform::Ref<game::Contexts> StartContexts() {
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    contexts->playerData()->Init();
    game::Contexts::set_IsAddressablesInitialized(true);
    contexts->shared()->SetLoading(nullptr);
    return contexts;
}

// The global UI (on a screen object unless told), set up by `configure` while inactive and then
// woken, as a loaded scene's is.
template <class Configure>
platform::Handle<game::GlobalUI> WakeGlobalUI(Configure&& configure,
                                              platform::TransformKind kind = platform::TransformKind::Rect) {
    platform::Handle<platform::GameObject> global = platform::GameObject::Create("GlobalUI", kind);
    global->SetActive(false);
    platform::Handle<game::GlobalUI> ui = global->AddComponent<game::GlobalUI>();
    configure(*ui);
    global->SetActive(true);
    return ui;
}
inline platform::Handle<game::GlobalUI> WakeGlobalUI() {
    return WakeGlobalUI([](game::GlobalUI&) {});
}

// The global UI over the sample HUD and its dark panel, woken once both are set as a loaded
// scene's is.
inline platform::Handle<game::GlobalUI> InstallGlobalUI(const game::samples::SampleHud& sample) {
    return WakeGlobalUI(
        [&](game::GlobalUI& ui) {
            ui.darkPanel = sample.darkPanel;
            ui.hud = sample.hud;
        },
        platform::TransformKind::Plain);
}

// A window whose template is registered under `name`, kept once loaded; unless it hides the HUD
// as a window does by default, it leaves the HUD as it is.
inline game::WindowProperties CachedWindow(const std::string& name, game::WindowType type, bool hidesHud = false) {
    game::WindowProperties properties;
    properties.name = name;
    properties.type = type;
    properties.assetReference.key = name;
    properties.IsCached = true;
    properties.IsHideHUD = hidesHud;
    return properties;
}

// Shows the window through the manager's interface, as callers do, and lets it load for two
// frames; returns what the show handed back, null when it did not open.
inline game::IWindow* ShowWindow(game::WindowsController& controller, platform::harness::TestRuntime& runtime,
                                 game::WindowType type) {
    game::IWindow* shown = nullptr;
    controller.Show(type, std::function<void(game::IWindow*)>([&shown](game::IWindow* w) { shown = w; }),
                    game::WindowSource::Default);
    runtime.StepFrames(2);
    return shown;
}

// The manager's instance of the window (by type or by name) as a T; none while it is not loaded
// or when it is not a T.
template <class T, class Key>
platform::Handle<T> WindowInstance(const game::WindowsController& controller, const Key& key) {
    platform::Handle<game::BaseWindow> window;
    controller.GetWindowInstance(key, window);
    return platform::HandleCast<T>(window);
}

}  // namespace testkit
