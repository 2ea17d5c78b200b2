// The window manager: opening at once or from the wait list (one window per priority, offered
// again every second), requests from buttons, closing, hide all, the top window, cached and
// released objects, the shadow, a template that fails to load, and a sweep of the sample windows.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"
#include "testkit/audio/AudioRecorder.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "ui/animations/ShadowAnimation.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace samples = game::samples;
using game::BaseWindow;
using game::ElementStatus;
using game::WindowProperties;
using game::WindowsController;
using game::WindowSource;
using game::WindowType;
using platform::Handle;
using platform::LogType;

// Windows named by their priority, on templates of the same name, besides the sample windows.
WindowProperties Numbered(int priority, WindowType type) {
    // The name serves as the template key too, so the template Config registers under p.name is
    // the one the controller loads. Numbered(5, DailyBonusWindow) gives name "P5", key "P5" and
    // priority 5.
    WindowProperties p;
    p.name = "P" + std::to_string(priority);
    p.type = type;
    p.assetReference.key = p.name;
    p.priority = priority;
    return p;
}
// One list feeds both the template registration in Config and the window configuration in SetUp,
// so the two can't drift apart. Each entry has its own type and its own priority, which lets a
// test tell the top window by its type and keeps these windows from competing for one place in the
// wait list.
const std::vector<WindowProperties>& NumberedWindows() {
    static const std::vector<WindowProperties> list = {
        Numbered(1, WindowType::TaskWindow),       Numbered(3, WindowType::ShopBlock),
        Numbered(5, WindowType::DailyBonusWindow), Numbered(7, WindowType::LevelUp),
        Numbered(9, WindowType::FindBox),          Numbered(10, WindowType::Shop),
    };
    return list;
}
// Whether any reason holds one of the HUD's four panels.
bool AnyPanelLocked(const game::HUD& hud) {
    // Asks for a lock by any holder, where IsLockedBy asks about one window's name. The closing
    // checks use it to show that no window left its lock behind on a panel.
    return hud.LeftPanel->IsLocked() || hud.RightPanel->IsLocked() || hud.TopPanel->IsLocked() ||
           hud.BottomPanel->IsLocked();
}

// Name and key differ here, unlike the other windows, so a log line shows which of the two it
// reports. SetUp configures the window but registers no template under the key; the failure tests
// decide what the key yields.
constexpr const char* BrokenName = "Broken";
constexpr const char* BrokenKey = "BrokenTemplate";

// The smallest root the controller accepts: a BaseWindow on the root object itself. Its ID must be
// the configured name, because the callbacks record the ID and a window's own Open and Close look
// themselves up by it.
Handle<platform::GameObject> PlainWindow(const std::string& name) {
    auto root = platform::GameObject::Create(name, platform::TransformKind::Rect);
    root->AddComponent<BaseWindow>()->ID = name;
    return root;
}

// Each test gets its own runtime, HUD and controller. A test asks for windows through Request or
// Open, moves time on through `runtime`, and then reads `opened`, the controller and the log.
// Nothing loads or ticks between steps, so what a test checks before a step is the state the call
// itself left.
class Windows : public ::testing::Test {
protected:
    Windows() : runtime(Config()) {}

    // Static because it runs in the constructor's initialiser list, before any member of the
    // fixture exists.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // Each template factory captures its own copy of the name, since it is called long after
        // the loop has ended.
        config.onStart = [] {
            samples::RegisterSampleWindows();
            for (const WindowProperties& p : NumberedWindows())
                platform::Content::RegisterTemplate(p.name, [name = p.name] { return PlainWindow(name); });
        };
        return config;
    }

    // The order matters: the content flag, the loading entity and the HUD are in place before the
    // controller is created, and the configuration is complete before it is moved into Create.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        game::Contexts::set_IsAddressablesInitialized(true);
        // The entity is kept so that SetLoading can switch its active flag later. Tests that leave
        // it alone can open windows straight away.
        loading = contexts->shared()->SetLoading(nullptr);
        hud = samples::BuildSampleHud(contexts).hud;
        game::WindowsConfig config = samples::SampleWindowsConfig();
        for (const WindowProperties& p : NumberedWindows()) config.windows.push_back(p);
        // Shares priority 1 with P1, which puts it ahead of P5 in the wait list. A test that
        // queues both Broken and P1 would have them compete for one place.
        WindowProperties broken;
        broken.name = BrokenName;
        broken.type = WindowType::WarningWindow;
        broken.assetReference.key = BrokenKey;
        broken.priority = 1;
        config.windows.push_back(broken);
        controller = WindowsController::Create(std::move(config));
        // Drops the sounds of the set-up, so that Played() lists just what the test's own windows
        // cause.
        audio.Clear();
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so it is put back for whatever test runs
        // next.
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // Asks for the window and records the names its callback receives in `opened`.
    void Request(const std::string& name, WindowSource source = WindowSource::Default) {
        // The callback may run inside Show, when the window comes from the cache, or some frames
        // later, when its template has to load. A null window is recorded as "null", so it shows
        // up in the comparison instead of crashing the test.
        controller->Show(
            name, [this](BaseWindow* w) { opened.push_back(w ? w->ID : "null"); }, source);
    }
    // Asks and lets the template load.
    void Open(const std::string& name) {
        // Two frames are enough for a template to load and its callback to run. If the request has
        // to wait or is refused, the frames pass and `opened` stays as it was.
        Request(name);
        runtime.StepFrames(2);
    }
    // While loading is active, requests go to the wait list; tests use this to queue several
    // windows before the first is offered.
    void SetLoading(bool active) { loading->set_isActive(active); }
    // Reads the value published in the UI context, not the controller's own list, so it checks
    // that the two agree. It is -1 when no window is open.
    int32_t TopWindowType() { return contexts->gameUI()->topWindow()->WindowTypeID; }
    // Gives the ID of the top window, or an empty string when there is none.
    std::string Top() {
        Handle<BaseWindow> top;
        return controller->GetTopWindow(top) ? top->ID : "";
    }

    // Declared first, so it is built before the audio recorder and the handles and destroyed after
    // them.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    game::SharedEntity* loading = nullptr;
    Handle<game::HUD> hud;
    Handle<WindowsController> controller;
    // IDs in the order the windows were shown. Tests that run several rounds clear it between
    // them.
    std::vector<std::string> opened;
};

// Follows the top window up and down again: message box, P10 over it, message box, none. After
// each change the controller's top window, the published type and the HUD locks must tell the same
// story.
TEST_F(Windows, AShownWindowIsOnTopLocksTheHudAndClosingItGivesTheTopBack) {
    Request("MessageBoxWindow");
    EXPECT_TRUE(controller->HasActiveOrInProcessWindow()) << "being made";
    EXPECT_FALSE(controller->HasActiveWindows());
    runtime.StepFrames(2);
    ASSERT_EQ(opened, std::vector<std::string>{"MessageBoxWindow"});
    EXPECT_EQ(TopWindowType(), static_cast<int32_t>(WindowType::MessageBoxWindow));
    EXPECT_TRUE(hud->IsLockedBy("MessageBoxWindow"));
    // The HUD's top panel slides away as the window takes the lock.
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"window_open", "UI_whoosh_panel_away"}));

    // Priority 10 is not below the message box's 0, so P10 opens over it at once.
    Open("P10");
    EXPECT_EQ(Top(), "P10");
    EXPECT_EQ(TopWindowType(), static_cast<int32_t>(WindowType::Shop));
    // Open windows are kept in opening order with the top one at the back.
    EXPECT_EQ(controller->GetTopWindow(), static_cast<game::IWindow*>(controller->ActiveWindows().back()->Instance().Get()));

    controller->Hide("P10");
    EXPECT_EQ(Top(), "MessageBoxWindow");
    EXPECT_EQ(TopWindowType(), static_cast<int32_t>(WindowType::MessageBoxWindow));
    EXPECT_TRUE(hud->IsLockedBy("MessageBoxWindow")) << "the message box still holds its lock";
    // Closes by type, where the step before closed by name; both must reach the same window.
    controller->Hide(WindowType::MessageBoxWindow);
    EXPECT_EQ(TopWindowType(), -1);
    EXPECT_FALSE(AnyPanelLocked(*hud));
    EXPECT_FALSE(controller->HasAnyWindow());
    EXPECT_FALSE(controller->HasClosingProcessWindows());
    Handle<BaseWindow> released;
    // The release is checked after a step; the closing itself has already finished inside Hide, as
    // the checks above show.
    runtime.Step();
    EXPECT_FALSE(controller->GetWindowInstance("MessageBoxWindow", released)) << "not cached: released";
}

// Here the closed window is not the top one. Publishing the type of a neighbour, or -1, on every
// close would go wrong in this case.
TEST_F(Windows, ClosingTheEarlierWindowLeavesTheTopWindowsType) {
    Open("P5");
    Open("P10");
    controller->Hide("P5");
    EXPECT_EQ(TopWindowType(), static_cast<int32_t>(WindowType::Shop));
    EXPECT_EQ(Top(), "P10");
}

// The timing: 0.5 s pass during loading and 0.4 s after it, so at 0.9 s no tick has come yet. The
// next 0.2 s reach 1.1 s, past the one-second tick, and two more frames let the template load.
TEST_F(Windows, ARequestDuringLoadingWaitsForTheFirstTickAfterTheLoading) {
    SetLoading(true);
    Request("MessageBoxWindow");
    EXPECT_TRUE(runtime.log().Contains(LogType::Log, "Can't show window now: MessageBoxWindow"));
    EXPECT_TRUE(controller->HasAnyWindow());
    runtime.StepSeconds(0.5);
    SetLoading(false);
    runtime.StepSeconds(0.4);
    EXPECT_TRUE(opened.empty()) << "offered once per second only";
    runtime.StepSeconds(0.2);
    runtime.StepFrames(2);
    EXPECT_EQ(opened, std::vector<std::string>{"MessageBoxWindow"});
    EXPECT_EQ(runtime.log().CountContaining(LogType::Log, "Can't show window now"), 1) << "retries are silent";
}

// The order is what lets all three open. With P1 first, P5 and P9 are not below the earliest open
// window. Had P9 opened first, P1 and P5 would have been held back behind it.
TEST_F(Windows, WaitingWindowsOpenLowestPriorityFirstOnePerSecond) {
    SetLoading(true);
    Request("P9");
    Request("P1");
    Request("P5");
    SetLoading(false);
    std::vector<size_t> countPerSecond;
    // The fourth second shows that a served request has left the list: the count stays at 3.
    for (int second = 0; second < 4; ++second) {
        runtime.StepSeconds(1.0);
        countPerSecond.push_back(opened.size());
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"P1", "P5", "P9"}));
    EXPECT_EQ(countPerSecond, (std::vector<size_t>{1, 2, 3, 3}));
}

// Two rules for windows of equal priority. While neither can be shown, the first request keeps the
// place; once a window of that priority can be shown directly, it opens and the waiting one is let
// go.
TEST_F(Windows, OneWaitingWindowPerPriorityAndAShowOfThatPriorityTakesItsPlace) {
    SetLoading(true);
    Request("MessageBoxWindow");
    Request("SettingsWindow");  // the same priority: dropped
    SetLoading(false);
    runtime.StepSeconds(3.0);
    EXPECT_EQ(opened, std::vector<std::string>{"MessageBoxWindow"});

    // Closes the window from the first half, so that the second starts with nothing open and an
    // empty list.
    controller->HideAllWindows();
    runtime.Step();
    opened.clear();
    SetLoading(true);
    Request("MessageBoxWindow");
    SetLoading(false);
    Request("SettingsWindow");  // can show: takes the waiting one's place
    runtime.StepSeconds(3.0);
    EXPECT_EQ(opened, std::vector<std::string>{"SettingsWindow"});
}

// The limit is the window opened first, not the lowest or the top one. With P5, P10 and P7 open it
// is 5, so P3 waits; after P5 closes it is 10, so P3 still waits, and it opens once none is left.
TEST_F(Windows, ALowerPriorityThanTheEarliestOpenWindowWaitsAndIsRetriedEverySecond) {
    Open("P5");
    Open("P10");
    Open("P7");  // not below the earliest (5), though below the top (10)
    EXPECT_EQ(Top(), "P7");
    Request("P3");
    // Long enough for two offers, both refused.
    runtime.StepSeconds(2.5);
    EXPECT_EQ(opened, (std::vector<std::string>{"P5", "P10", "P7"}));
    EXPECT_FALSE(controller->IsCanShowWindow("P3"));
    controller->Hide("P5");  // the earliest is now 10
    runtime.StepSeconds(1.0);
    EXPECT_EQ(opened.size(), 3u);
    controller->Hide("P10");
    controller->Hide("P7");
    runtime.StepSeconds(1.0);
    runtime.StepFrames(2);
    EXPECT_EQ(opened.back(), "P3");
}

// While the action is pending, the message box is refused and NoInternet is let through. Clearing
// the content flag then refuses NoInternet too, so that flag outranks the exception.
TEST_F(Windows, AnImportantMetaActionHoldsBackAllButItsWindows) {
    contexts->metaData()->AddImportantAction("Intro");
    EXPECT_FALSE(controller->IsCanShowWindow("MessageBoxWindow"));
    EXPECT_TRUE(controller->IsCanShowWindow("NoInternet"));
    game::Contexts::set_IsAddressablesInitialized(false);
    EXPECT_FALSE(controller->IsCanShowWindow("NoInternet")) << "nothing before the content is ready";
    EXPECT_FALSE(controller->IsCanShowWindow("Unconfigured"));
}

// A button request gives way in situations where a Default request for the same window is still
// served. Each case runs with both sources, so a missing window can be put down to the source and
// not to the situation.
TEST_F(Windows, AButtonRequestIsDroppedWhileAWindowIsMadeOrNotSimplyShown) {
    struct Case {
        const char* label;
        std::vector<std::string> before;  // shown with Default first; the last one is left loading
        // When true, the frames after the first requests are skipped, so the last window is still
        // being made when NoInternet is asked for.
        bool leaveLoading;
        bool dropped;
    };
    const std::vector<Case> cases = {
        {"another window is up and shown", {"MessageBoxWindow"}, false, false},
        {"a window is being made", {"MessageBoxWindow"}, true, true},
        {"a window covers another", {"MessageBoxWindow", "LevelUpWindow"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (WindowSource source : {WindowSource::Button, WindowSource::Default}) {
            // The round before leaves windows open, so each round closes them and gives the
            // controller two frames to settle before `opened` is cleared.
            controller->HideAllWindows();
            runtime.StepFrames(2);
            opened.clear();
            for (const std::string& name : c.before) Request(name);
            if (!c.leaveLoading) runtime.StepFrames(2);
            Request("NoInternet", source);
            runtime.StepFrames(2);
            // The empty check comes first because back() on an empty vector is undefined.
            const bool shown = !opened.empty() && opened.back() == "NoInternet";
            // Default must show in each case, Button only where `dropped` is false. For "a window
            // is being made" with Button this is false || !true, so NoInternet must not appear.
            EXPECT_EQ(shown, source == WindowSource::Default || !c.dropped) << platform::ToString(source);
        }
    }
}

// The second request neither runs its callback nor adds a second entry to the open windows.
TEST_F(Windows, ShowingAnOpenWindowAgainDoesNothing) {
    Open("MessageBoxWindow");
    Open("MessageBoxWindow");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(controller->ActiveWindows().size(), 1u);
}

// Covers both things that could survive a close of everything: a request still in the wait list
// and a window hidden under a cover, which is open though not visible.
TEST_F(Windows, HideAllDropsTheWaitingRequestsAndClosesCoveredWindows) {
    Open("P5");
    Request("P3");  // waits behind P5
    Open("P7");
    Open("LevelUpWindow");  // hides the others
    Handle<BaseWindow> covered;
    // Stops the test if the lookup fails, since the handle is dereferenced next. A covered window
    // can still be found by name.
    ASSERT_TRUE(controller->GetWindowInstance("P5", covered));
    EXPECT_EQ(covered->Status(), ElementStatus::Hidden);
    controller->HideAllWindows();
    EXPECT_FALSE(controller->HasAnyWindow());
    EXPECT_EQ(TopWindowType(), -1);
    // Time for three offers, in which P3 would have appeared had it stayed in the list, as nothing
    // is open to hold it back.
    runtime.StepSeconds(3.0);
    EXPECT_EQ(opened, (std::vector<std::string>{"P5", "P7", "LevelUpWindow"})) << "P3 dropped";
    EXPECT_FALSE(AnyPanelLocked(*hud));
}

// LevelUpWindow hides what is below it, and closing it must undo that without another request for
// the message box. The shadow follows the top window: under the cover first, then under the
// message box, and it goes once nothing is open.
TEST_F(Windows, ClosingTheWindowThatHidOthersShowsThemAgainWithTheShadowBelowTheTopOne) {
    Open("MessageBoxWindow");
    Open("LevelUpWindow");
    Handle<BaseWindow> message, levelUp;
    controller->GetWindowInstance("MessageBoxWindow", message);
    controller->GetWindowInstance("LevelUpWindow", levelUp);
    EXPECT_EQ(message->Status(), ElementStatus::Hidden);
    // True while one window covers another, false again once the cover has closed.
    EXPECT_TRUE(controller->IsWindowInProcess());
    // The expected colour is looked up in the configuration, so a change to the sample's colour
    // doesn't break the test.
    platform::Color coverShadow;
    for (const WindowProperties& properties : samples::SampleWindowsConfig().windows)
        if (properties.name == "LevelUpWindow") coverShadow = properties.ShadowColor;
    EXPECT_EQ(controller->shadow->currentColor(), coverShadow);
    // The shadow must sit directly before the window among its siblings: a window at index 5 needs
    // the shadow at 4.
    EXPECT_EQ(controller->shadow->transform()->GetSiblingIndex() + 1, levelUp->transform()->GetSiblingIndex());

    controller->Hide("LevelUpWindow");
    EXPECT_EQ(message->Status(), ElementStatus::Shown);
    EXPECT_FALSE(controller->IsWindowInProcess());
    EXPECT_TRUE(controller->shadow->gameObject()->activeSelf());
    EXPECT_EQ(controller->shadow->transform()->GetSiblingIndex() + 1, message->transform()->GetSiblingIndex());
    EXPECT_EQ(controller->shadow->currentColor(), coverShadow) << "keeps the colour it had";
    controller->Hide("MessageBoxWindow");
    // The shadow object stays active while it fades, so the check waits half a second after the
    // last close.
    runtime.StepSeconds(0.5);
    EXPECT_FALSE(controller->shadow->gameObject()->activeSelf()) << "faded out";
}

// A window's own code, run as the cover hides it, closes another open window and asks for
// more: the cover goes on over the windows still open, and closing it shows them again.
TEST_F(Windows, AWindowHiddenByACoverMayCloseOthersAsItHides) {
    // Opened and closed once, so that they come back at once from the cache.
    for (const char* name : {"P9", "P10"}) {
        Open(name);
        controller->Hide(name);
        runtime.StepSeconds(1.0);
    }
    // Opened in rising priority, because a lower one would have to wait behind the earliest.
    for (const char* name : {"P1", "P3", "P5", "P7"}) Open(name);
    Handle<BaseWindow> first, second;
    controller->GetWindowInstance("P1", first);
    controller->GetWindowInstance("P5", second);
    ASSERT_TRUE(first && second);
    // Runs while the cover is hiding the open windows one by one. It takes two entries out of the
    // open list and asks for two cached windows that need no load, so the list changes under that
    // walk; the controller must not rely on positions or counts taken before.
    second->OnHiddenAction += [this] {
        controller->Hide("P3");
        controller->Hide("P1");
        Request("P9");
        Request("P10");
    };
    Open("LevelUpWindow");
    // Closes whatever may lie over P5, with the cover last; P5 has to be visible again after that.
    for (const char* name : {"P10", "P9", "LevelUpWindow"}) {
        controller->Hide(name);
        runtime.StepSeconds(1.0);
    }
    Handle<BaseWindow> shown;
    EXPECT_TRUE(controller->GetWindowInstance("P5", shown) && shown && shown->Status() == ElementStatus::Shown);
    // P1 may be gone or merely hidden; either passes. What must not happen is that lifting the
    // cover brings back a window that was closed meanwhile.
    EXPECT_FALSE(controller->GetWindowInstance("P1", shown) && shown && shown->Status() == ElementStatus::Shown);
}

// The same handle after closing and a step proves the object was kept. The second request is then
// checked without stepping the runtime, which a template load would need.
TEST_F(Windows, ACachedWindowIsReusedAtOnceAndOthersAreMadeAgain) {
    Open("SettingsWindow");
    Handle<BaseWindow> first;
    controller->GetWindowInstance("SettingsWindow", first);
    controller->Hide("SettingsWindow");
    runtime.Step();
    Handle<BaseWindow> kept;
    ASSERT_TRUE(controller->GetWindowInstance("SettingsWindow", kept));
    EXPECT_EQ(kept, first);
    Request("SettingsWindow");
    EXPECT_EQ(opened.size(), 2u) << "the callback runs inside the call, without a load";
    EXPECT_EQ(first->Status(), ElementStatus::Shown);
}

// Three ways to name a window that isn't configured: by type, by name, and through a window's own
// Open after its ID was changed. Each logs an error and leaves the open windows alone.
TEST_F(Windows, UnknownWindowsAreLoggedAndNothingOpens) {
    controller->Show(WindowType::VoriruredWindow);
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "No window found with type: VoriruredWindow"));
    Request("Nowhere");
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "No window found with name: Nowhere"));
    Open("MessageBoxWindow");
    Handle<BaseWindow> window;
    controller->GetWindowInstance("MessageBoxWindow", window);
    window->ID = "Renamed";
    window->Open();
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "No window found with name: Renamed"));
    EXPECT_EQ(opened, std::vector<std::string>{"MessageBoxWindow"});
}

// Reports count showings, not requests: a repeat for an open window and an unknown name add
// nothing, while closing P10 and opening it again adds a second entry.
TEST_F(Windows, EveryWindowThatShowsIsReportedOnceByItsId) {
    analytics_test::AnalyticsRecorder recorder;
    auto reported = [&recorder] {
        std::vector<std::string> ids;
        for (const auto& sent : recorder.Named("open_window")) ids.push_back(sent.Get("window_id"));
        return ids;
    };
    Open("MessageBoxWindow");
    Open("MessageBoxWindow");  // already open: nothing shows
    Request("Nowhere");
    runtime.StepFrames(2);
    Open("P10");
    EXPECT_EQ(reported(), (std::vector<std::string>{"MessageBoxWindow", "P10"}));
    controller->Hide("P10");
    Open("P10");
    EXPECT_EQ(reported(), (std::vector<std::string>{"MessageBoxWindow", "P10", "P10"})) << "shown again after closing";
}

// Showing and hiding a window are the player's meta activity: each replaces its time, which
// restarts the quests' idle hint.
TEST_F(Windows, ShowingAndHidingAWindowMarkTheMetaActivity) {
    auto* data = contexts->playerData();
    // Removes the time before each step, so that finding it afterwards proves this step wrote it.
    // A value left from the step before would hide a missing write.
    auto cleared = [data] {
        if (data->hasLastMetaActivityTime()) data->RemoveLastMetaActivityTime();
    };
    cleared();
    Open("P10");
    EXPECT_TRUE(data->hasLastMetaActivityTime()) << "shown";
    cleared();
    controller->Hide("P10");
    EXPECT_TRUE(data->hasLastMetaActivityTime()) << "hidden";
    cleared();
    Request("Nowhere");
    runtime.StepFrames(2);
    EXPECT_FALSE(data->hasLastMetaActivityTime()) << "a window that never shows is no activity";
}

// The return value of TryToHideTopWindow tells whether it closed something. It closes the message
// box but refuses RewardWindow, which can still close itself through its own Close.
TEST_F(Windows, AWindowOpensAndClosesItselfByItsName) {
    Open("MessageBoxWindow");
    Handle<BaseWindow> window;
    controller->GetWindowInstance("MessageBoxWindow", window);
    EXPECT_TRUE(controller->TryToHideTopWindow());
    EXPECT_FALSE(controller->HasActiveWindows());
    Open("RewardWindow");  // not closable by the back key
    EXPECT_FALSE(controller->TryToHideTopWindow());
    controller->GetWindowInstance("RewardWindow", window);
    window->Close();
    EXPECT_FALSE(controller->HasActiveWindows());
}

// A window whose template cannot be made must not stay half-made: it could never open again and
// every button request would be dropped while it sat in the list of windows being made.
TEST_F(Windows, AFailedTemplateLoadIsForgottenAndTheSameWindowOpensLater) {
    struct Case {
        const char* label;
        bool registerWithoutWindow;  // else the key is not registered at all
        const char* error;
    };
    const std::vector<Case> cases = {
        {"missing template", false, "Could not load the template \"BrokenTemplate\" of window Broken"},
        {"template without a window", true, "has no BaseWindow on its root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the round before may have registered, so the "missing template" case really
        // finds nothing under the key.
        platform::Content::Remove(BrokenKey);
        if (c.registerWithoutWindow)
            platform::Content::RegisterTemplate(BrokenKey, [] { return platform::GameObject::Create("NoWindow"); });
        opened.clear();
        Open(BrokenName);
        EXPECT_TRUE(runtime.log().Contains(LogType::Error, c.error));
        EXPECT_TRUE(runtime.log().Contains(LogType::Error, "Window Broken could not be created"));
        EXPECT_TRUE(opened.empty());
        // The failed window must be gone from the open windows, from those being made and from the
        // lookup by name.
        EXPECT_FALSE(controller->HasActiveOrInProcessWindow());
        Handle<BaseWindow> none;
        EXPECT_FALSE(controller->GetWindowInstance(BrokenName, none));

        // A Button request is the sharper probe here: it is dropped while any window is being
        // made, so its success shows that the failed one has left that list.
        Request("MessageBoxWindow", WindowSource::Button);
        runtime.StepFrames(2);
        EXPECT_EQ(opened, std::vector<std::string>{"MessageBoxWindow"}) << "button requests go on";
        controller->HideAllWindows();
        runtime.Step();
    }
    EXPECT_EQ(platform::GameObject::Find("NoWindow"), nullptr) << "the made object is released";

    platform::Content::Remove(BrokenKey);
    // The same key now yields a proper window. The controller has failed on this name twice and
    // must try the load afresh.
    platform::Content::RegisterTemplate(BrokenKey, [] { return PlainWindow(BrokenName); });
    opened.clear();
    Open(BrokenName);
    EXPECT_EQ(opened, std::vector<std::string>{BrokenName});
}

// Broken is offered on an earlier tick than P5 because 1 is below 5. Its failed load must use up
// its own turn and not block the list, so P5 opens within the three seconds.
TEST_F(Windows, AFailedLoadFromTheWaitListLetsTheNextWindowOpen) {
    SetLoading(true);
    Request(BrokenName);  // priority 1, offered first
    Request("P5");
    SetLoading(false);
    runtime.StepSeconds(3.0);
    EXPECT_EQ(opened, std::vector<std::string>{"P5"});
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "Window Broken could not be created"));
}

// Pins the text exactly: open windows as name[status] with the latest first, waiting ones as
// name(priority). An empty group prints "none".
TEST_F(Windows, TheStateTextListsOpenWindowsTopFirstAndTheWaitList) {
    Open("P5");
    Open("P10");
    Request("P3");
    EXPECT_EQ(controller->StateText(),
              "open (top first): P10[Shown] P5[Shown]\nbeing made: none\nclosing: none\n"
              "waiting (lowest priority first): P3(3)\n");
}

// The main job's demo over the sample windows: two open, one queued behind them, both closed,
// and the queued one appears on the next one-second tick.
TEST_F(Windows, TheSampleDemoShowsTheQueuedWindowOnceTheOthersClose) {
    Open("RewardWindow");
    Open("NoInternet");
    Request("MessageBoxWindow");  // priority 0, below the earliest open window (10)
    EXPECT_EQ(controller->StateText(),
              "open (top first): NoInternet[Shown] RewardWindow[Shown]\nbeing made: none\nclosing: none\n"
              "waiting (lowest priority first): MessageBoxWindow(0)\n");
    controller->Hide("NoInternet");
    controller->Hide("RewardWindow");
    // 1.1 s is sure to pass a one-second tick wherever the last one fell; the two frames then let
    // the template load.
    runtime.StepSeconds(1.1);
    runtime.StepFrames(2);
    EXPECT_EQ(controller->StateText(),
              "open (top first): MessageBoxWindow[Shown]\nbeing made: none\nclosing: none\n"
              "waiting (lowest priority first): none\n");
}

// Every sample window builds, has a BaseWindow whose ID is its name, and is configured.
TEST_F(Windows, EverySampleWindowTemplateIsAWindowNamedAsConfigured) {
    // Checks names, templates and configuration against each other. Each name must have a template
    // and an entry, and the equal counts at the end catch a configured window that is missing from
    // the name list.
    const game::WindowsConfig config = samples::SampleWindowsConfig();
    for (std::string_view name : samples::SampleWindowNames()) {
        SCOPED_TRACE(std::string(name));
        Handle<platform::GameObject> root = platform::Content::GetTemplate(name);
        ASSERT_TRUE(root);
        Handle<BaseWindow> window = root->GetComponent<BaseWindow>();
        ASSERT_TRUE(window);
        // A mismatch here would break the window's own Open and Close, which find their entry by
        // ID.
        EXPECT_EQ(window->ID, name);
        const bool configured = std::any_of(config.windows.begin(), config.windows.end(), [&](const WindowProperties& p) {
            return p.name == name && p.assetReference.key == name;
        });
        EXPECT_TRUE(configured);
    }
    EXPECT_EQ(config.windows.size(), samples::SampleWindowNames().size());
}

}  // namespace

// A caller that waits for its window must hear of every request the manager lets go, and of no
// other: a dropped request it is never told of leaves it waiting for the rest of the run.
TEST_F(Windows, EveryDroppedRequestIsReportedToItsCallerAndNoOther) {
    using Ask = std::function<void(const std::string&)>;
    // Beside a served request "a", a second request "b" made by `act`.
    struct DropCase {
        const char* name;
        // Makes the second request and wires its drop report to the given function. The cases copy
        // that function into their callbacks, as a report may come after `act` has returned.
        std::function<void(Ask)> act;
        // The labels expected from drop reports; `shown` holds those expected from show callbacks.
        // "a" is served in each case, so a drop reported for "a" fails the comparison.
        std::vector<std::string> dropped;
        std::vector<std::string> shown;
    };
    const std::vector<DropCase> cases = {
        {"served at once", [](Ask) {}, {}, {"a"}},
        {"a button request while a window is made",
         [this](Ask ask) {
             // The show callback is empty, so "b" can be seen only through its drop report.
             controller->Show(WindowType::TaskWindow, WindowsController::ShowCallback(), WindowSource::Button,
                                [ask] { ask("b"); });
         },
         {"b"}, {"a"}},
        {"the same window again while it is made",
         [this](Ask ask) {
             // The first request for the message box is still loading. It goes on and serves "a",
             // and just the repeat is reported.
             controller->Show(WindowType::MessageBoxWindow, WindowsController::ShowCallback(),
                                WindowSource::Default, [ask] { ask("b"); });
         },
         {"b"}, {"a"}},
        {"an unknown window type",
         [this](Ask ask) {
             controller->Show(WindowType::Custom, WindowsController::ShowCallback(), WindowSource::Default,
                                [ask] { ask("b"); });
         },
         {"b"}, {"a"}},
        // Requests by name report as those by type do.
        {"a button request by name while a window is made",
         [this](Ask ask) {
             // This form of the callback receives the WindowDrop kind, which the case ignores; a
             // later test checks the kinds.
             controller->Show("P1", WindowsController::ShowCallback(), WindowSource::Button,
                              WindowsController::DroppedCallback([ask](game::WindowDrop) { ask("b"); }));
         },
         {"b"}, {"a"}},
        {"an unknown window name",
         [this](Ask ask) {
             controller->Show("NoSuchWindow", WindowsController::ShowCallback(), WindowSource::Default,
                              WindowsController::DroppedCallback([ask](game::WindowDrop) { ask("b"); }));
         },
         {"b"}, {"a"}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the windows of the case before, since a message box already open would not be
        // shown again for "a".
        controller->HideAllWindows();
        runtime.StepFrames(2);
        std::vector<std::string> dropped, shown;
        Ask ask = [&dropped](const std::string& label) { dropped.push_back(label); };
        controller->Show(
            WindowType::MessageBoxWindow, [&shown](BaseWindow*) { shown.push_back("a"); }, WindowSource::Default,
            [ask] { ask("a"); });
        // No frame has passed since "a" was asked for, so its window is still being made when the
        // second request arrives.
        c.act(ask);
        // Both requests must be settled by the end of these frames: their callbacks refer to
        // vectors that belong to this round.
        runtime.StepFrames(2);
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(Windows, WaitingRequestsThatAreClearedOrPushedOutAreReported) {
    std::vector<std::string> dropped, shown;
    // The label is copied into both callbacks while the vectors are held by reference, because the
    // callbacks can run long after this helper returns.
    auto request = [&](WindowType type, const std::string& label) {
        controller->Show(
            type, [&shown, label](BaseWindow*) { shown.push_back(label); }, WindowSource::Default,
            [&dropped, label] { dropped.push_back(label); });
    };
    SetLoading(true);
    request(WindowType::MessageBoxWindow, "box");
    request(WindowType::SettingsWindow, "settings");  // the same priority: refused
    EXPECT_EQ(dropped, std::vector<std::string>{"settings"});
    SetLoading(false);
    // Checked before any frame passes: the box is reported inside the call that pushes it out, not
    // on the next tick.
    request(WindowType::SettingsWindow, "settings again");  // can show: pushes the box out
    EXPECT_EQ(dropped, (std::vector<std::string>{"settings", "box"}));
    runtime.StepSeconds(3.0);
    EXPECT_EQ(shown, std::vector<std::string>{"settings again"});
    EXPECT_TRUE(runtime.log().Contains(LogType::Log, "Window request dropped: MessageBoxWindow"));

    // Loading keeps the find box in the wait list, so closing everything has to clear it from
    // there and report it.
    SetLoading(true);
    request(WindowType::FindBox, "find box");
    controller->HideAllWindows();
    EXPECT_EQ(dropped.back(), "find box");
    // A request made from a drop report is not cleared with the rest.
    SetLoading(false);
    dropped.clear();
    shown.clear();
    SetLoading(true);
    // Its drop report asks for the message box while the list is being cleared. Loading is still
    // active, so the new request joins the wait list at that moment and must survive the clearing.
    controller->Show(
        WindowType::FindBox, WindowsController::ShowCallback(), WindowSource::Default,
        [&] { request(WindowType::MessageBoxWindow, "asked again"); });
    controller->HideAllWindows();
    SetLoading(false);
    // Time for a tick to offer the surviving request. `dropped` stays empty because the find box's
    // own report records nothing and the new request was served.
    runtime.StepSeconds(2.0);
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(shown, std::vector<std::string>{"asked again"});
}

// The caller learns whether asking again may show the window, and still hears of its request
// when the manager itself is destroyed while the window is being made.
TEST_F(Windows, ADropSaysWhetherAskingAgainMayHelpAndADestroyedManagerStillReports) {
    using game::WindowDrop;
    // One entry for each drop, in order, so the test checks the number of reports as well as their
    // kinds.
    std::vector<WindowDrop> kinds;
    std::vector<std::string> shown;
    const auto request = [&](WindowType type) {
        controller->Show(
            type, [&shown](BaseWindow* w) { shown.push_back(w ? w->ID : "null"); }, WindowSource::Default,
            WindowsController::DroppedCallback([&kinds](WindowDrop kind) { kinds.push_back(kind); }));
    };
    // A type with no configured window can't be shown however often it is asked for, hence
    // Permanent.
    request(WindowType::Custom);  // not configured
    EXPECT_EQ(kinds, std::vector<WindowDrop>{WindowDrop::Permanent});

    kinds.clear();
    request(WindowType::MessageBoxWindow);
    request(WindowType::MessageBoxWindow);  // the same window while it is made
    // One report for two requests: the repeat is let go, while the first is still being made.
    // Asking again later could work, hence Transient.
    EXPECT_EQ(kinds, std::vector<WindowDrop>{WindowDrop::Transient});
    // Destroyed before any frame passes, so the first request is still open at that moment and its
    // caller is owed an answer.
    platform::Object::Destroy(controller->gameObject());
    runtime.StepFrames(3);
    EXPECT_EQ(kinds, (std::vector<WindowDrop>{WindowDrop::Transient, WindowDrop::Transient}))
        << "the window being made when the manager went";
    // The frames after the destruction leave time for the load to finish; even so, no show
    // callback may run once the drop was reported.
    EXPECT_TRUE(shown.empty());
}
