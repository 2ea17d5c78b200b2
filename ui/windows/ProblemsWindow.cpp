/*
 * Takes a problem report from the player and hands it to the device's mail application as a
 * prepared message. Update keeps the send button and its greyed copy in step with the length of
 * the text, and SendLogs checks that length again before it composes the mail. ComposeMail gathers
 * the address, the player's ids, device details, the message and the contents of two save files,
 * putting a placeholder where an id or a file cannot be had, so a report can be made without a
 * login.
 */
#include "ui/windows/ProblemsWindow.h"

#include <optional>

#include "core/Contexts.h"
#include "core/data/Paths.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/Purchasing.h"
#include "platform/services/Services.h"
#include "platform/text/Url.h"
#include "platform/text/Utf16.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "services/network/Authorization.h"
#include "services/saves/FileManager.h"
#include "services/social/FacebookManager.h"
#include "ui/buttons/BaseButton.h"
#include "ui/config/GameConfigManager.h"

namespace game {

namespace {

constexpr const char* Separator = "________";
constexpr const char* Break = "\n\n";

void SetActive(const platform::Handle<platform::GameObject>& object, bool value) {
    if (platform::GameObject* go = object.Get()) go->SetActive(value);
}

// The engine's escaping writes a space as "+", which mail applications keep as a plus.
std::string EscapeForMail(std::string_view text) {
    // "a b" is escaped to "a+b" and leaves here as "a%20b". The replacement relies on a plus typed
    // by the player having already become a percent code, so that any plus still present stands
    // for a space.
    std::string escaped = platform::Url::Escape(text);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

void AppendFile(std::string& logs, const std::string& path) {
    std::optional<std::string> text;
    // A failed read leaves text empty and is handled like a missing file: the reason goes to the
    // log and the mail gets the short note below.
    try {
        text = FileManager::ReadTextFromFile(path);
    } catch (const std::exception& e) {
        platform::Debug::LogWarning("The support mail cannot read " + path + ": " + e.what());
    }
    // A save not written yet is named as missing, so the report still goes out.
    logs += text ? *text : "(no file " + path + ")";
    logs += "\n";
    // A rule of 80 equals signs closes each file's part, so the reader of the mail can tell where
    // one ends and the next begins.
    logs += std::string(80, '=');
    logs += "\n";
}

}  // namespace

void ProblemsWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    if (BaseButton* send = _sendButton.Get()) {
        // Subscribed at every show and taken off at every hide; the two must stay paired, or one
        // press would send several reports.
        send->Clicked += platform::Bind(this, &ProblemsWindow::SendLogs);
        send->gameObject()->SetActive(false);
    } else {
        platform::Debug::LogError("Window " + ID + " has no send button: no report can be sent");
    }
    SetActive(DisableButtonObj, true);
    // Looked up once and kept for later shows.
    if (!_root && transform()->childCount() > 0)
        _root = platform::Handle<platform::RectTransform>(
            dynamic_cast<platform::RectTransform*>(transform()->GetChild(0)));
    if (platform::RectTransform* root = _root.Get()) {
        // Each show brings the content back to x and z of zero and keeps its height.
        const platform::Vector3 position = root->localPosition();
        root->set_localPosition(platform::Vector3(0.0f, position.y, 0.0f));
    }
    if (platform::InputField* field = _tmpInputField.Get()) field->set_text(std::string());
}

void ProblemsWindow::OnHideAction() {
    BaseWindow::OnHideAction();
    if (BaseButton* send = _sendButton.Get())
        send->Clicked -= platform::Bind(this, &ProblemsWindow::SendLogs);
}

void ProblemsWindow::Update() {
    platform::InputField* field = _tmpInputField.Get();
    BaseButton* send = _sendButton.Get();
    if (!field || !send) return;
    // The length counts UTF-16 units, so an emoji outside the basic plane counts as two.
    const int length = platform::utf16::Length(field->text());
    // The state is compared first, so SetActive is called only when the text crosses the minimum
    // length and not at every update.
    if (send->gameObject()->activeSelf() != (length >= MinMessageLength))
        send->gameObject()->SetActive(length >= MinMessageLength);
    if (platform::GameObject* disabled = DisableButtonObj.Get())
        if (disabled->activeSelf() != (length < MinMessageLength))
            disabled->SetActive(length < MinMessageLength);
}

void ProblemsWindow::SendLogs() {
    platform::InputField* field = _tmpInputField.Get();
    // The send button is hidden for short reports; a call that gets past it is refused too.
    if (!field || platform::utf16::Length(field->text()) < MinMessageLength) return;
    // The text is read before the window closes, and closing does not wait for the mail to be
    // sent.
    platform::Application::OpenURL(ComposeMail(field->text()));
    Close();
}

std::string ProblemsWindow::ComposeMail(const std::string& message) const {
    platform::Ref<GameConfigData> config;
    // The default address stands unless the remote configuration is present and carries a link
    // that is not empty.
    std::string address = defaultSupportAddress;
    // A configuration without an address would send the report nowhere.
    if (RemoteConfigs::TryGetConfigByType(ConfigType::GameConfig, config) && config &&
        !config->SupportLink.empty())
        address = config->SupportLink;

    const std::string subject =
        "Vexa Merge: - " + GetPlatformVersion() + " - " + platform::DateTime::UtcNow().ToString("G");

    Contexts* contexts = _contexts ? _contexts.get() : Contexts::sharedInstance().get();
    NetworkContext* network = contexts ? contexts->network() : nullptr;
    // Each step of the chain may be absent; a gap anywhere gives null, and the id line then reads
    // "unauthorized". The social account below is treated the same way.
    const platform::Ref<Authorization> authorization =
        network && network->hasAuthorization() ? network->authorization()->value : nullptr;
    PluginsContext* plugins = contexts ? contexts->plugins() : nullptr;
    const platform::Ref<FacebookManager> facebook =
        plugins && plugins->hasFacebook() ? plugins->facebook()->value : nullptr;

    std::string body;
    body += Separator;
    body += Break;
    body += "Player ID: " + (authorization && authorization->IsAuthorized()
                                 ? std::to_string(authorization->UserID())
                                 : std::string("unauthorized"));
    body += Break;
    body += "Facebook ID: " +
            (facebook && facebook->IsLoggedIn() ? facebook->UserId() : std::string("unauthorized"));
    body += Break;
    body += "Store: " + platform::services::Service<platform::services::IPurchasing>::Get().StoreName();
    body += Break;
    body += "Model: " + platform::SystemInfo::deviceModel();
    body += Break;
    body += "OS: " + platform::SystemInfo::operatingSystem();
    body += Break;
    body += "Version: " + platform::Application::version();
    body += Break;
    body += "Message:" + message;
    body += Break;
    body += Separator;
    body += Break;
    // The save files go last, below the second separator, so the player's own words stay ahead of
    // the long part.
    body += GetAllLogs();

    // Subject and body are escaped as a whole, because an "&" or a line break in the player's text
    // would otherwise cut the link short or start a new field.
    return "mailto:" + address + "?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(body);
}

std::string ProblemsWindow::GetPlatformVersion() {
    // The platform name is fixed text; only the version is asked for at run time.
    return "android; " + platform::Application::version();
}

std::string ProblemsWindow::GetAllLogs() {
    std::string logs;
    // The order is fixed, resources first and logic data second, and each part is appended even
    // when its file cannot be read.
    AppendFile(logs, Paths::ResourceFilePath());
    AppendFile(logs, Paths::LogicDataFilePath());
    return logs;
}

void ProblemsWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(_tmpInputField);
    remap.Remap(_sendButton);
    remap.Remap(DisableButtonObj);
}

}  // namespace game
