#pragma once
// The login state with the game's server: the session token and the user record it stands for.
// Without a token it logs in with the device or the social-login account; with one it
// authenticates; on success it starts the server session and the progress synchronisation. A
// failed attempt is retried a second later, each retried attempt bounded by 10 s, for as long as
// the server does not answer. The token is kept in the protected key store, never logged.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "platform/tasks/Task.h"

class User;

namespace platform {
class CancellationToken;
}

namespace game {

class AuthCredential;
class Contexts;
class NetworkClient;

class Authorization {
public:
    static constexpr const char* TokenKey = "auth_token";
    // Pause before a failed attempt is retried, and the bound of each retried attempt.
    static constexpr int32_t ReTryAuthTimeOut = 1000;
    static constexpr int32_t RetriedAttemptTimeOut = 10000;

    Authorization();
    virtual ~Authorization();
    Authorization(const Authorization&) = delete;
    Authorization& operator=(const Authorization&) = delete;

    // Takes the network client from the shared root's network context; the client must be there.
    void Initialize();
    void Initialize(Contexts& contexts);

    // The server's user record; null while not logged in.
    const platform::Ref<::User>& User() const noexcept { return _user; }
    const std::string& AuthToken() const noexcept { return _authToken; }
    bool IsAuthorized() const noexcept { return _user != nullptr; }
    // Callers test IsAuthorized first.
    uint64_t UserID() const;
    // Logged in with at least one permission.
    bool IsAdmin() const;

    platform::Task<void> StartLoadUser();
    // Sends the player's name and avatar (default 8) when logged in and named; not awaited.
    // While a call is out, further calls wait for its answer and then send the latest values once.
    void SyncUserInfo();
    // Forgets the token here and in the key store.
    void ResetToken();
    // Forgets the token and the user and logs in again (with the device unless a social login
    // is active).
    platform::Task<void> LogOut();
    // Takes the token of the account a social login belongs to and logs in with it.
    platform::Task<void> RefreshToken(std::string newToken);

    // The record of a token; null when the server refuses it.
    platform::Task<platform::Ref<::User>> Auth(std::string token);
    // A new token; empty when the server refuses the login.
    platform::Task<std::string> Login(const AuthCredential& credential);

    // Attempts made so far (every LoadUser run), for the debug view.
    int32_t Attempts() const noexcept { return _attempts; }
    // One line for the debug log; never shows the token.
    std::string DescribeState() const;

private:
    platform::Task<void> LoadUser(platform::CancellationToken cancellation);
    platform::Task<void> TryAgainLoadUser();
    bool CanSyncUserInfo() const;
    platform::Task<void> SendUserInfo();
    platform::Task<void> OnSuccessAuth();
    void SetSyncAllowed(bool value);
    bool SyncsInThisBuild() const;

    Contexts* _contexts = nullptr;
    platform::Ref<NetworkClient> _networkClient;
    platform::Ref<::User> _user;
    std::string _authToken;
    int32_t _attempts = 0;
    bool _userInfoSending = false;
    // Asked again while the call was out.
    bool _userInfoChanged = false;
};

// The form the network start-up creates; it adds nothing.
class GrpcAuthorization final : public Authorization {};

}  // namespace game
