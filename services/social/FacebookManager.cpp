/*
 * Runs the social login as a chain of SDK callbacks. The constructor brings the SDK up, LogIn
 * tries a kept login before the interactive one, and both routes end in OnLogin, which fetches the
 * profile, raises the shared logged-in flag and passes the token to the game server client.
 * Answers can arrive late, so callbacks test a weak copy of _alive before using the manager, and
 * the contexts are locked anew at each use. The save marker is separate from this chain: a flag
 * mirrored in a small file.
 */
#include "services/social/FacebookManager.h"

#include <optional>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/SharedContext.h"
#include "core/log/Log.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "platform/scene/Object.h"
#include "platform/services/Services.h"
#include "platform/services/SocialLogin.h"
#include "services/network/AuthCredential.h"
#include "services/network/Authorization.h"
#include "services/network/NetworkClient.h"
#include "services/analytics/FacebookConnectAnalyticData.h"

namespace game {

namespace {

using platform::services::ISocialLogin;
using platform::services::SocialLoginResult;

ISocialLogin& Sdk() { return platform::services::Service<ISocialLogin>::Get(); }

// Only `text` is lowered, so `expected` must be given in lower case. "True" matches "true"; "true"
// followed by a line break does not, because the lengths are compared first. Letters outside A to
// Z are compared as they are.
bool EqualsIgnoreCase(const std::string& text, std::string_view expected) {
    if (text.size() != expected.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != expected[i]) return false;
    }
    return true;
}

}  // namespace

FacebookManager::FacebookManager(platform::Ref<Contexts> contexts)
    : _contexts(contexts), _alive(platform::MakeRef<bool>(true)) {
    // Must be tested here: the member is a weak pointer, and later a null argument would look the
    // same as contexts that have been destroyed.
    if (!contexts) throw platform::ArgumentNullError("contexts");
    _permissions = {"public_profile", "email"};
    Log::Message("FBCommunicator Init");
    ISocialLogin& sdk = Sdk();
    if (!sdk.IsInitialized()) {
        Log::Message("FB initing");
        // The callback takes a weak copy; a strong one would keep the flag alive, and the test
        // would pass after the manager is gone. _alive is filled in the initialiser list, so the
        // test also holds if Init answers before it returns.
        std::weak_ptr<bool> alive = _alive;
        sdk.Init([this, alive] {
            if (!alive.expired()) OnInitComplete();
        });
    } else {
        sdk.ActivateApp();
        if (sdk.IsLoggedIn()) GetPlayerProfile();
    }
}

FacebookManager::~FacebookManager() = default;

// Init's callback does not by itself mean success, so the SDK's state is asked again before
// anything else is called on it.
void FacebookManager::OnInitComplete() {
    ISocialLogin& sdk = Sdk();
    if (!sdk.IsInitialized()) {
        Log::MessageError("Failed to Initialize the Facebook SDK");
        return;
    }
    const bool loggedIn = sdk.IsLoggedIn();
    Log::Message(std::string("FB inited: ") + (loggedIn ? "True" : "False"));
    sdk.ActivateApp();
    if (!loggedIn) return;
    Log::Message("FB logged in");
    if (platform::Ref<Contexts> contexts = _contexts.lock()) contexts->shared()->set_isFacebookLoggedIn(true);
    GetPlayerProfile();
}

bool FacebookManager::IsLoggedIn() const { return Sdk().IsLoggedIn(); }

std::string FacebookManager::AccessToken() const {
    const std::optional<platform::services::SocialAccessToken> token = Sdk().CurrentAccessToken();
    return token ? token->TokenString : std::string();
}

// The kept login is asked for first, so the player sees the login dialog only when OnLoginStatus
// finds no usable token.
void FacebookManager::LogIn(const std::string& /*source*/) {
    ISocialLogin& sdk = Sdk();
    if (sdk.IsLoggedIn()) return;
    std::weak_ptr<bool> alive = _alive;
    sdk.RetrieveLoginStatus([this, alive](const platform::Ref<SocialLoginResult>& result) {
        if (!alive.expired()) OnLoginStatus(result);
    });
}

// A null result fails the first test and is caught by the second, so the last branch can read the
// token without testing again. An error text, a failed answer or a missing token all lead to the
// interactive login; only a result with a token goes straight to OnLogin.
void FacebookManager::OnLoginStatus(const platform::Ref<SocialLoginResult>& result) {
    if (result && !result->Error.empty()) {
        Log::Message("Error: " + result->Error);
        StartInteractiveLogin();
    } else if (!result || result->Failed || !result->AccessToken) {
        // An answer without a token cannot log in either: ask the player.
        Log::Message("Failure: Access Token could not be retrieved");
        StartInteractiveLogin();
    } else {
        Log::Message("Success: " + result->AccessToken->UserId);
        OnLogin(result);
    }
}

void FacebookManager::StartInteractiveLogin() {
    std::weak_ptr<bool> alive = _alive;
    // The answer goes to OnLogin and not back through OnLoginStatus, so a cancelled dialog ends
    // the attempt and does not open another one.
    Sdk().LogInWithReadPermissions(_permissions, [this, alive](const platform::Ref<SocialLoginResult>& result) {
        if (!alive.expired()) OnLogin(result);
    });
}

void FacebookManager::OnLogin(const platform::Ref<SocialLoginResult>& result) {
    Log::Message("========== OnLogin START ==========");
    ISocialLogin& sdk = Sdk();
    // The SDK's own state decides the outcome, not `result`, which serves only for the log text
    // below. A token is read only while the SDK reports a login, so every other case takes the
    // failure branch.
    const std::optional<platform::services::SocialAccessToken> token = sdk.IsLoggedIn() ? sdk.CurrentAccessToken()
                                                                                      : std::nullopt;
    if (token) {
        Log::Message("FBCommunicator LOGGED IN");
        Log::MessageFormat("access token's User ID = {0}", token->UserId);
        GetPlayerProfile();
        platform::Ref<Contexts> contexts = _contexts.lock();
        if (contexts) contexts->shared()->set_isFacebookLoggedIn(true);
        FacebookConnectAnalyticData::Send(FacebookConnectAnalyticData::Action::connect);
        NetworkContext* network = contexts ? contexts->network() : nullptr;
        // Null when the contexts are gone, no client is set or the client is of another type. The
        // social login then still stands, and only the link to the server is left out.
        auto client = network && network->hasNetworkClient()
                          ? std::dynamic_pointer_cast<NetworkClient>(network->networkClient()->value)
                          : nullptr;
        if (client)
            client->Connect(FacebookCredential(token->TokenString)).Forget();
        else
            Log::MessageWarning("The social account is not linked to the game server: no server client is in place.");
    } else {
        // A null result logs nothing here, but the error event is still sent.
        if (result) Log::Message("User cancelled login with error " + result->Error);
        FacebookConnectAnalyticData::Send(FacebookConnectAnalyticData::Action::error);
    }
    Log::Message("========== OnLogin END ==========");
    // Runs after success and failure alike, so an open window can follow either outcome.
    RefreshSettingsWindow();
}

void FacebookManager::GetPlayerProfile() {
    Log::Message("FBCommunicator GetPlayerProfile");
    ISocialLogin& sdk = Sdk();
    const std::optional<platform::services::SocialAccessToken> token = sdk.CurrentAccessToken();
    // Stored before the request goes out, so UserId() has its value even if the profile request
    // fails. An id of "42" asks for "/42".
    _userId = token ? token->UserId : std::string();
    std::weak_ptr<bool> alive = _alive;
    sdk.GraphGet("/" + _userId, [this, alive](const platform::Ref<platform::services::SocialGraphResult>& result) {
        if (alive.expired()) return;
        Log::Message("========== OnGetPlayerProfile START ==========");
        // A null answer, an error or a cancellation leaves before the save and the button update
        // below.
        if (!result) return;
        if (!result->Error.empty() || result->Cancelled) {
            Log::MessageWarning(result->Error.empty() ? std::string("The profile request was cancelled.") : result->Error);
            return;
        }
        // The profile's content is not read: any non-empty answer is the signal to request a save
        // and refresh the start screen's buttons.
        if (!result->RawResult.empty()) {
            Log::Message("FB Token was linked!!");
            platform::Ref<Contexts> contexts = _contexts.lock();
            if (contexts) contexts->playerData()->Save();
            Log::Message("FB Before UPDATE BTNS");
            GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
            IStartScreenLogin* screen = ui && ui->hasStartScreen() ? ui->startScreenLogin.Get() : nullptr;
            if (screen) {
                Log::Message("FB hasStartScreen");
                screen->UpdateButtons();
            } else {
                Log::Message("FB !hasStartScreen");
            }
        }
        Log::Message("========== OnGetPlayerProfile END ==========");
    });
}

void FacebookManager::LogOut() {
    ISocialLogin& sdk = Sdk();
    if (!sdk.IsLoggedIn()) return;
    sdk.LogOut();
    // Cleared by hand, since the id is a copy that the SDK's log-out does not touch.
    _userId.clear();
    FacebookConnectAnalyticData::Send(FacebookConnectAnalyticData::Action::disconnect);
    RefreshSettingsWindow();
    platform::Ref<Contexts> contexts = _contexts.lock();
    NetworkContext* network = contexts ? contexts->network() : nullptr;
    // Comes after the SDK log-out and the clearing of the id, so whatever the server login asks of
    // this manager already shows no social account. The call is not waited for.
    platform::Ref<Authorization> authorization =
        network && network->hasAuthorization() ? network->authorization()->value : nullptr;
    if (authorization)
        authorization->LogOut().Forget();
    else
        Log::MessageWarning("The game server login is not redone: no login state is in place.");
}

void FacebookManager::SaveProfile() {
    if (platform::Ref<Contexts> contexts = _contexts.lock()) contexts->playerData()->Save();
}

void FacebookManager::LockNeedSave(bool value) {
    // Set before the write, so the flag holds for this run even when the file cannot be written.
    needToSave = value;
    try {
        platform::File::WriteAllText(Paths::FBNeedToSave(), value ? "True" : "False");
    } catch (const platform::Exception& e) {
        Log::MessageError("Objects save: " + e.Message());
    }
}

void FacebookManager::LockNeedSaveCheck() {
    // Cleared first, so a missing, empty or unreadable marker ends as false whatever the flag was
    // before.
    needToSave = false;
    std::string text;
    try {
        if (platform::File::Exists(Paths::FBNeedToSave())) text = platform::File::ReadAllText(Paths::FBNeedToSave());
    } catch (const platform::Exception& e) {
        Log::MessageWarning("The profile save marker cannot be read; no save is pending: " + e.Message());
        text.clear();
    }
    // "True", as LockNeedSave writes it, sets the flag; "False" or any other text leaves it
    // cleared.
    if (!text.empty() && EqualsIgnoreCase(text, "true")) needToSave = true;
}

// Does nothing when the contexts are gone or no windows controller is set, so login answers may
// arrive while no such window can be shown.
void FacebookManager::RefreshSettingsWindow() {
    platform::Ref<Contexts> contexts = _contexts.lock();
    if (!contexts) return;
    GameUIContext& ui = *contexts->gameUI();
    if (!ui.hasWindowsController()) return;
    if (IWindowsController* controller = ui.windowsController()->value.Get())
        controller->UpdateWindowData(WindowType::SettingsWindow);
}

}  // namespace game
