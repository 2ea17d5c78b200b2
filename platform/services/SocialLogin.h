#pragma once
// The social network's login SDK: initialisation, the logged-in account and its access token, the
// login status stored on the device, the interactive login with read permissions, log-out and
// graph GET requests. Every answer arrives on the main thread on a later frame, never inside the
// call that asked.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/services/PendingAnswers.h"

namespace platform::services {

struct SocialAccessToken {
    // Secret: it stands for the account, so it is never written to a log.
    std::string TokenString;
    std::string UserId;
};

// The answer of an interactive login or of the stored-status query.
struct SocialLoginResult {
    std::string Error;  // empty when there is none
    bool Cancelled = false;
    // The stored-status query only: no token could be retrieved from the device.
    bool Failed = false;
    std::optional<SocialAccessToken> AccessToken;
    std::string RawResult;
};

struct SocialGraphResult {
    std::string Error;  // empty when there is none
    bool Cancelled = false;
    std::string RawResult;  // the answer's text (JSON)
};

class ISocialLogin {
public:
    // A null result stands for an answer that carried none.
    using LoginCallback = Delegate<void(const Ref<SocialLoginResult>&)>;
    using GraphCallback = Delegate<void(const Ref<SocialGraphResult>&)>;

    virtual ~ISocialLogin() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK; `onInitComplete` runs once it is done, whether it succeeded or not.
    virtual void Init(Delegate<void()> onInitComplete) = 0;
    // Tells the network the application came to the front.
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    // The logged-in account's token; none while logged out.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    // Asks for a login kept on the device from an earlier run.
    virtual void RetrieveLoginStatus(LoginCallback callback) = 0;
    // Shows the network's login to the player, asking for the permissions.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) = 0;
    virtual void LogOut() = 0;
    // A graph GET of `query` ("/" + a user id) for the logged-in account.
    virtual void GraphGet(const std::string& query, GraphCallback callback) = 0;
};

// The headless SDK: a script of answers and a record of what was asked. Unscripted, it
// initialises, finds no stored login, logs the player in to a local account on the interactive
// login, and answers graph requests with the account's id.
class FakeSocialLogin final : public ISocialLogin {
public:
    using Interface = ISocialLogin;

    static constexpr const char* DefaultToken = "local-social-token";
    static constexpr const char* DefaultUserId = "local-social-user";

    // Answers to script. A successful login answer logs the fake in to its account before the
    // callback runs, as the SDK does.
    static SocialLoginResult Success(std::string token, std::string userId);
    static SocialLoginResult Cancelled();
    static SocialLoginResult Error(std::string error);
    // The stored-status query's "nothing stored" answer.
    static SocialLoginResult StatusFailed();

    // Whether the initialisation succeeds; true unless set. Takes effect at the next Init.
    void ScriptInit(bool succeeds) { initSucceeds_ = succeeds; }
    // The SDK initialised already (as after a scene change).
    void set_Initialized(bool value) { initialized_ = value; }
    // Logs the fake in at once, as a login kept from an earlier run; none logs it out.
    void set_Account(std::optional<SocialAccessToken> account) { account_ = std::move(account); }
    // Queued answers, each used once in order; an empty queue gives the default answer. A
    // login answer given as none delivers a null result.
    void ScriptLoginStatus(SocialLoginResult answer) { statusAnswers_.push_back(std::move(answer)); }
    void ScriptLogin(std::optional<SocialLoginResult> answer) { loginAnswers_.push_back(std::move(answer)); }
    void ScriptGraph(SocialGraphResult answer) { graphAnswers_.push_back(std::move(answer)); }

    // What was asked, oldest first.
    int32_t InitCalls() const noexcept { return initCalls_; }
    int32_t ActivateAppCalls() const noexcept { return activateCalls_; }
    int32_t LoginStatusRequests() const noexcept { return statusRequests_; }
    // The permissions of each interactive login.
    const std::vector<std::vector<std::string>>& LoginRequests() const noexcept { return loginRequests_; }
    int32_t LogOutCalls() const noexcept { return logOutCalls_; }
    const std::vector<std::string>& GraphRequests() const noexcept { return graphRequests_; }

    // The answers not yet delivered; hold them to decide a race.
    PendingAnswers& answers() noexcept { return answers_; }

    bool IsInitialized() const override { return initialized_; }
    void Init(Delegate<void()> onInitComplete) override;
    void ActivateApp() override { ++activateCalls_; }
    bool IsLoggedIn() const override { return account_.has_value(); }
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return account_; }
    void RetrieveLoginStatus(LoginCallback callback) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) override;
    void LogOut() override;
    void GraphGet(const std::string& query, GraphCallback callback) override;

private:
    void Deliver(std::string what, std::optional<SocialLoginResult> answer, LoginCallback callback);

    bool initSucceeds_ = true;
    bool initialized_ = false;
    std::optional<SocialAccessToken> account_;
    std::vector<SocialLoginResult> statusAnswers_;
    std::vector<std::optional<SocialLoginResult>> loginAnswers_;
    std::vector<SocialGraphResult> graphAnswers_;
    int32_t initCalls_ = 0, activateCalls_ = 0, statusRequests_ = 0, logOutCalls_ = 0;
    std::vector<std::vector<std::string>> loginRequests_;
    std::vector<std::string> graphRequests_;
    PendingAnswers answers_;
};

template <class I>
Ref<I> MakeDefaultService();
template <>
Ref<ISocialLogin> MakeDefaultService<ISocialLogin>();

}  // namespace platform::services
