// The login against the loopback server: a device login storing its token and authenticating
// with it, a stored token used directly or, when refused, replaced by a fresh login in the same
// attempt, the social token in place of the device, refused and failed attempts retried a second
// later, and a retried attempt that takes longer than 10 s dropped and tried again.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/generated/AssetsContext.h"
#include "core/generated/PluginsContext.h"
#include "platform/scene/GameObject.h"
#include "services/network/AuthCredential.h"
#include "platform/services/Services.h"
#include "platform/services/SocialLogin.h"
#include "services/social/FacebookManager.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/NetworkConfig.h"
#include "tests/services/login/LoginTestSupport.h"

namespace {

using namespace game::login_test;
using loopback::Fault;

// The gRPC status code UNAVAILABLE, used to make a call fail in transport rather than be answered
// with a refusal.
constexpr int kUnavailable = 14;

// Decodes the raw bytes of the latest login call so a test can see which credential field was
// filled. Call it only after a login has reached the server, since the parse result is not
// checked.
LoginRequest LastLogin(const loopback::LoopbackServer& server) {
    LoginRequest request;
    request.ParseFromString(server.LastRequest(kLogin));
    return request;
}

// Fixture's constructor starts the server and sets the device, but the network feature exists only
// after StartNetwork. Auth() and Sync() read through the network context, so a test calls
// StartNetwork before using them.
class Login : public ::testing::Test, public Fixture {};

TEST_F(Login, AFirstRunLogsInWithTheDeviceStoresTheTokenAndStartsTheSessionAndSync) {
    StartNetwork();
    ASSERT_FALSE(Auth().IsAuthorized());
    EXPECT_FALSE(Auth().IsAdmin());
    Auth().StartLoadUser().Forget();
    // Waiting for the sync start covers the whole chain, since login, authentication and session
    // come before it. Two seconds are 100 frames of 0.02 s of virtual time.
    ASSERT_TRUE(Within(2, [&] { return Sync().SyncStarts() == 1; }));
    // Uploads are allowed once the sync has heard that the server holds no progress.
    ASSERT_TRUE(Within(2, [&] { return Sync().CanSyncData; }));

    const std::string token = server.TokenForDevice(kDevice);
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(StoredToken(), token);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(game::Authorization::TokenKey)) << "never among the plain preferences";
    EXPECT_EQ(Auth().AuthToken(), token);
    ASSERT_TRUE(Auth().IsAuthorized());
    // The user and token are compared with the server's own records, so a token that was stored
    // but belongs to another user would fail here.
    EXPECT_EQ(Auth().UserID(), server.UserForToken(token));
    EXPECT_FALSE(Auth().IsAdmin()) << "no permissions";
    EXPECT_EQ(contexts->playerData()->userId()->value, std::to_string(Auth().UserID()));
    EXPECT_FALSE(contexts->playerData()->tester()->value);
    EXPECT_EQ(server.CallCount(kLogin), 1);
    EXPECT_EQ(server.CallCount(kAuth), 1);
    EXPECT_EQ(server.CallCount(kStartSession), 1);
    EXPECT_EQ(server.UserRecordOf(Auth().UserID()).sessions, 1);
    EXPECT_TRUE(Sync().CanSyncData);
    EXPECT_EQ(LastLogin(server).credentionals().device_id(), kDevice);
    EXPECT_TRUE(t.log().Contains(platform::LogType::Log, "user is loaded " + std::to_string(Auth().UserID())));
    // Both log types are searched, as a token could leak through an ordinary message as well as
    // through an error.
    EXPECT_FALSE(t.log().Contains(platform::LogType::Log, token)) << "the token is never logged";
    EXPECT_FALSE(t.log().Contains(platform::LogType::Error, token));
}

TEST_F(Login, TheNextRunUsesTheStoredTokenAndARefusedOneIsReplacedInTheSameAttempt) {
    StartNetwork();
    Auth().StartLoadUser().Forget();
    ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
    const std::string token = StoredToken();
    const uint64_t user = Auth().UserID();

    // The next run authenticates with the stored token and logs in no more.
    feature.reset();
    // The restart forgets class-wide state, so the device, reachability and server kind must be
    // set again before the network starts. The loopback server belongs to the fixture and lives
    // on, which is why the call counts below continue from the first run.
    t.Restart();
    SetUpDevice();
    StartNetwork();
    bool done = false;
    // The coroutine takes its references as parameters instead of captures: the temporary lambda
    // is gone after this statement, while the parameters are kept in the coroutine's frame. The
    // referenced objects must outlive the task, which the wait on the flag ensures.
    [](game::Authorization& auth, bool& flag) -> platform::Task<void> {
        co_await auth.StartLoadUser();
        flag = true;
    }(Auth(), done).Forget();
    ASSERT_TRUE(Within(2, [&] { return done; }));
    EXPECT_EQ(Auth().UserID(), user);
    // One login in total and one authentication per run show that the second run went straight to
    // the stored token.
    EXPECT_EQ(server.CallCount(kLogin), 1);
    EXPECT_EQ(server.CallCount(kAuth), 2);

    // A log-out forgets the token and the user and logs in again with the device; the user has
    // become an admin meanwhile.
    server.SetAdmin(user, true);
    EXPECT_FALSE(Auth().IsAdmin()) << "the record held is the old one";
    done = false;
    [](game::Authorization& auth, bool& flag) -> platform::Task<void> {
        co_await auth.LogOut();
        flag = true;
    }(Auth(), done).Forget();
    // No frame has been stepped since LogOut was called, so the user must be dropped before its
    // first wait on the server.
    EXPECT_FALSE(Auth().IsAuthorized()) << "the log-out drops the user at once";
    ASSERT_TRUE(Within(2, [&] { return done; }));
    EXPECT_TRUE(Auth().IsAuthorized());
    EXPECT_EQ(StoredToken(), token) << "the device's token again";
    // The new admin flag arrives with the record fetched by the fresh login, not by any push to
    // the client.
    EXPECT_TRUE(Auth().IsAdmin());
    EXPECT_EQ(server.CallCount(kLogin), 2);
}

TEST_F(Login, ARefusedStoredTokenLeadsToAFreshLogin) {
    // The bad token is stored before the network starts, so the first attempt finds it and tries
    // it before falling back to the device.
    platform::ProtectedKeyStore::Set(game::Authorization::TokenKey, "stale-token");
    platform::ProtectedKeyStore::Commit();
    StartNetwork();
    bool done = false;
    [](game::Authorization& auth, bool& flag) -> platform::Task<void> {
        co_await auth.StartLoadUser();
        flag = true;
    }(Auth(), done).Forget();
    ASSERT_TRUE(Within(2, [&] { return done; }));
    ASSERT_TRUE(Auth().IsAuthorized());
    // The fresh token must also replace the refused one in the store, or the next run would begin
    // with the same refusal.
    EXPECT_EQ(StoredToken(), server.TokenForDevice(kDevice));
    EXPECT_EQ(server.CallCount(kAuth), 2) << "the refused token, then the new one";
    EXPECT_EQ(server.CallCount(kLogin), 1);
    EXPECT_EQ(Auth().Attempts(), 3) << "no pause: the refusal and the login run in the same attempt";
}

TEST_F(Login, AnActiveSocialLoginSendsItsTokenInsteadOfTheDevice) {
    auto& sdk = platform::services::InstallFake<platform::services::FakeSocialLogin>();
    // The SDK is initialised and holds an account, and the manager is placed in the plugins
    // context before the login starts, because the credential is chosen at login time.
    sdk.set_Initialized(true);
    sdk.set_Account(platform::services::SocialAccessToken{"social-access-token", "social-user"});
    auto facebook = platform::MakeRef<game::FacebookManager>(contexts);
    contexts->plugins()->ReplaceFacebook(facebook);
    StartNetwork();
    Auth().StartLoadUser().Forget();
    ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
    const LoginRequest request = LastLogin(server);
    EXPECT_EQ(request.credentionals().facebook_token(), "social-access-token");
    // The device ID must be absent and not merely accompanied by the social token, so the server
    // sees a single identity in the request.
    EXPECT_TRUE(request.credentionals().device_id().empty());
    EXPECT_TRUE(request.credentionals().apple_token().empty());

    // The credential kinds build exactly one field each.
    EXPECT_EQ(game::AppleCredential("apple").GetLoginCredential().apple_token(), "apple");
    // DeviceCredential takes no argument: the ID it sends is the one SetUpDevice put into
    // SystemInfo.
    EXPECT_EQ(game::DeviceCredential().GetLoginCredential().device_id(), kDevice);
    EXPECT_EQ(game::DeviceCredential().Type(), game::AuthCredentialType::Device);
}

// Two faults make the first two logins fail and let the third through. With a one-second pause
// after each failure, the calls fall at about 0, 1 and 2 seconds, and the windows below bracket
// those times.
TEST_F(Login, RefusedAndFailedAttemptsAreRetriedASecondLater) {
    struct Case {
        const char* label;
        Fault fault;
    };
    // The first row is an answered call whose result is a refusal, the second a call that ends
    // with an error status. Both must lead to the same retry.
    const std::vector<Case> cases = {
        {"the server refuses the login", Fault::Result(1).Times(2)},
        {"the call fails", Fault::Status(kUnavailable, "down").Times(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The previous row ended with a stored token, which would let this one authenticate
        // without calling Login at all.
        platform::ProtectedKeyStore::Delete(game::Authorization::TokenKey);
        server.ClearFaults(kLogin);
        server.AddFault(kLogin, c.fault);
        // Counts are taken relative to this point, so calls made by an earlier row do not matter.
        const int before = server.CallCount(kLogin);
        // Assigning a new feature would destroy the old one only after the new one was built.
        // Resetting first keeps the two from overlapping in the shared contexts.
        feature.reset();
        StartNetwork();
        Auth().StartLoadUser().Forget();
        ASSERT_TRUE(Within(0.5, [&] { return server.CallCount(kLogin) == before + 1; }));
        // The silent 0.9 s and the following 0.3 s window place the retry between about 0.9 and
        // 1.2 s after the failure.
        Seconds(0.9);
        EXPECT_EQ(server.CallCount(kLogin), before + 1) << "nothing before the pause is over";
        EXPECT_FALSE(Auth().IsAuthorized());
        ASSERT_TRUE(Within(0.3, [&] { return server.CallCount(kLogin) == before + 2; }));
        ASSERT_TRUE(Within(1.3, [&] { return Auth().IsAuthorized(); }));
        EXPECT_EQ(server.CallCount(kLogin), before + 3);
        EXPECT_TRUE(StoredToken() == server.TokenForDevice(kDevice));
        EXPECT_FALSE(t.log().Contains(platform::LogType::Error, "")) << "retries are silent";
    }
}

TEST_F(Login, ARetriedAttemptThatTakesLongerThanTenSecondsIsDroppedAndTriedAgain) {
    // First attempt fails, the retried one is held past its bound, the next one is answered.
    server.AddFault(kLogin, Fault::Status(kUnavailable, "down"));
    // Faults are used up in the order they were added: the first call fails, the second is held,
    // and the third finds none left and is answered.
    server.AddFault(kLogin, Fault::Hold());
    StartNetwork();
    bool returned = false;
    [](game::Authorization& auth, bool& flag) -> platform::Task<void> {
        co_await auth.StartLoadUser();
        flag = true;
    }(Auth(), returned).Forget();
    ASSERT_TRUE(Within(2, [&] { return server.HeldCount(kLogin) == 1; }));
    // This stops half a second short of the ten-second bound. The one-second window further down
    // then reaches past it, so a drop that came too early or too late fails the test.
    Seconds(9.5);
    EXPECT_FALSE(Auth().IsAuthorized());
    EXPECT_FALSE(returned) << "the awaited chain waits for the bound";
    EXPECT_EQ(server.CallCount(kLogin), 2);

    // The bound passes: the held attempt is dropped without its answer, and a second later the
    // next attempt logs in.
    ASSERT_TRUE(Within(1.0, [&] { return returned; }));
    // The awaited task has completed although no user is loaded, so a caller must check
    // IsAuthorized and not take completion for success.
    EXPECT_FALSE(Auth().IsAuthorized());
    ASSERT_TRUE(Within(1.5, [&] { return Auth().IsAuthorized(); }));
    EXPECT_EQ(server.CallCount(kLogin), 3);
    // Taken before the late answer is released: if the dropped attempt still acted on it, an extra
    // authentication would show against this count.
    const int authCalls = server.CallCount(kAuth);

    // The dropped answer, sent late, changes nothing.
    server.Release(kLogin);
    Seconds(2);
    EXPECT_EQ(server.CallCount(kAuth), authCalls);
    EXPECT_EQ(server.CallCount(kLogin), 3);
    EXPECT_TRUE(Auth().IsAuthorized());
}

TEST_F(Login, InsideTheEditorSyncStartsOnlyWhenTheNetworkConfigurationAsksForIt) {
    struct Case {
        const char* label;
        bool editor;
        bool syncForEditor;
        int syncStarts;
    };
    const std::vector<Case> cases = {
        {"a player build syncs whatever the switch says", false, false, 1},
        {"the editor with the switch off", true, false, 0},
        {"the editor with the switch on", true, true, 1},
    };
    // The object stays inactive while the component receives its NetworkConfig, so activation
    // happens with the configuration in place. The assert confirms that the root reached the
    // assets context.
    auto rootObject = platform::GameObject::Create("Configurable root");
    rootObject->SetActive(false);
    auto root = rootObject->AddComponent<game::ConfigurableRoot>();
    root->NetworkConfig = Config();
    rootObject->SetActive(true);
    ASSERT_TRUE(contexts->assets()->hasConfigurableRoot());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        platform::Application::set_isEditor(c.editor);
        // The switch is set on the root's configuration. StartNetwork passes a separate object
        // from Config(), so changing that one would not reach this configuration.
        root->NetworkConfig->SyncProgressForEditor = c.syncForEditor;
        feature.reset();
        StartNetwork();
        Auth().StartLoadUser().Forget();
        ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
        // Gives a sync that should not start the time to show itself; without the pause the zero
        // row could pass too early.
        Seconds(0.2);
        EXPECT_EQ(Sync().SyncStarts(), c.syncStarts);
        EXPECT_EQ(Sync().CanSyncData, c.syncStarts == 1) << "switched off at the start of the attempt";
    }
    // The editor flag is static state, so it is put back once the rows are done.
    platform::Application::set_isEditor(false);
}

TEST_F(Login, UserInfoGoesOnlyForANamedLoggedInPlayerWithTheAvatarDefault) {
    contexts->playerData()->Init();
    contexts->playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    StartNetwork();
    // The first call has neither a name nor a user, the second a name but still no user. Both must
    // be dropped, not queued until the login.
    Auth().SyncUserInfo();
    contexts->playerData()->ReplacePlayerName("Ann");
    Auth().SyncUserInfo();
    Seconds(0.5);
    EXPECT_EQ(server.CallCount("/Auth/SetUserInfo"), 0) << "no user record";

    Auth().StartLoadUser().Forget();
    ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
    Auth().SyncUserInfo();
    ASSERT_TRUE(Within(1, [&] { return server.CallCount("/Auth/SetUserInfo") == 1; }));
    EXPECT_EQ(server.UserRecordOf(Auth().UserID()).nickname, "Ann");
    EXPECT_EQ(server.UserRecordOf(Auth().UserID()).avatar, 8) << "the avatar's default";
    // An explicit icon replaces the default, so the second call carries 3 where the first carried
    // 8.
    contexts->playerData()->SetIntValue("PlayerIconIndex", 3);
    Auth().SyncUserInfo();
    ASSERT_TRUE(Within(1, [&] { return server.UserRecordOf(Auth().UserID()).avatar == 3; }));
    contexts->playerData()->RemovePlayerName();
    Auth().SyncUserInfo();
    Seconds(0.5);
    // The two calls are the ones with avatars 8 and 3. The request made after the name was removed
    // adds none.
    EXPECT_EQ(server.CallCount("/Auth/SetUserInfo"), 2) << "no player name";
}

// A change made while the previous one is unanswered must not overtake it at the server: the
// changes wait and go as one call with the latest name and icon.
TEST_F(Login, UserInfoChangesWaitForTheAnswerAndTheLatestArrivesLast) {
    constexpr const char* kSetUserInfo = "/Auth/SetUserInfo";
    contexts->playerData()->Init();
    contexts->playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    contexts->playerData()->ReplacePlayerName("Ann");
    StartNetwork();
    Auth().StartLoadUser().Forget();
    ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));

    server.AddFault(kSetUserInfo, Fault::Hold());
    Auth().SyncUserInfo();
    // The first change must be at the server before the name changes, otherwise Bob could travel
    // in the first call and the test would prove nothing about waiting. This timeout is a chrono
    // duration, unlike the virtual seconds given to Within.
    ASSERT_TRUE(server.WaitForHeld(kSetUserInfo, 1, std::chrono::seconds(2)));
    contexts->playerData()->ReplacePlayerName("Bob");
    Auth().SyncUserInfo();
    contexts->playerData()->SetIntValue("PlayerIconIndex", 3);
    Auth().SyncUserInfo();
    Seconds(0.5);
    EXPECT_EQ(server.CallCount(kSetUserInfo), 1) << "the changes wait for the answer";

    EXPECT_EQ(server.Release(kSetUserInfo), 1);
    ASSERT_TRUE(Within(2, [&] { return server.CallCount(kSetUserInfo) == 2; }));
    // Leaves time for a surplus third call to arrive before the count is checked again.
    Seconds(0.5);
    EXPECT_EQ(server.CallCount(kSetUserInfo), 2) << "one call for both changes";
    EXPECT_EQ(server.UserRecordOf(Auth().UserID()).nickname, "Bob");
    EXPECT_EQ(server.UserRecordOf(Auth().UserID()).avatar, 3);

    // Checks that the waiting state ends with the answer: a change made when nothing is
    // outstanding goes out by itself.
    contexts->playerData()->ReplacePlayerName("Cy");
    Auth().SyncUserInfo();
    ASSERT_TRUE(Within(1, [&] { return server.UserRecordOf(Auth().UserID()).nickname == "Cy"; })) << "sends again once answered";
}

}  // namespace
