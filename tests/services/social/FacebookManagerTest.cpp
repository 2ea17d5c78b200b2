// The social-login manager against the headless social SDK and the loopback server: the start-up
// states, a login kept on the device, the interactive login after a failed stored status, a
// cancelled and a failed login, the log-out that logs in to the server again with the device,
// the profile's answers with the start screen and the settings window, the save marker, and
// answers that arrive after the manager is gone. No access token ever reaches the log.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ui/SampleHud.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/generated/GameUIContext.h"
#include "core/generated/PluginsContext.h"
#include "core/generated/SharedContext.h"
#include "platform/content/Content.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Files.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/services/SocialLogin.h"
#include "platform/ui/Widgets.h"
#include "protocol/auth.pb.h"
#include "services/social/FacebookManager.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "tests/services/login/LoginTestSupport.h"
#include "ui/buttons/ConnectToFacebookButton.h"
#include "ui/loading/StartScreen.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"

namespace {

using namespace game::login_test;
using platform::LogType;
using platform::services::FakeSocialLogin;
using platform::services::SocialAccessToken;
using platform::services::SocialGraphResult;
using platform::services::SocialLoginResult;

// Tests compare calls to this path with a count taken just before the action, so that link calls
// made earlier in the same test do not disturb the result.
constexpr const char* kConnect = "/Auth/Connect";

// A settings window that counts its refreshes.
struct CountingWindow : game::BaseWindow {
    // The base refresh is deliberately not called, so the template needs nothing but the root
    // object with this component.
    void UpdateData() override { ++updates; }
    int updates = 0;
};

// The fixture keeps a plain pointer to the SDK fake installed last. A test that installs another
// one must reassign `sdk` before scripting it, or the script goes to a fake that the manager does
// not use.
class Social : public ::testing::Test, public Fixture {
protected:
    // The fake goes in before any manager exists, because building a manager already starts the
    // SDK. The link handler answers success, so the failures in these tests come from the SDK's
    // answers.
    void SetUp() override {
        sdk = &platform::services::InstallFake<FakeSocialLogin>();
        analytics = std::make_unique<analytics_test::AnalyticsRecorder>();
        server.Handle<ConnectRequest, ConnectResponse>(
            kConnect, [](const ConnectRequest&, ConnectResponse& answer) { answer.set_result(CONNECT_SUCCESS); });
    }

    // Starts the user load without awaiting it and steps until the server user is authorised. A
    // failed ASSERT_TRUE returns from this helper only, with the test already marked as failed.
    void LogInToServer() {
        StartNetwork();
        Auth().StartLoadUser().Forget();
        ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
    }

    // The manager in the plugins context, its SDK initialised.
    game::FacebookManager& Make() {
        // Assigning here drops the fixture's reference to an earlier manager, and the next line
        // puts the new one in its place in the plugins context.
        manager = platform::MakeRef<game::FacebookManager>(contexts);
        contexts->plugins()->ReplaceFacebook(manager);
        // The SDK answers its initialisation on a later frame, so these steps bring the manager to
        // its started state before the caller scripts answers or logs in.
        t.StepFrames(2);
        return *manager;
    }

    // The social token of the last account link the server received; empty when none came.
    std::string LinkedToken() const {
        ConnectRequest request;
        // The token is read from the bytes that were sent, not from the client's state. Protobuf
        // strings default to empty, which is why a request without a token reads as an empty one.
        request.ParseFromString(server.LastRequest(kConnect));
        return request.login_data().credentionals().facebook_token();
    }
    // Decodes the last login request, so a test can tell that the server login was made with the
    // device's identifier.
    std::string LastLoginDevice() const {
        LoginRequest request;
        request.ParseFromString(server.LastRequest(kLogin));
        return request.credentionals().device_id();
    }

    // No entry of any kind quotes the text.
    bool LogQuotes(const std::string& text) {
        // Searches entries of each type for the text as a substring, so a token buried inside a
        // longer message is found too. The result is true on a find, so tests expect false.
        for (const platform::LogEntry& entry : t.log().Entries())
            if (entry.text.find(text) != std::string::npos) return true;
        return false;
    }

    // The "facebook_connect" events sent so far, by their action.
    std::vector<std::string> ConnectActions() const {
        std::vector<std::string> actions;
        for (const auto& sent : analytics->Named("facebook_connect")) {
            // Each event must carry the action and nothing else. An added field, such as a user
            // id, fails in whichever test reads the actions.
            EXPECT_EQ(sent.Keys(), std::vector<std::string>{"action"});
            actions.push_back(sent.Get("action"));
        }
        return actions;
    }

    // This shared flag is separate from the manager's own state, and the two can differ: with an
    // SDK started before the manager, the user id is known while the flag stays false.
    bool LoggedInFlag() const { return contexts->shared()->isFacebookLoggedIn(); }

    FakeSocialLogin* sdk = nullptr;
    // Make() also hands the manager to the plugins context. A test that needs reset() to drop the
    // last reference has to build the manager directly instead.
    platform::Ref<game::FacebookManager> manager;
    std::unique_ptr<analytics_test::AnalyticsRecorder> analytics;
};

TEST_F(Social, StartUpInitialisesTheSdkOnceAndFetchesTheProfileOfAKeptLogin) {
    struct Case {
        const char* label;
        // An SDK that is already running is not initialised again, so the last case expects 0
        // initialisation calls but still 1 activation.
        bool initialisedBefore;
        bool initSucceeds;
        bool keptLogin;
        int initCalls;
        // Activation follows a successful start or one that was already done; after a failed start
        // it stays at 0.
        int activations;
        std::vector<std::string> graph;
        // Becomes true only when the manager's own initialisation finds the kept login. The last
        // case has a kept login too, yet expects false.
        bool flag;
        const char* logged;  // a message entry
    };
    const std::vector<Case> cases = {
        {"a fresh SDK, nobody logged in", false, true, false, 1, 1, {}, false, "FB inited: False"},
        {"a fresh SDK with a kept login", false, true, true, 1, 1, {"/kept-user"}, true, "FB logged in"},
        {"an SDK that fails to start", false, false, false, 1, 0, {}, false, nullptr},
        {"an SDK started before, logged in", true, true, true, 0, 1, {"/kept-user"}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        t.log().Clear();
        // The contexts outlive the loop pass. Without this reset the true left by the second case
        // would still stand in the third, which expects false.
        contexts->shared()->set_isFacebookLoggedIn(false);
        sdk = &platform::services::InstallFake<FakeSocialLogin>();
        // The start state, the scripted answer and the account must be in place before the manager
        // is built, since its construction reads them or sets off the request for them.
        sdk->set_Initialized(c.initialisedBefore);
        sdk->ScriptInit(c.initSucceeds);
        if (c.keptLogin) sdk->set_Account(SocialAccessToken{"kept-secret", "kept-user"});

        manager = platform::MakeRef<game::FacebookManager>(contexts);
        EXPECT_TRUE(t.log().Contains(LogType::Log, "FBCommunicator Init"));
        EXPECT_EQ(t.log().Contains(LogType::Log, "FB initing"), !c.initialisedBefore);
        EXPECT_FALSE(t.log().Contains(LogType::Log, "FB inited")) << "the SDK answers on a later frame";
        t.StepFrames(2);

        EXPECT_EQ(sdk->InitCalls(), c.initCalls);
        EXPECT_EQ(sdk->ActivateAppCalls(), c.activations);
        // A kept login has its profile fetched without a call to LogIn. The request path is a
        // slash followed by the user id, so "kept-user" gives "/kept-user".
        EXPECT_EQ(sdk->GraphRequests(), c.graph);
        EXPECT_EQ(LoggedInFlag(), c.flag);
        // The user id follows the SDK's account and not the shared flag, as the last case shows.
        EXPECT_EQ(manager->UserId(), c.keptLogin ? "kept-user" : "");
        if (c.logged) {
            EXPECT_TRUE(t.log().Contains(LogType::Log, c.logged));
        }
        EXPECT_EQ(t.log().Contains(LogType::Error, "Failed to Initialize the Facebook SDK"), !c.initSucceeds);
        EXPECT_EQ(manager->Permissions(), (std::vector<std::string>{"public_profile", "email"}));
        EXPECT_FALSE(LogQuotes("kept-secret"));
    }
}

// LogIn asks the SDK for a stored status first. When that brings a token, the login completes from
// it: the token goes to the server, the profile is fetched and one "connect" event is sent.
TEST_F(Social, ALoginKeptOnTheDeviceLinksTheAccountWithoutAskingAndASecondLogInDoesNothing) {
    LogInToServer();
    game::FacebookManager& facebook = Make();
    // Taken after the server login and the start of the manager, so the difference counts only
    // what LogIn causes.
    const int links = server.CallCount(kConnect);
    sdk->ScriptLoginStatus(FakeSocialLogin::Success("secret-kept-token", "user-1"));
    facebook.LogIn("Settings");
    EXPECT_FALSE(facebook.IsLoggedIn()) << "the status arrives later";
    // The server call and the profile answer come in either order.
    ASSERT_TRUE(Within(1, [&] {
        return server.CallCount(kConnect) == links + 1 && t.log().Contains(LogType::Log, "OnGetPlayerProfile END");
    }));

    EXPECT_TRUE(sdk->LoginRequests().empty()) << "no interactive login";
    EXPECT_TRUE(facebook.IsLoggedIn());
    EXPECT_TRUE(LoggedInFlag());
    EXPECT_EQ(facebook.UserId(), "user-1");
    EXPECT_EQ(facebook.AccessToken(), "secret-kept-token");
    EXPECT_EQ(sdk->GraphRequests(), std::vector<std::string>{"/user-1"});
    EXPECT_EQ(LinkedToken(), "secret-kept-token");
    EXPECT_TRUE(t.log().Contains(LogType::Log, "Success: user-1"));
    EXPECT_TRUE(t.log().Contains(LogType::Log, "FBCommunicator LOGGED IN"));
    EXPECT_TRUE(t.log().Contains(LogType::Log, "access token's User ID = user-1"));
    EXPECT_TRUE(t.log().Contains(LogType::Log, "FB Token was linked!!"));
    EXPECT_TRUE(t.log().Contains(LogType::Log, "FB !hasStartScreen"));
    EXPECT_TRUE(contexts->playerData()->HaveCurrentSaveData(game::DataTypes::All)) << "the profile save";
    EXPECT_EQ(ConnectActions(), std::vector<std::string>{"connect"});

    // These counts are the baseline for the second LogIn. With a user logged in it must ask for no
    // status, start no login handling, link nothing and send no event.
    const int statusRequests = sdk->LoginStatusRequests();
    const int logins = t.log().CountContaining(LogType::Log, "OnLogin START");
    facebook.LogIn("Main_menu");
    // The checks below look for things that must not happen. Right after the call they would pass
    // even if a request were on its way, so a few frames go by first.
    t.StepFrames(5);
    EXPECT_EQ(sdk->LoginStatusRequests(), statusRequests);
    EXPECT_EQ(t.log().CountContaining(LogType::Log, "OnLogin START"), logins);
    EXPECT_EQ(server.CallCount(kConnect), links + 1);
    EXPECT_EQ(ConnectActions().size(), 1u);
    EXPECT_FALSE(LogQuotes("secret-kept-token"));
}

// The other branch of LogIn: whatever the reason a stored status brings no token, the interactive
// login follows once, and its token is the one that gets linked.
TEST_F(Social, AStoredStatusWithoutATokenLeadsToExactlyOneInteractiveLogin) {
    struct Case {
        const char* label;
        SocialLoginResult status;
        const char* logged;
    };
    // A result with neither an error nor a token is reported like a missing status. Only an error
    // brings its own text into the log.
    const std::vector<Case> cases = {
        {"nothing stored", FakeSocialLogin::StatusFailed(), "Failure: Access Token could not be retrieved"},
        {"an error", FakeSocialLogin::Error("keychain locked"), "Error: keychain locked"},
        {"an answer without token", SocialLoginResult{}, "Failure: Access Token could not be retrieved"},
    };
    LogInToServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new fake starts its request counters at zero, which lets the checks below expect
        // exactly 1. The server's counters run on across the cases and need the `links` baseline.
        sdk = &platform::services::InstallFake<FakeSocialLogin>();
        // The manager of the previous case is logged in, and its LogIn would do nothing; a new one
        // starts logged out.
        game::FacebookManager& facebook = Make();
        const int links = server.CallCount(kConnect);
        sdk->ScriptLoginStatus(c.status);
        sdk->ScriptLogin(FakeSocialLogin::Success("secret-interactive-token", "user-2"));
        facebook.LogIn("Main_menu");
        ASSERT_TRUE(Within(1, [&] { return server.CallCount(kConnect) == links + 1; }));
        // Extra frames after the link, so that a second interactive login would show in the
        // counts.
        t.StepFrames(3);

        EXPECT_TRUE(t.log().Contains(LogType::Log, c.logged));
        EXPECT_EQ(sdk->LoginStatusRequests(), 1);
        ASSERT_EQ(sdk->LoginRequests().size(), 1u);
        EXPECT_EQ(sdk->LoginRequests()[0], (std::vector<std::string>{"public_profile", "email"}));
        EXPECT_TRUE(facebook.IsLoggedIn());
        EXPECT_EQ(facebook.UserId(), "user-2");
        EXPECT_EQ(LinkedToken(), "secret-interactive-token");
        // The recorder collects events over all the cases, so only the newest one belongs to this
        // pass.
        EXPECT_EQ(ConnectActions().back(), "connect");
        EXPECT_FALSE(LogQuotes("secret-interactive-token"));
    }
}

// One manager serves all the cases, because none of the answers logs it in and each LogIn
// therefore runs in full.
TEST_F(Social, ACancelledOrFailedLoginKeepsTheDeviceLogin) {
    struct Case {
        const char* label;
        // An empty optional scripts an answer that carries no result at all, unlike a result
        // marked as cancelled.
        std::optional<SocialLoginResult> answer;
        std::optional<std::string> logged;  // the cancellation entry, when there is a result
    };
    const std::vector<Case> cases = {
        {"cancelled", FakeSocialLogin::Cancelled(), std::string("User cancelled login with error ")},
        {"failed", FakeSocialLogin::Error("network down"), std::string("User cancelled login with error network down")},
        {"no result", std::nullopt, std::nullopt},
    };
    LogInToServer();
    // Kept to show at the end that the server session is the same one and was not replaced by a
    // new login with the device.
    const std::string deviceToken = Auth().AuthToken();
    game::FacebookManager& facebook = Make();
    const int links = server.CallCount(kConnect);
    const int serverLogins = server.CallCount(kLogin);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The wait below looks for "OnLogin END"; an entry left from the previous case would end
        // it at once.
        t.log().Clear();
        sdk->ScriptLogin(c.answer);
        facebook.LogIn("Settings");
        ASSERT_TRUE(Within(1, [&] { return t.log().Contains(LogType::Log, "OnLogin END"); }));
        t.StepFrames(3);

        EXPECT_FALSE(facebook.IsLoggedIn());
        EXPECT_FALSE(LoggedInFlag());
        EXPECT_EQ(facebook.UserId(), "");
        EXPECT_TRUE(sdk->GraphRequests().empty());
        EXPECT_FALSE(t.log().Contains(LogType::Log, "FBCommunicator LOGGED IN"));
        if (c.logged) {
            const std::vector<std::string> texts = t.log().Texts(LogType::Log);
            // Whole entries are compared, not parts of them. A cancellation without an error text
            // must therefore end in the space after "error", with nothing behind it.
            EXPECT_NE(std::find(texts.begin(), texts.end(), *c.logged), texts.end());
        } else {
            EXPECT_FALSE(t.log().Contains(LogType::Log, "User cancelled login"));
        }
    }
    // No login status is scripted in this test, and still each LogIn reached the interactive
    // login, once per case.
    EXPECT_EQ(sdk->LoginRequests().size(), cases.size());
    // A cancellation by the player and a missing result are counted under the same action as a
    // real failure.
    EXPECT_EQ(ConnectActions(), (std::vector<std::string>{"error", "error", "error"}));
    EXPECT_EQ(server.CallCount(kConnect), links);
    EXPECT_EQ(server.CallCount(kLogin), serverLogins);
    EXPECT_EQ(Auth().AuthToken(), deviceToken);
}

// LogOut has an effect only for a logged-in user. It then works in two stages: the social and
// server users are dropped within the call, and the new server login with the device completes
// over later frames.
TEST_F(Social, LogOutUnlinksTheAccountAndLogsInToTheServerWithTheDeviceAgain) {
    LogInToServer();
    game::FacebookManager& facebook = Make();
    const int serverLogins = server.CallCount(kLogin);

    facebook.LogOut();  // logged out: nothing
    t.StepFrames(5);
    EXPECT_EQ(sdk->LogOutCalls(), 0);
    EXPECT_EQ(server.CallCount(kLogin), serverLogins);
    EXPECT_TRUE(Auth().IsAuthorized());

    sdk->ScriptLogin(FakeSocialLogin::Success("secret-token-3", "user-3"));
    facebook.LogIn("Settings");
    ASSERT_TRUE(Within(1, [&] { return facebook.UserId() == "user-3"; }));

    facebook.LogOut();
    // No frame is stepped between LogOut and the next wait, so these checks hold for what the call
    // does before it returns.
    EXPECT_EQ(sdk->LogOutCalls(), 1);
    EXPECT_FALSE(facebook.IsLoggedIn());
    EXPECT_EQ(facebook.UserId(), "");
    EXPECT_FALSE(Auth().IsAuthorized()) << "the server user is dropped at once";
    ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
    // Exactly one more server login than before the first LogOut, which shows that the call made
    // while logged out added none.
    EXPECT_EQ(server.CallCount(kLogin), serverLogins + 1);
    EXPECT_EQ(LastLoginDevice(), kDevice);
    EXPECT_EQ(ConnectActions(), (std::vector<std::string>{"connect", "disconnect"}));
    // The new session carries the token the server keeps for this device, so the player is back on
    // the device's user.
    EXPECT_EQ(Auth().AuthToken(), server.TokenForDevice(kDevice));
    EXPECT_FALSE(LogQuotes("secret-token-3"));
}

TEST_F(Social, TheProfileAnswerSavesOnlyWhenItHasTextAndShrinksTheStartScreensLoginButton) {
    struct Case {
        const char* label;
        SocialGraphResult answer;
        // Whether the answer counts as a profile. It drives four checks together: the link entry,
        // the start screen entry, the hidden button and the requested save.
        bool linked;
        // Null means that no warning is expected and that the handling runs to its END entry. The
        // empty answer is such a case: it ends normally, yet saves nothing.
        const char* warning;
    };
    SocialGraphResult text;
    text.RawResult = "{\"id\":\"user-4\"}";
    SocialGraphResult failed;
    failed.Error = "graph down";
    SocialGraphResult cancelled;
    cancelled.Cancelled = true;
    // The one that saves comes last: a save request stays pending.
    const std::vector<Case> cases = {
        {"an empty answer", SocialGraphResult{}, false, nullptr},
        {"an error", failed, false, "graph down"},
        {"a cancellation", cancelled, false, "cancelled"},
        {"an answer with text", text, true, nullptr},
    };
    // The screen serves all the cases, while its button is made anew in each, so every pass starts
    // with an active one.
    auto screenObject = platform::GameObject::Create("StartScreen");
    auto screen = screenObject->AddComponent<game::StartScreen>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        t.log().Clear();
        auto buttonObject = platform::GameObject::Create("Connect");
        buttonObject->AddComponent<platform::Button>();
        screen->ConnectToFacebookButton = buttonObject->AddComponent<game::ConnectToFacebookButton>();
        sdk = &platform::services::InstallFake<FakeSocialLogin>();
        // A started SDK with an account makes the new manager fetch the profile by itself, which
        // leads to the scripted graph answer without any LogIn.
        sdk->set_Initialized(true);
        sdk->set_Account(SocialAccessToken{"secret-token-4", "user-4"});
        sdk->ScriptGraph(c.answer);
        manager = platform::MakeRef<game::FacebookManager>(contexts);
        ASSERT_TRUE(Within(1, [&] { return t.log().Contains(LogType::Log, "OnGetPlayerProfile START"); }));
        // The START entry only marks the arrival of the answer. The button shrinks over time and
        // is inactive only at the end, so the check needs this extra second.
        t.StepSeconds(1);

        EXPECT_EQ(t.log().Contains(LogType::Log, "FB Token was linked!!"), c.linked);
        EXPECT_EQ(t.log().Contains(LogType::Log, "FB hasStartScreen"), c.linked);
        EXPECT_EQ(buttonObject->activeSelf(), !c.linked) << "the login button shrinks away";
        EXPECT_EQ(contexts->playerData()->HaveCurrentSaveData(game::DataTypes::All), c.linked);
        EXPECT_EQ(t.log().Contains(LogType::Log, "OnGetPlayerProfile END"), c.warning == nullptr);
        if (c.warning) {
            EXPECT_TRUE(t.log().Contains(LogType::Warning, c.warning));
        }
        EXPECT_FALSE(LogQuotes("secret-token-4"));
        platform::Object::Destroy(buttonObject);
    }
}

// The refresh has to cope with a window that was never opened, and must reach the live instance
// once there is one.
TEST_F(Social, AnOpenSettingsWindowIsRefreshedAfterEveryLoginAndLogOut) {
    platform::Content::RegisterTemplate("SettingsWindow", [] {
        auto root = platform::GameObject::Create("SettingsWindow", platform::TransformKind::Rect);
        // The identifier set here, the configured name and the asset key are all "SettingsWindow",
        // which ties the configuration to this template.
        root->AddComponent<CountingWindow>()->ID = "SettingsWindow";
        return root;
    });
    game::Contexts::set_IsAddressablesInitialized(true);
    contexts->shared()->SetLoading(nullptr);
    game::samples::BuildSampleHud(contexts);
    game::WindowsConfig config;
    game::WindowProperties settings;
    settings.name = "SettingsWindow";
    settings.type = game::WindowType::SettingsWindow;
    settings.assetReference.key = "SettingsWindow";
    config.windows.push_back(settings);
    auto controller = game::WindowsController::Create(std::move(config));

    LogInToServer();
    game::FacebookManager& facebook = Make();
    sdk->ScriptLogin(FakeSocialLogin::Cancelled());
    facebook.LogIn("Settings");  // window closed: nothing to refresh
    // The login handling ends normally although no window instance exists yet.
    ASSERT_TRUE(Within(1, [&] { return t.log().Contains(LogType::Log, "OnLogin END"); }));

    controller->Show(game::WindowType::SettingsWindow);
    t.StepFrames(3);
    platform::Handle<game::BaseWindow> window;
    ASSERT_TRUE(controller->GetWindowInstance(game::WindowType::SettingsWindow, window));
    // The cast confirms that the controller built its instance from the template registered above;
    // otherwise there would be no counter to read.
    auto* counting = dynamic_cast<CountingWindow*>(window.Get());
    ASSERT_NE(counting, nullptr);
    ASSERT_TRUE(controller->IsWindowActive(game::WindowType::SettingsWindow));
    // Opening the window causes no refresh of its own, so the 1 and 2 below come from the login
    // and the log-out alone.
    EXPECT_EQ(counting->updates, 0);

    facebook.LogIn("Settings");  // the default answer logs in
    ASSERT_TRUE(Within(1, [&] { return facebook.IsLoggedIn(); }));
    EXPECT_EQ(counting->updates, 1);
    facebook.LogOut();
    // Checked without stepping a frame: the refresh happens inside LogOut and does not wait for
    // the new server login.
    EXPECT_EQ(counting->updates, 2);
    // This flag is static and outlives the fixture, so it is put back for the tests that follow.
    game::Contexts::set_IsAddressablesInitialized(false);
}

// Reading the marker ignores case but not white space: "TRUE" counts as true, while " true\n" does
// not.
TEST_F(Social, TheSaveMarkerSetsNeedToSaveOnlyForTrueInAnyCase) {
    struct Case {
        const char* label;
        std::optional<std::string> text;  // none: no file
        bool needToSave;
    };
    const std::vector<Case> cases = {
        {"upper case", "TRUE", true}, {"lower case", "true", true}, {"as written", "True", true},
        {"false", "False", false},    {"other text", "yes", false}, {"empty", "", false},
        {"padded", " true\n", false}, {"missing", std::nullopt, false},
    };
    game::FacebookManager& facebook = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // For the missing case the file of the previous pass has to be deleted, or its text would
        // be read instead.
        if (c.text) platform::File::WriteAllText(game::Paths::FBNeedToSave(), *c.text);
        else platform::File::Delete(game::Paths::FBNeedToSave());
        // Starting from the opposite value makes a check that leaves the field untouched fail. A
        // missing file must also set it, to false.
        facebook.needToSave = !c.needToSave;
        facebook.LockNeedSaveCheck();
        EXPECT_EQ(facebook.needToSave, c.needToSave);
    }

    // What LockNeedSave writes reads back.
    for (bool value : {true, false}) {
        facebook.LockNeedSave(value);
        EXPECT_EQ(platform::File::ReadAllText(game::Paths::FBNeedToSave()), value ? "True" : "False");
        facebook.needToSave = !value;
        facebook.LockNeedSaveCheck();
        EXPECT_EQ(facebook.needToSave, value);
    }

    // A failed write is logged; the value in memory is the new one, the file the old one.
    platform::FileFaults::FailRenames(1);
    // The text reaches the marker's path by a rename, so a failing rename leaves the previous file
    // whole: the "False" written by the last pass of the loop above.
    facebook.LockNeedSave(true);
    EXPECT_TRUE(facebook.needToSave);
    EXPECT_TRUE(t.log().Contains(LogType::Error, "Objects save: "));
    EXPECT_EQ(platform::File::ReadAllText(game::Paths::FBNeedToSave()), "False");
    // The faults are set through static calls, so they are cleared here and not left to the code
    // that runs next.
    platform::FileFaults::Clear();
}

TEST_F(Social, AnswersArrivingAfterTheManagerIsGoneAreDropped) {
    LogInToServer();
    // While held, the SDK's answers queue up until Release(), so the manager can be destroyed with
    // requests still open.
    sdk->answers().set_Hold(true);
    manager = platform::MakeRef<game::FacebookManager>(contexts);
    // The answer to the initialisation is among those held, so the SDK is marked as started by
    // hand before LogIn.
    sdk->set_Initialized(true);
    manager->LogIn("Settings");
    // The account is set only after LogIn, which does nothing for a user already logged in. The
    // profile request then has a user to ask about.
    sdk->set_Account(SocialAccessToken{"secret-token-5", "user-5"});
    manager->GetPlayerProfile();
    EXPECT_EQ(sdk->answers().Count(), 3u) << "initialisation, login status, profile";
    const int links = server.CallCount(kConnect);
    // This manager was never put in the plugins context, so the reset destroys it while three
    // answers are outstanding.
    manager.reset();
    // Removes what the manager logged while it was alive; what is found below can only come from
    // the late answers.
    t.log().Clear();
    // All three callbacks are still delivered. Each has to notice that its manager is gone and
    // return without logging or linking.
    EXPECT_EQ(sdk->answers().Release(), 3);
    t.StepFrames(5);
    EXPECT_FALSE(t.log().Contains(LogType::Log, "FB inited"));
    EXPECT_FALSE(t.log().Contains(LogType::Log, "OnLogin"));
    EXPECT_FALSE(t.log().Contains(LogType::Log, "OnGetPlayerProfile"));
    EXPECT_EQ(server.CallCount(kConnect), links);
}

}  // namespace
