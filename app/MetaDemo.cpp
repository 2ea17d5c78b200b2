/*
 * Runs a fixed script against the loader and then the tutorial system, printing their state after
 * each stage so that the output can be read as a trace. Both halves use the shared contexts, and
 * time moves only when the script steps the runtime. Each request is followed by some frames
 * before its result is printed, so the order of request, stepping and printing matters. The loader
 * half ends back in the first location before the tutorial's screen is built.
 */
#include "app/MetaDemo.h"

#include <cstdio>
#include <string>

#include "content/ui/SampleScenes.h"
#include "content/ui/SampleTutorial.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/InputContext.h"
#include "core/flags/ContextsFlags.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/buttons/BaseButton.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingView.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialSystem.h"

namespace vexa {

namespace {

// The view is named by comparing pointers: null prints "none", the loader's default view prints
// "Default", and anything else counts as "Dark". A third view would therefore need its own case
// here.
void PrintLoading(game::Contexts& contexts, const game::samples::SampleLoading& s, const char* step) {
    std::string scenes;
    for (int32_t i = 0; i < platform::SceneManager::sceneCount(); ++i)
        scenes += (scenes.empty() ? "" : " ") + platform::SceneManager::GetSceneAt(i).name();
    const char* view = !s.screen->LastUsedView() ? "none" : s.screen->LastUsedView() == s.screen->_defaultView ? "Default" : "Dark";
    std::printf("vexa: loading %s: active %s, loading flag %s, view %s, scenes [%s], active scene %s\n", step,
                s.loading->IsActive() ? "yes" : "no", contexts.shared()->isLoadingActive() ? "set" : "clear", view,
                scenes.c_str(), platform::SceneManager::GetActiveScene().name().c_str());
}

// Steps frames until the loader is done, for at most ten seconds.
void StepUntilLoaded(platform::Runtime& runtime, const game::samples::SampleLoading& s) {
    // The cap of 600 frames keeps a stuck load from hanging the run. Reaching it raises no error;
    // the next PrintLoading then shows the loader as still active.
    for (int frame = 0; frame < 600 && s.loading->IsActive(); ++frame) runtime.StepFrames(1);
}

}  // namespace

void PlayMeta(platform::Runtime& runtime) {
    const platform::Ref<game::Contexts>& shared = game::Contexts::sharedInstance();
    game::Contexts& contexts = *shared;
    game::samples::RegisterSampleScenes();
    game::samples::SampleLoading s = game::samples::BuildSampleLoading(shared, 0.5);
    // These handlers capture nothing, so they stay valid if the shared contexts raise the events
    // after this function has returned.
    contexts.systemsDeactivateEvent += [] { std::printf("vexa: the location's systems are switched off\n"); };
    contexts.systemsActivateEvent += [] { std::printf("vexa: the location's systems are switched on\n"); };
    runtime.StepFrames(1);

    s.loading->Load(game::SceneNames::Mansion, game::LoadingScreenType::Dark, false);
    // Two frames only, so that the state is printed while the change is still running. The next
    // Load also relies on that overlap.
    runtime.StepFrames(2);
    PrintLoading(contexts, s, "into Mansion");
    // A second change while one runs is dropped.
    s.loading->Load(game::SceneNames::Merge, game::LoadingScreenType::Default, false);
    StepUntilLoaded(runtime, s);
    PrintLoading(contexts, s, "in Mansion");

    s.loading->Load(game::SceneNames::Merge, game::LoadingScreenType::Default, false);
    runtime.StepSeconds(1.0);
    PrintLoading(contexts, s, "onto the board");
    // The board's field is ready: its controller takes the loading view away.
    game::Loading::set_IsLoadingViewShown(false);
    StepUntilLoaded(runtime, s);
    PrintLoading(contexts, s, "on the board");
    game::Loading::Unload(game::SceneNames::Merge, game::LoadingScreenType::Default, true, true,
                          [] { std::printf("vexa: the board is gone\n"); });
    StepUntilLoaded(runtime, s);
    runtime.StepSeconds(1.0);
    PrintLoading(contexts, s, "back in Mansion");

    // The meta tutorial over the location: three chained steps, each ended by its own button.
    game::ContextsFlags::set_DisabledTutorials(contexts, false);
    game::samples::SampleTutorialScreen screen =
        game::samples::BuildSampleTutorialScreen(contexts, game::samples::BuildSampleTutorialConfig());
    auto cameraObject = platform::GameObject::Create("MainCamera");
    cameraObject->transform()->set_position({0.0f, 0.0f, -10.0f});
    contexts.input()->SetCamera(cameraObject->AddComponent<platform::Camera>());
    platform::Ref<game::TutorialSystem> tutorial = platform::MakeRef<game::TutorialSystem>(contexts);
    tutorial->Initialize();
    // The tutorial system is driven by hand: one Execute before each runtime frame, so frames(3)
    // gives it three passes. Stepping the runtime directly would skip those passes.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            tutorial->Execute();
            runtime.StepFrames(1);
        }
    };
    // Only the first step is requested here, after Initialize; the later ones must come from the
    // chain as buttons are pressed.
    contexts.metaData()->CreateEntity()->AddTutorialStep(game::samples::SampleFirstStep);
    frames(3);
    std::printf("vexa: tutorial %s\n", tutorial->StateText().c_str());
    screen.shopButton->Press();
    frames(3);
    std::printf("vexa: tutorial after the shop button: %s\n", tutorial->StateText().c_str());
    screen.buyButton->Press();
    frames(3);
    std::printf("vexa: tutorial after buying: %s\n", tutorial->StateText().c_str());
    screen.panel->closeButton->button->Press();
    frames(3);
    // The settings button is read before TearDown, so the line reports what the finished tutorial
    // left behind, not the effect of the teardown.
    std::printf("vexa: tutorial after closing: %s; the settings button %s\n", tutorial->StateText().c_str(),
                screen.settingsButton->interactable() ? "answers again" : "stays off");
    tutorial->TearDown();
}

}  // namespace vexa
