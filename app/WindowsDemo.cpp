/*
 * Drives the window manager through a fixed script and prints its state after each stage. Three
 * windows are asked for, two are closed to let the third through, a settings button is pressed,
 * and then all are hidden. Frames are stepped between the acts, because the controller works over
 * time and not inside the calls.
 */
#include "app/WindowsDemo.h"

#include <cstdio>
#include <string>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "app/SoundLog.h"
#include "ui/buttons/WindowButton.h"
#include "ui/windows/WindowsController.h"

namespace vexa {

namespace {

void PrintState(const game::WindowsController& controller, const char* step) {
    std::printf("vexa: windows %s\n%s", step, controller.StateText().c_str());
}

}  // namespace

void PlayWindows(platform::Runtime& runtime) {
    game::samples::RegisterSampleWindows();
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    // Windows wait while a scene loads and until the content is ready: neither holds here.
    game::Contexts::set_IsAddressablesInitialized(true);
    contexts.shared()->SetLoading(nullptr);
    game::samples::BuildSampleHud(game::Contexts::sharedInstance());
    platform::Handle<game::WindowsController> controller =
        game::WindowsController::Create(game::samples::SampleWindowsConfig());
    runtime.StepFrames(1);

    const auto show = [&](const char* name) {
        // The callback may run long after this call when the window has to wait, so it captures
        // the name by value; the names are literals, which stay valid.
        controller->Show(
            name, [name](game::BaseWindow* window) { std::printf("vexa: window %s opened\n", window ? name : "none"); },
            game::WindowSource::Default);
        runtime.StepFrames(2);
    };
    show("RewardWindow");
    show("NoInternet");
    // Its priority is below the earliest open window's: it waits for the way to clear.
    show("MessageBoxWindow");
    PrintState(*controller, "with two open and one waiting");
    controller->Hide("NoInternet");
    controller->Hide("RewardWindow");
    // A little more than the second a waiting window is held back once the way is clear.
    runtime.StepSeconds(1.1);
    runtime.StepFrames(2);
    PrintState(*controller, "a second after the two closed");

    // The settings button, as the player presses it.
    auto object = platform::GameObject::Create("SettingsButton");
    // Kept inactive until both components are on and the window type is set, so the button first
    // becomes active fully configured.
    object->SetActive(false);
    object->AddComponent<platform::Button>();
    auto button = object->AddComponent<game::WindowButton>();
    button->windowType = game::WindowType::SettingsWindow;
    object->SetActive(true);
    {
        // Lives only in this block, so the sounds listed are those of the press and the two frames
        // after it.
        const SoundLog sounds;
        button->ButtonInstance()->Press();
        runtime.StepFrames(2);
        std::printf("vexa: sounds of the settings button: %s\n", sounds.Played().c_str());
    }
    PrintState(*controller, "after the settings button");

    controller->HideAllWindows();
    runtime.StepSeconds(1.1);
    PrintState(*controller, "after hiding them all");
    // This flag is static and outlasts the function, so it is put down again at the end.
    game::Contexts::set_IsAddressablesInitialized(false);
}

}  // namespace vexa
