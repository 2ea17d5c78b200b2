// The back key on the real window manager with the sample windows: its decision table (meta
// tutorial, closable top window, quit question, and the states that ignore the key), the quit
// question's answers, a question that shows after its system is gone, and the board's confirm
// in the editor.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleQuitTexts.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/InputContext.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/shared/TutorialComponent.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/Loading.h"
#include "testkit/WindowScene.h"
#include "ui/back/BackButtonSystem.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/loading/Loading.h"
#include "ui/tutorial/TutorialMetaConfig.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/WindowsController.h"
#include "world_loops/BackButtonForMergeSystem.h"

namespace {

namespace samples = game::samples;
using game::WindowType;
using platform::Handle;
using platform::LogType;

// SetUp registers a step under each of these ids and gives ignoreBackButton to LockedStep alone,
// so a new step id needs adding to the loop there too.
constexpr const char* SkippableStep = "OpenShop";
constexpr const char* LockedStep = "BuildHouse";

// It reports itself active at all times, so being in TutorialsList is what makes a tutorial run in
// a case, and clearing the list ends it.
struct ActiveTutorial final : game::ITutorial {
    bool IsActive() override { return true; }
};

using testkit::RecordingLoading;

// Runs a system in the update phase, as a loop does, so the key's release is seen in its frame.
struct Ticker final : platform::Behaviour {
    void Update() override {
        // Between presses the pointer is null, so frames stepped to let windows open or close run
        // no system.
        if (system) system->Execute();
    }
    // Not owned. It points at a system on a test's stack, so it must be set back to null before
    // that system goes out of scope.
    platform::ecs::IExecuteSystem* system = nullptr;
};

// A failed ASSERT returns from this helper alone; the calling test is marked as failed but goes on
// with its next line.
void Press(const Handle<platform::GameObject>& object) {
    ASSERT_TRUE(object);
    Handle<platform::Button> button = object->GetComponent<platform::Button>();
    ASSERT_TRUE(button);
    button->Press();
}

class BackKey : public ::testing::Test {
protected:
    // The runtime takes its configuration on construction, before SetUp runs, so the sample
    // windows go in through the onStart hook. Config is static because no other member exists yet
    // at that point.
    BackKey() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { samples::RegisterSampleWindows(); };
        return config;
    }

    // The contexts are filled before the window controller is created, and the tutorial steps
    // last. The defaults describe a game in which the key works: resources present, no tutorial
    // listed, nothing paused. A table case then changes just what it tests.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        game::Contexts::set_IsAddressablesInitialized(true);
        // Stands in for the loading screen and records the calls made to it, so a quit shows up as
        // an entry in calls and an empty list means that nothing was loaded.
        loading = platform::MakeRef<RecordingLoading>();
        contexts->shared()->SetLoading(loading);
        contexts->shared()->ReplaceTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
        contexts->assets()->ReplaceResourceRoot({});
        samples::AddSampleQuitTerms(game::LocalizationHelper::DefaultTermTable());
        samples::BuildSampleHud(contexts);
        controller = game::WindowsController::Create(samples::SampleWindowsConfig());

        auto root = platform::GameObject::Create("Configuration")->AddComponent<game::ConfigurableRoot>();
        root->TutorialMetaConfig = platform::MakeRef<game::TutorialMetaConfig>();
        for (const char* id : {SkippableStep, LockedStep}) {
            auto step = platform::MakeRef<game::TutorialStep>();
            step->id = id;
            // The conversion to std::string makes this a comparison of text; two const char
            // pointers would be compared by address.
            step->ignoreBackButton = std::string(id) == LockedStep;
            root->TutorialMetaConfig->tutorialSteps.push_back(step);
        }
        ticker = platform::GameObject::Create("Ticker")->AddComponent<Ticker>();
    }
    void TearDown() override {
        // The systems are locals of the test body and are gone by now, so the ticker must not hold
        // on to one.
        ticker->system = nullptr;
        // The editor flag and the addressables flag are static, so they outlive the fixture and
        // would carry over into the next test if left set.
        platform::Application::set_isEditor(false);
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // Show is followed by three frames before the check, so this suits windows that open at once.
    // One that waits in the queue would fail here, which is why the quit question is checked
    // separately.
    void Open(WindowType type) {
        controller->Show(type, std::function<void(game::IWindow*)>(), game::WindowSource::Default);
        runtime.StepFrames(3);
        ASSERT_TRUE(controller->IsWindowActive(type)) << "window type " << static_cast<int>(type) << " did not open";
    }
    // The tap is scripted first and then seen by the system during the three frames. The ticker is
    // cleared before the extra second, so that time serves the windows alone. The system must
    // outlive the call but is not kept after it.
    void PressBack(platform::ecs::IExecuteSystem& system) {
        ticker->system = &system;
        platform::InputScript::TapKey(platform::KeyCode::Escape);
        runtime.StepFrames(3);
        ticker->system = nullptr;
        runtime.StepSeconds(1);
    }
    // Callers test the handle and also ask IsWindowActive, since they need both an instance to
    // read and a window that is open.
    Handle<game::MessageBoxWindow> Box() {
        return testkit::WindowInstance<game::MessageBoxWindow>(*controller, WindowType::MessageBoxWindow);
    }
    // Counts the requests that carry the back key's own id; a skip request with another id is left
    // out. Requests stay until destroyed, so a test with several presses has to remove them in
    // between.
    int SkipRequests() {
        int count = 0;
        for (game::MetaDataEntity* e : contexts->metaData()->GetGroup(game::MetaDataMatcher::TutorialSkip())->GetEntities())
            if (e->tutorialSkip()->id == game::BackButtonSystem::TutorialSkipKey) ++count;
        return count;
    }

    // Declared first, so it is built before the handles and references below and destroyed after
    // them. Keep it at the top.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<RecordingLoading> loading;
    Handle<game::WindowsController> controller;
    Handle<Ticker> ticker;
    // TutorialsList gets the address of this member, not a copy, so the list has to be cleared
    // while the fixture is still alive.
    ActiveTutorial tutorial;
};

// The answer to a released back key, in the order the system asks: states that ignore the key,
// the meta tutorial, a window the key may close, and the quit question otherwise.
TEST_F(BackKey, TheKeySkipsTheTutorialStepClosesTheTopWindowOrAsksToQuit) {
    enum class Tutorial { None, Skippable, Locked, MissingStep };
    enum class Window { None, Closable, NotClosable };
    struct Case {
        const char* name;
        Tutorial tutorial;
        Window window;
        bool paused, sceneChange, noResources, keyReleased;
        // The expected results: the number of skip requests, whether the opened window is still
        // there, and whether the quit question shows. For a case without a window, windowStays is
        // not checked.
        int skips;
        bool windowStays, asked;
    };
    // Where two conditions meet, the row shows which one wins. With a skippable step and a
    // closable window, the key gives one skip request and the window stays. With a locked or
    // missing step the key is used up: no skip, no closing and no question.
    const Case cases[] = {
        {"no window: the quit question", Tutorial::None, Window::None, false, false, false, true, 0, false, true},
        {"a closable window is closed", Tutorial::None, Window::Closable, false, false, false, true, 0, false, false},
        {"a window refusing the key: the question over it", Tutorial::None, Window::NotClosable, false, false, false,
         true, 0, true, true},
        {"a tutorial step is skipped, windows stay", Tutorial::Skippable, Window::Closable, false, false, false, true, 1,
         true, false},
        {"a step that ignores the key", Tutorial::Locked, Window::None, false, false, false, true, 0, false, false},
        {"a step missing from the configuration", Tutorial::MissingStep, Window::Closable, false, false, false, true, 0,
         true, false},
        {"paused", Tutorial::None, Window::Closable, true, false, false, true, 0, true, false},
        {"a scene change under way", Tutorial::None, Window::Closable, false, true, false, true, 0, true, false},
        {"resources not loaded yet", Tutorial::None, Window::None, false, false, true, true, 0, false, false},
        {"the key not released", Tutorial::None, Window::Closable, false, false, false, false, 0, true, false},
    };
    const std::vector<std::string> question = {"Leaving already?", "Do you want to quit the game?", "Yes", "No"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The licence window is the one that refuses the key and the warning window the one that
        // accepts it. With Window::None the value is set but goes unused.
        const WindowType windowType =
            c.window == Window::NotClosable ? WindowType::LicenseAgreementWindow : WindowType::WarningWindow;
        if (c.window != Window::None) Open(windowType);
        if (c.tutorial != Tutorial::None) {
            // Both parts are needed for a running tutorial: an active entry in the list, and the
            // current step's id, which is looked up in the configuration built by SetUp.
            contexts->shared()->tutorial()->TutorialsList->Add(&tutorial);
            contexts->metaData()->ReplaceCurrentTutorialStep(c.tutorial == Tutorial::Skippable ? SkippableStep
                                                             : c.tutorial == Tutorial::Locked  ? LockedStep
                                                                                               : "NoSuchStep");
        }
        // These states are set after the window has opened, so they bear on the key and not on the
        // opening.
        contexts->input()->set_isPause(c.paused);
        contexts->shared()->loadingEntity()->set_isActive(c.sceneChange);
        if (c.noResources) contexts->assets()->RemoveResourceRoot();
        // Drops what opening the window may have logged, so the warning check below sees this
        // press alone.
        runtime.log().Clear();

        // A new system for each case, so nothing it remembers passes to the next one. The steps
        // below are those of PressBack, except that the tap can be left out for the case without a
        // release.
        game::BackButtonSystem system(contexts);
        ticker->system = &system;
        if (c.keyReleased) platform::InputScript::TapKey(platform::KeyCode::Escape);
        runtime.StepFrames(3);
        ticker->system = nullptr;
        runtime.StepSeconds(1);

        EXPECT_EQ(SkipRequests(), c.skips);
        if (c.window != Window::None) {
            EXPECT_EQ(controller->IsWindowActive(windowType), c.windowStays);
        }
        EXPECT_EQ(controller->IsWindowActive(WindowType::MessageBoxWindow), c.asked);
        if (c.asked) {
            Handle<game::MessageBoxWindow> box = Box();
            ASSERT_TRUE(box);
            EXPECT_EQ((std::vector<std::string>{box->TitleText->text(), box->BodyText->text(), box->BtnText2->text(),
                                                box->BtnCancelText->text()}),
                      question);
            EXPECT_TRUE(box->ButtonCancel->activeSelf()) << "a two-button question";
        }
        // Checked in both directions: the warning naming the unknown step must appear in the
        // missing-step case and must be absent from the others.
        EXPECT_EQ(c.tutorial == Tutorial::MissingStep, runtime.log().Contains(LogType::Warning, "NoSuchStep"));
        // Asking the question does not quit by itself; a load would need the "yes" answer, which
        // this test does not give.
        EXPECT_TRUE(loading->calls.empty());

        // The cases share one fixture, so each state is put back by hand. A skip request left from
        // the tutorial case, for example, would make the next case count 1 instead of 0.
        contexts->input()->set_isPause(false);
        contexts->shared()->loadingEntity()->set_isActive(false);
        contexts->assets()->ReplaceResourceRoot({});
        contexts->shared()->tutorial()->TutorialsList->Clear();
        for (game::MetaDataEntity* e : contexts->metaData()->GetGroup(game::MetaDataMatcher::TutorialSkip())->GetEntities())
            e->Destroy();
        controller->HideAllWindows();
        // Gives the closing windows time to finish before the next case opens its own.
        runtime.StepSeconds(1);
    }
}

// "No" closes only the question; "yes" quits through the dark loading view, except in the
// editor, where the box closes and the game goes on.
TEST_F(BackKey, TheQuitAnswersCloseTheQuestionAndQuitOnlyOutsideTheEditor) {
    struct Case {
        const char* name;
        bool yes, editor, quits;
    };
    const Case cases[] = {
        {"no", false, false, false},
        {"yes in the editor", true, true, false},
        {"yes", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application::set_isEditor(c.editor);
        loading->calls.clear();
        // This window refuses the key, so the press leads to the question, and the window below
        // can then show that an answer closes nothing but the box.
        Open(WindowType::LicenseAgreementWindow);
        game::BackButtonSystem system(contexts);
        PressBack(system);
        Handle<game::MessageBoxWindow> box = Box();
        ASSERT_TRUE(box && controller->IsWindowActive(WindowType::MessageBoxWindow));

        Press(c.yes ? box->ButtonOkTwo : box->ButtonCancel);
        runtime.StepSeconds(1);

        EXPECT_FALSE(controller->IsWindowActive(WindowType::MessageBoxWindow));
        EXPECT_TRUE(controller->IsWindowActive(WindowType::LicenseAgreementWindow)) << "only the box closes";
        // An ASSERT, because calls[0] is read next and indexing an empty vector is undefined.
        ASSERT_EQ(loading->calls.size(), c.quits ? 1u : 0u);
        if (c.quits) {
            EXPECT_EQ(loading->calls[0].scene, "DisposeScene");
            EXPECT_EQ(loading->calls[0].type, game::LoadingScreenType::Dark);
            EXPECT_FALSE(loading->calls[0].unloadFirst);
        }
        controller->HideAllWindows();
        runtime.StepSeconds(1);
    }
}

// A question waiting behind a window of higher priority may show after the loop that asked it
// is gone; confirming it then does nothing instead of reaching the removed system.
TEST_F(BackKey, AQuestionShownAfterItsSystemIsGoneConfirmsNothing) {
    // The reward window has to be open before the key is pressed, so that the question is queued
    // instead of shown.
    Open(WindowType::RewardWindow);
    {
        // The inner block ends the system's life while its question is still waiting; the box that
        // appears later holds a callback whose system no longer exists.
        game::BackButtonSystem system(contexts);
        PressBack(system);
        EXPECT_FALSE(controller->IsWindowActive(WindowType::MessageBoxWindow)) << "it waits behind the reward";
    }
    controller->Hide(WindowType::RewardWindow);
    runtime.StepSeconds(2);
    Handle<game::MessageBoxWindow> box = Box();
    ASSERT_TRUE(box && controller->IsWindowActive(WindowType::MessageBoxWindow));
    EXPECT_EQ(box->TitleText->text(), "Leaving already?");

    Press(box->ButtonOkTwo);
    runtime.StepSeconds(1);
    EXPECT_TRUE(loading->calls.empty());
    // The warning proves that the press reached the callback. Without this check, an empty call
    // list could also mean that the button did nothing.
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "after the back key's system was removed"));
}

// On the board, a confirmed question in the editor leaves nothing: no exit, no unload.
TEST_F(BackKey, TheBoardsConfirmInTheEditorKeepsTheBoard) {
    platform::Application::set_isEditor(true);
    // The list of unloaded scenes is static and may already hold entries from earlier tests, so
    // the count is compared with its earlier value and not with zero.
    const size_t before = game::Loading::UnloadedScenes().size();
    game::BackButtonForMergeSystem system(contexts);
    // Calls the confirm action directly, with no key press or message box, so the window manager
    // plays no part in the result.
    system.OnCloseWindowAction();
    EXPECT_EQ(game::Loading::UnloadedScenes().size(), before);
    EXPECT_TRUE(loading->calls.empty());
}

}  // namespace
