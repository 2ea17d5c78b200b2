/*
 * Drives the login as a chain of coroutines around LoadUser. With a stored token it authenticates;
 * without one it logs in, stores the new token and runs itself again, so both ways meet in
 * OnSuccessAuth with the user record set. A failure or an empty token goes to TryAgainLoadUser,
 * which reopens the connection, pauses and starts the next attempt. Initialize has to come first,
 * since it sets the contexts and the client that the other steps use.
 */
#include "services/network/Authorization.h"

#include <exception>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PluginsContext.h"
#include "core/log/Log.h"
#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/tasks/Async.h"
#include "platform/tasks/Cancellation.h"
#include "protocol/auth.pb.h"
#include "services/network/AuthCredential.h"
#include "services/network/NetworkClient.h"
#include "services/config/NetworkConfig.h"
#include "services/social/FacebookManager.h"
#include "services/sync/PlayerRemoteDataClient.h"
#include "services/config/ConfigurableRoot.h"

namespace game {

namespace {

constexpr const char* PlayerIconIndexKey = "PlayerIconIndex";
constexpr int32_t DefaultAvatar = 8;

// The call's answer, unless the token is cancelled first: then the attempt fails at once and
// the answer, whenever it comes, is dropped. A call that never answers cannot hold the login.
template <class T>
platform::Task<T> UnlessCancelled(platform::Task<T> call, platform::CancellationToken cancellation) {
    // A token that can't be cancelled, such as None(), needs no race: the call is awaited for as
    // long as it takes.
    if (!cancellation.CanBeCanceled()) co_return co_await call;
    platform::TaskCompletionSource<void> cancelled;
    platform::CancellationTokenRegistration registration =
        cancellation.Register([cancelled]() mutable { cancelled.TrySetResult(); });
    const int32_t first = co_await platform::Async::WhenAny(call, cancelled.GetTask());
    registration.Dispose();
    // The token is tested as well as the index: when the call wins but the token is cancelled by
    // then, the answer is still dropped, so an attempt given up by its retry sets no user.
    if (first != 0 || cancellation.IsCancellationRequested())
        throw platform::OperationCanceledError("The login attempt took too long; its answer is dropped.");
    co_return call.Result();
}

}  // namespace

Authorization::Authorization() = default;
Authorization::~Authorization() = default;

void Authorization::Initialize() { Initialize(*Contexts::sharedInstance()); }

void Authorization::Initialize(Contexts& contexts) {
    _contexts = &contexts;
    NetworkContext& network = *contexts.network();
    platform::Ref<INetworkClient> client = network.hasNetworkClient() ? network.networkClient()->value : nullptr;
    _networkClient = std::dynamic_pointer_cast<NetworkClient>(client);
    // A context without a client and a client of another class both end here, because the cast
    // gives null for either.
    if (!_networkClient) throw platform::InvalidOperationError("The login needs the network client in the network context.");
}

uint64_t Authorization::UserID() const { return _user ? _user->id() : 0; }

bool Authorization::IsAdmin() const { return _user && _user->permissions_size() > 0; }

// The first attempt has no time bound; only the attempts started by TryAgainLoadUser carry a token
// that is cancelled.
platform::Task<void> Authorization::StartLoadUser() { return LoadUser(platform::CancellationToken::None()); }

bool Authorization::CanSyncUserInfo() const {
    return _user && _contexts && _contexts->playerData()->hasPlayerName();
}

void Authorization::SyncUserInfo() {
    if (!CanSyncUserInfo()) return;
    // One call at a time: a second call sent before the first is answered could reach the
    // server first and leave the older name or icon there.
    if (_userInfoSending) {
        // Only the wish is noted, not the values: three changes during one call lead to one
        // further call with the last of them.
        _userInfoChanged = true;
        return;
    }
    SendUserInfo().Forget();
}

platform::Task<void> Authorization::SendUserInfo() {
    _userInfoSending = true;
    do {
        // Cleared before the values are read. A change made during the await sets it again and
        // brings another round; clearing it after the call would lose that change.
        _userInfoChanged = false;
        // A log-out between two rounds leaves by break, not by return, so the sending flag below
        // is still cleared; left set, it would turn later requests into mere marks.
        if (!CanSyncUserInfo()) break;
        // Read when sent, so changes made while the previous call was out go as one, the latest.
        PlayerDataContext& data = *_contexts->playerData();
        const int32_t avatar = data.GetIntValue(PlayerIconIndexKey, DefaultAvatar);
        try {
            co_await _networkClient->SetUserInfo(data.playerName()->value, avatar);
        } catch (const std::exception& e) {
            Log::MessageError(std::string("The player's name and icon were not sent: ") + e.what());
        }
    } while (_userInfoChanged);
    _userInfoSending = false;
}

void Authorization::ResetToken() {
    _authToken.clear();
    platform::ProtectedKeyStore::Delete(TokenKey);
    platform::ProtectedKeyStore::Commit();
}

platform::Task<void> Authorization::LogOut() {
    // The stored token has to go before the new attempt, or LoadUser would find it and
    // authenticate the same account again.
    ResetToken();
    _user = nullptr;
    co_await StartLoadUser();
}

platform::Task<void> Authorization::RefreshToken(std::string newToken) {
    Log::MessageError("refresh token");
    _authToken = std::move(newToken);
    // LoadUser reads the token from the key store, not from the member, so the new one must be
    // stored before the login starts.
    platform::ProtectedKeyStore::Set(TokenKey, _authToken);
    platform::ProtectedKeyStore::Commit();
    _user = nullptr;
    co_await StartLoadUser();
}

platform::Task<platform::Ref<::User>> Authorization::Auth(std::string token) { return _networkClient->Auth(std::move(token)); }

platform::Task<std::string> Authorization::Login(const AuthCredential& credential) { return _networkClient->Login(credential); }

platform::Task<void> Authorization::LoadUser(platform::CancellationToken cancellation) {
    // Nested runs count too: a clean first login makes two attempts, one that gets the token and
    // one that authenticates with it.
    ++_attempts;
    // C++ allows no co_await inside a catch handler, so the flag carries the failure out of it to
    // the retry below.
    bool failed = false;
    try {
        SetSyncAllowed(false);
        platform::Ref<AuthCredential> credential;
        PluginsContext& plugins = *_contexts->plugins();
        if (plugins.hasFacebook() && plugins.facebook()->value && plugins.facebook()->value->IsLoggedIn())
            credential = platform::MakeRef<FacebookCredential>(plugins.facebook()->value->AccessToken());
        else
            credential = platform::MakeRef<DeviceCredential>();

        std::string stored;
        if (platform::ProtectedKeyStore::TryGet(TokenKey, stored) && !stored.empty()) {
            _authToken = stored;
            platform::Ref<::User> user = co_await UnlessCancelled(Auth(_authToken), cancellation);
            _user = user;
            if (!_user) {
                // A null record means the token was refused. Without the reset the nested run
                // would find the same token and be refused again, without end.
                ResetToken();
                co_await LoadUser(platform::CancellationToken::None());
            } else {
                // Still inside the try, so an exception from the session start or the
                // synchronisation counts as a failed attempt and is retried.
                co_await OnSuccessAuth();
            }
        } else {
            std::string token = co_await UnlessCancelled(Login(*credential), cancellation);
            _authToken = token;
            if (!_authToken.empty()) {
                platform::ProtectedKeyStore::Set(TokenKey, _authToken);
                platform::ProtectedKeyStore::Commit();
                co_await LoadUser(platform::CancellationToken::None());
            } else {
                // A refused login throws nothing; it takes the same pause and retry as a failure.
                co_await TryAgainLoadUser();
            }
        }
    } catch (...) {
        failed = true;
    }
    if (failed) co_await TryAgainLoadUser();
}

platform::Task<void> Authorization::TryAgainLoadUser() {
    _networkClient->ReInitConnection();
    co_await platform::Async::Delay(ReTryAuthTimeOut);
    platform::CancellationTokenSource source;
    source.CancelAfter(RetriedAttemptTimeOut);
    // The token can end only the attempt's first call, as the nested runs take None(). The delay
    // ends this wait at 10 s even when the attempt has got further than that.
    co_await platform::Async::WhenAny(LoadUser(source.Token()), platform::Async::Delay(RetriedAttemptTimeOut, true));
}

platform::Task<void> Authorization::OnSuccessAuth() {
    const uint64_t id = _user->id();
    Log::Message(platform::Format("user is loaded {0}", id));
    PlayerDataContext& data = *_contexts->playerData();
    data.ReplaceUserId(std::to_string(id));
    data.ReplaceTester(_user->is_tester());
    // The user id and the tester mark are in the player data before the session starts, and the
    // session starts even where the synchronisation is switched off.
    co_await _networkClient->StartSession();
    if (!SyncsInThisBuild()) co_return;
    NetworkContext& network = *_contexts->network();
    auto sync = network.hasPlayerRemoteDataClient()
                    ? std::dynamic_pointer_cast<PlayerRemoteDataClient>(network.playerRemoteDataClient()->value)
                    : nullptr;
    if (sync) co_await sync->StartSyncData();
}

void Authorization::SetSyncAllowed(bool value) {
    NetworkContext& network = *_contexts->network();
    if (!network.hasPlayerRemoteDataClient()) return;
    auto sync = std::dynamic_pointer_cast<PlayerRemoteDataClient>(network.playerRemoteDataClient()->value);
    if (sync) sync->CanSyncData = value;
}

bool Authorization::SyncsInThisBuild() const {
    if (!platform::Application::isEditor()) return true;
    AssetsContext& assets = *_contexts->assets();
    // A missing root or configuration counts as permission; only an editor whose configuration has
    // the switch off skips the synchronisation.
    if (!assets.hasConfigurableRoot() || !assets.configurableRoot()->value) return true;
    const auto& config = assets.configurableRoot()->value->NetworkConfig;
    return !config || config->SyncProgressForEditor;
}

std::string Authorization::DescribeState() const {
    if (!_user) return platform::Format("not logged in; token {0}; attempts {1}", _authToken.empty() ? "none" : "held", _attempts);
    return platform::Format("logged in as {0}{1}; attempts {2}", _user->id(), IsAdmin() ? " (admin)" : "", _attempts);
}

}  // namespace game
