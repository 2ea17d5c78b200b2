/*
 * Simulates a social login: each request is recorded at once, its result comes from a scripted
 * queue or a default, and the callback is posted through answers_. Login and status results pass
 * through Deliver, which sets the account that later status and graph requests read.
 */
#include "platform/services/SocialLogin.h"

#include <utility>

namespace platform::services {

namespace {

// Empty means nothing was scripted, which tells the caller to build its default answer.
template <class T>
std::optional<T> TakeFirst(std::vector<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T first = std::move(queue.front());
    queue.erase(queue.begin());
    return first;
}

}  // namespace

SocialLoginResult FakeSocialLogin::Success(std::string token, std::string userId) {
    SocialLoginResult result;
    result.AccessToken = SocialAccessToken{std::move(token), std::move(userId)};
    result.RawResult = "{\"user_id\":\"" + result.AccessToken->UserId + "\"}";
    return result;
}

SocialLoginResult FakeSocialLogin::Cancelled() {
    SocialLoginResult result;
    result.Cancelled = true;
    return result;
}

SocialLoginResult FakeSocialLogin::Error(std::string error) {
    SocialLoginResult result;
    result.Error = std::move(error);
    return result;
}

SocialLoginResult FakeSocialLogin::StatusFailed() {
    SocialLoginResult result;
    result.Failed = true;
    return result;
}

void FakeSocialLogin::Init(Delegate<void()> onInitComplete) {
    ++initCalls_;
    // Read now, so changing the setting before the answer arrives has no effect. The callback runs
    // either way and does not report which happened.
    const bool succeeds = initSucceeds_;
    answers_.Post("initialised", [this, succeeds, onInitComplete] {
        if (succeeds) initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

void FakeSocialLogin::RetrieveLoginStatus(LoginCallback callback) {
    ++statusRequests_;
    std::optional<SocialLoginResult> answer = TakeFirst(statusAnswers_);
    if (!answer) answer = account_ ? Success(account_->TokenString, account_->UserId) : StatusFailed();
    Deliver("login status", std::move(answer), std::move(callback));
}

void FakeSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
    loginRequests_.push_back(permissions);
    // The outer optional says whether a login was scripted, the inner whether it carries a result:
    // a scripted empty entry reaches the callback as a null Ref, while an empty queue gives the
    // default success.
    std::optional<std::optional<SocialLoginResult>> scripted = TakeFirst(loginAnswers_);
    std::optional<SocialLoginResult> answer = scripted ? std::move(*scripted) : Success(DefaultToken, DefaultUserId);
    Deliver("login", std::move(answer), std::move(callback));
}

void FakeSocialLogin::Deliver(std::string what, std::optional<SocialLoginResult> answer, LoginCallback callback) {
    answers_.Post(std::move(what), [this, answer = std::move(answer), callback] {
        Ref<SocialLoginResult> result = answer ? MakeRef<SocialLoginResult>(*answer) : nullptr;
        // The account changes on arrival, not on request; a cancelled or error result leaves the
        // earlier account in place.
        if (result && result->AccessToken && result->Error.empty() && !result->Cancelled) account_ = result->AccessToken;
        if (callback) callback(result);
    });
}

void FakeSocialLogin::LogOut() {
    ++logOutCalls_;
    // Takes effect at once, so a successful login answer still waiting sets the account again when
    // it arrives.
    account_.reset();
}

void FakeSocialLogin::GraphGet(const std::string& query, GraphCallback callback) {
    graphRequests_.push_back(query);
    std::optional<SocialGraphResult> answer = TakeFirst(graphAnswers_);
    // The default is fixed at request time: a query made while signed in still answers with that
    // user's id after a LogOut.
    if (!answer) {
        answer.emplace();
        if (!account_) answer->Error = "An active access token must be used to query information about the current user.";
        else answer->RawResult = "{\"id\":\"" + account_->UserId + "\"}";
    }
    answers_.Post("graph " + query, [answer = std::move(*answer), callback] {
        if (callback) callback(MakeRef<SocialGraphResult>(answer));
    });
}

template <>
Ref<ISocialLogin> MakeDefaultService<ISocialLogin>() {
    return MakeRef<FakeSocialLogin>();
}

}  // namespace platform::services
