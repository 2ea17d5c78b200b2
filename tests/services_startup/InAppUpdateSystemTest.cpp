// The store's in-app update against the headless update service: the numbered log lines for
// each scripted answer, the prompt that waits behind an open window and for the content, and
// the install asked for once however the prompt is closed.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "content/world/SampleTaskExtras.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"
#include "services_startup/InAppUpdateSystem.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/tasks/UpdateConfirmWindow.h"

namespace {

namespace samples = game::samples;
using game::WindowType;
using platform::services::AppUpdateErrorCode;
using platform::services::FakeStoreUpdate;
using platform::services::UpdateAvailability;

// Fixture for the tests below: it brings up a runtime, a scene and a window controller, scripts
// the store's answer through a fake, and lets tests read back the numbered log lines and the calls
// the fake recorded. Time moves only when a test steps the runtime, so what a check sets going is
// seen after a StepSeconds.
class Update : public ::testing::Test {
public:
    Update() : t(Config()) {}

    // Static because the constructor calls it before any member exists. The start hook registers
    // the scene under the name SetUp later loads, with an empty builder, since the tests need no
    // scene content.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            platform::SceneManager::RegisterScene("Mansion", [] {});
            samples::RegisterSampleWindows();
            samples::RegisterSampleTaskExtras();
        };
        return config;
    }

    // The sample windows' config is extended with the task extras before the controller is created
    // from it, and the controller exists before the scene loads. The content flag starts true, so
    // a test that wants the prompt held back must clear it itself.
    void SetUp() override {
        samples::AddSampleTaskExtraTerms(game::LocalizationHelper::DefaultTermTable());
        contexts->playerData()->Init();
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(nullptr);
        samples::BuildSampleHud(contexts);
        game::WindowsConfig config = samples::SampleWindowsConfig();
        samples::AddSampleTaskExtraWindows(config);
        windows = game::WindowsController::Create(config);
        platform::SceneManager::LoadScene("Mansion");
        t.Step();
    }
    // The flag is static state on Contexts and would outlive the fixture, so it is put back for
    // the next test.
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // Checks once; the system is let go at once, as the start scene's list lets it go.
    void Check(UpdateAvailability availability, int32_t priority,
               AppUpdateErrorCode error = AppUpdateErrorCode::NoError) {
        // The answer must be in place before Initialize, which starts the request.
        store.info = {availability, priority, error};
        // The only reference here is a temporary that dies at the end of this statement, so
        // whatever the update still has to do must be kept going by something other than the test.
        platform::MakeRef<game::InAppUpdateSystem>()->Initialize();
    }

    // The update's numbered lines, in order.
    std::vector<std::string> Lines() {
        // Keeps a line when its first non-space character is a digit at index 0 or 1. "10
        // ErrorApiNotAvailable" passes at index 0 and " 7 UPDATE FLEXIBLE COMPLETE" at index 1; a
        // line indented by two spaces is dropped, as is an empty one. The cast keeps isdigit
        // defined for bytes above 127.
        std::vector<std::string> lines;
        for (const std::string& text : t.log().Texts(platform::LogType::Log)) {
            const size_t digit = text.find_first_not_of(' ');
            if (digit != std::string::npos && digit < 2 &&
                std::isdigit(static_cast<unsigned char>(text[digit])))
                lines.push_back(text);
        }
        return lines;
    }

    bool PromptOpen() { return windows->IsWindowActive(WindowType::UpdateConfirmWindow); }

    // Declared first, so the runtime is built before the contexts and the fake are fetched and is
    // destroyed after them.
    platform::harness::TestRuntime t;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    FakeStoreUpdate& store = platform::services::InstallFake<FakeStoreUpdate>();
    platform::Handle<game::WindowsController> windows;
};

// Shared opening of the cases where the status is UpdateAvailable; the priority line follows it.
const std::vector<std::string> kFound = {"1 UPDATE INIT SUCCESSFUL", "2 UPDATE GOT RESULT",
                                         "3 UPDATE STATUS UpdateAvailable"};

// Takes the first list by value, so appending leaves kFound unchanged for the next case.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Update, EachAnswerOfTheStoreLogsItsNumberedSteps) {
    struct Case {
        const char* name;
        UpdateAvailability availability;
        int32_t priority;
        AppUpdateErrorCode error;
        std::vector<std::string> lines;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"the request failed",
         UpdateAvailability::Unknown,
         0,
         AppUpdateErrorCode::ErrorApiNotAvailable,
         {"9 UPDATE INIT FAILED COZ ErrorApiNotAvailable", "10 ErrorApiNotAvailable"},
         {"Info"}},
        {"no update",
         UpdateAvailability::UpdateNotAvailable,
         1,
         AppUpdateErrorCode::NoError,
         {"1 UPDATE INIT SUCCESSFUL", "2 UPDATE GOT RESULT", "3 UPDATE STATUS UpdateNotAvailable"},
         {"Info"}},
        {"an unknown priority",
         UpdateAvailability::UpdateAvailable,
         3,
         AppUpdateErrorCode::NoError,
         Join(kFound, {"4 UPDATE PRIORITY 3"}),
         {"Info"}},
        {"immediate",
         UpdateAvailability::UpdateAvailable,
         1,
         AppUpdateErrorCode::NoError,
         Join(kFound, {"4 UPDATE PRIORITY 1", "5 UPDATE IMMEDIATE START"}),
         {"Info", "Start(Immediate)"}},
        {"flexible",
         UpdateAvailability::UpdateAvailable,
         0,
         AppUpdateErrorCode::NoError,
         Join(kFound, {"4 UPDATE PRIORITY 0", "5 UPDATE FLEXIBLE START",
                       "6 UPDATE FLEXIBLE COMPLETE AND WAITING", "6 UPDATE WINDOW CALL"}),
         {"Info", "Start(Flexible)"}},
        // The service refuses this start; the prompt still comes, as the store may finish it.
        {"flexible, already in progress",
         UpdateAvailability::DeveloperTriggeredUpdateInProgress,
         0,
         AppUpdateErrorCode::NoError,
         {"1 UPDATE INIT SUCCESSFUL", "2 UPDATE GOT RESULT",
          "3 UPDATE STATUS DeveloperTriggeredUpdateInProgress", "4 UPDATE PRIORITY 0",
          "5 UPDATE FLEXIBLE START", "6 UPDATE FLEXIBLE COMPLETE AND WAITING", "6 UPDATE WINDOW CALL"},
         {"Info", "Start(Flexible)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's prompt closes first, which asks for its install.
        windows->HideAllWindows();
        // Closing the prompt logs and calls the store too, so time passes before both records are
        // cleared; otherwise the previous case's install would show up in this one.
        t.StepSeconds(2);
        t.log().Clear();
        store.calls.clear();
        Check(c.availability, c.priority, c.error);
        t.StepSeconds(10);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(store.calls, c.calls);
    }
}

TEST_F(Update, ThePromptWaitsBehindAnOpenWindowAndForTheContentThenLeavesTheQueue) {
    windows->Show(WindowType::WarningWindow);
    t.StepFrames(5);
    ASSERT_TRUE(windows->IsWindowActive(WindowType::WarningWindow)) << windows->StateText();
    // Two things now hold the prompt back, the open window and the unready content. They are
    // removed one at a time to show that each is enough alone.
    game::Contexts::set_IsAddressablesInitialized(false);
    Check(UpdateAvailability::UpdateAvailable, 0);
    t.StepSeconds(10);
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(game::InAppUpdateSystem::UpdateConfirmAction));
    windows->Hide(WindowType::WarningWindow);
    t.StepSeconds(10);
    EXPECT_FALSE(PromptOpen()) << "the content is not ready";
    game::Contexts::set_IsAddressablesInitialized(true);
    t.StepSeconds(10);
    EXPECT_TRUE(PromptOpen());
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(game::InAppUpdateSystem::UpdateConfirmAction));
    // The wait spanned several steps of ten seconds, yet the call is logged once.
    EXPECT_EQ(t.log().CountContaining(platform::LogType::Log, "6 UPDATE WINDOW CALL"), 1);
}

TEST_F(Update, WithNoWindowManagerThePromptWaitsForOneInsteadOfBeingLost) {
    // Only the link from the game UI is cut. The fixture's own handle still reaches the
    // controller, which is why PromptOpen works meanwhile and the same controller can be put back
    // below.
    contexts->gameUI()->RemoveWindowsController();
    Check(UpdateAvailability::UpdateAvailable, 0);
    t.StepSeconds(10);
    // Exactly one error over ten seconds: waiting must not log again on each retry.
    EXPECT_EQ(t.log().Count(platform::LogType::Error), 1) << t.log().Dump();
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(game::InAppUpdateSystem::UpdateConfirmAction));
    EXPECT_FALSE(PromptOpen());

    contexts->gameUI()->ReplaceWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
    t.StepSeconds(10);
    EXPECT_TRUE(PromptOpen());
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(game::InAppUpdateSystem::UpdateConfirmAction));
    windows->HideAllWindows();
    t.StepSeconds(5);
    EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "Complete"), 1);
}

TEST_F(Update, ClosingThePromptInAnyWayAsksOnceForTheInstall) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and reach the fixture through
        // the argument.
        void (*close)(Update&);
        AppUpdateErrorCode installResult;
        std::vector<std::string> tail;
    };
    const std::vector<Case> cases = {
        {"its button",
         [](Update& u) {
             // A failed ASSERT here returns from the lambda only; the loop goes on and its later
             // checks run.
             platform::Handle<game::BaseWindow> window;
             ASSERT_TRUE(u.windows->GetWindowInstance(WindowType::UpdateConfirmWindow, window));
             auto* prompt = dynamic_cast<game::UpdateConfirmWindow*>(window.Get());
             ASSERT_TRUE(prompt && prompt->confirmButton);
             prompt->confirmButton->onClick.Invoke();
         },
         AppUpdateErrorCode::NoError,
         {" 7 UPDATE FLEXIBLE COMPLETE"}},
        {"every window hidden",
         [](Update& u) { u.windows->HideAllWindows(); },
         AppUpdateErrorCode::ErrorUpdateFailed,
         {" 7 UPDATE FLEXIBLE COMPLETE", " 8 UPDATE FLEXIBLE FAILED"}},
        {"hidden by type",
         [](Update& u) { u.windows->Hide(WindowType::UpdateConfirmWindow); },
         AppUpdateErrorCode::NoError,
         {" 7 UPDATE FLEXIBLE COMPLETE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.log().Clear();
        store.calls.clear();
        // Set before the prompt closes, since closing is what asks for the install.
        store.completeResult = c.installResult;
        // Watches the system without owning it. The block below drops the test's only strong
        // reference, so expiry later shows that nobody else kept one.
        std::weak_ptr<game::InAppUpdateSystem> system;
        {
            store.info = {UpdateAvailability::UpdateAvailable, 0, AppUpdateErrorCode::NoError};
            auto made = platform::MakeRef<game::InAppUpdateSystem>();
            system = made;
            made->Initialize();
        }
        t.StepSeconds(10);
        ASSERT_TRUE(PromptOpen());
        c.close(*this);
        t.StepSeconds(5);
        EXPECT_FALSE(PromptOpen());
        EXPECT_TRUE(system.expired()) << "the closed prompt, kept for reuse, lets the system go";
        std::vector<std::string> lines = Lines();
        // Leaves just the last lines, as many as the case expects. A flexible run logs seven lines
        // up to the window call; with a failed install there are nine, the tail is two, and the
        // first seven go. The min covers a run with fewer lines than the tail: nothing is erased
        // and the comparison fails normally, instead of stepping before begin.
        lines.erase(lines.begin(),
                    lines.end() - std::min<ptrdiff_t>(lines.end() - lines.begin(), c.tail.size()));
        EXPECT_EQ(lines, c.tail);
        EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "Complete"), 1);
        // The error's name is in neither tail line, so it is looked for in the whole log.
        if (c.installResult != AppUpdateErrorCode::NoError) {
            EXPECT_TRUE(t.log().Contains(platform::LogType::Log, "ErrorUpdateFailed"));
        }
    }
}

}  // namespace
