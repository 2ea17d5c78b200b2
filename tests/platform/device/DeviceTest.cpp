/*
 * Checks that device settings live no longer than their runtime and that simulated focus and pause
 * changes reach components and subscribers. The first test uses two runtimes in turn, the second a
 * single one with an enabled and a disabled watcher.
 */
#include <gtest/gtest.h>

#include "platform/device/Application.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

struct Watcher : Behaviour {
    std::vector<std::string> got;
    void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
};

TEST(Device, SettingsResetWithTheRuntimeAndRequestsAreRecorded) {
    {
        // The inner scope destroys this runtime before the next is built, so values changed here
        // must be back at their defaults afterwards.
        Runtime rt;
        Application::set_platform(RuntimePlatform::IPhonePlayer);
        Application::OpenURL("https://example.com/store");
        Application::Quit();
        Application::set_targetFrameRate(60);
        EXPECT_TRUE(Application::isMobilePlatform());
        EXPECT_EQ(rt.Config().targetFrameRate, 60);
        EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{"https://example.com/store"});
        EXPECT_EQ(Application::QuitRequests(), 1);
        Clipboard::set_text("copied");
    }
    Runtime rt;
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::OpenedURLs().empty());
    EXPECT_EQ(Clipboard::text(), "");
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST(Device, FocusAndPauseReachActiveBehaviours) {
    Runtime rt;
    auto w = GameObject::Create("w")->AddComponent<Watcher>();
    auto off = GameObject::Create("off")->AddComponent<Watcher>();
    // A disabled component must get neither callback, so its list stays empty.
    off->set_enabled(false);
    bool raised = false;
    // Becomes true only when the handler is called with false, so a missed call and a wrong
    // argument both fail the check.
    Application::focusChanged() += [&](bool f) { raised = !f; };
    Application::SimulateFocus(false);
    Application::SimulatePause(true);
    EXPECT_EQ(w->got, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_TRUE(off->got.empty());
    EXPECT_TRUE(raised);
    EXPECT_FALSE(Application::isFocused());
}

}  // namespace
}  // namespace platform
