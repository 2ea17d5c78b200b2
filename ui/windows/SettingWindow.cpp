/*
 * Connects the settings buttons to other windows, the store page and the social login.
 * OnEnableAction and OnDisableAction add and remove the same set of click handlers, so the buttons
 * react only while the window is enabled. The window openers go through the windows controller as
 * button requests, while the social handlers check the connection first and then the login
 * manager. Missing buttons, contexts or managers are tolerated: the step is skipped or an error is
 * logged.
 */
#include "ui/windows/SettingWindow.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/network/NetworkTypes.h"
#include "platform/device/Application.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "services/config/RemoteConfigs.h"
#include "services/social/FacebookManager.h"
#include "ui/buttons/BaseButton.h"
#include "ui/config/GameConfigManager.h"

namespace game {

namespace {

bool Online() {
    return platform::Application::internetReachability() != platform::NetworkReachability::NotReachable;
}

// The store page through the game configuration; shared by the button and the rating system's
// fall-back, which may run after the window is gone.
void OpenStorePage() {
    platform::Ref<GameConfigData> config;
    // A missing configuration ends the call silently, whereas an empty link below is logged.
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::GameConfig, config) || !config) return;
    const std::string link = config->Links.Get();
    if (link.empty()) {
        platform::Debug::LogWarning("The game configuration has no store page for this store");
        return;
    }
    platform::Application::OpenURL(link);
}

// Null stands for a missing plugins context as well as for a missing manager, so callers test one
// pointer.
platform::Ref<FacebookManager> Facebook(Contexts& contexts) {
    PluginsContext* plugins = contexts.plugins();
    return plugins && plugins->hasFacebook() ? plugins->facebook()->value : nullptr;
}

// A handle without a button is skipped, so a template may leave a button out.
void Subscribe(const platform::Handle<BaseButton>& button, const Action& handler) {
    if (BaseButton* b = button.Get()) b->Clicked += handler;
}

void Unsubscribe(const platform::Handle<BaseButton>& button, const Action& handler) {
    if (BaseButton* b = button.Get()) b->Clicked -= handler;
}

void ShowWindow(Contexts* contexts, WindowType type) {
    GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
    if (!ui || !ui->hasWindowsController() || !ui->windowsController()->value) {
        platform::Debug::LogError("No window manager is in place to open a window from the settings");
        return;
    }
    // WindowSource::Button lets the controller drop the request while another window is being
    // created or is not fully shown, so a quick double tap does not open two windows.
    ui->windowsController()->value->Show(type, std::function<void(IWindow*)>(), WindowSource::Button);
}

void FailConnect(Contexts* contexts) {
    if (contexts && contexts->gameUI()->hasWindowsController())
        contexts->gameUI()->FailConnectDialog();
    else
        platform::Debug::LogError("The network-problem message cannot show: no window manager is in place.");
}

}  // namespace

void SettingWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    // Enabling can come before the controller hands over its contexts in OnShowAction, so the
    // shared ones fill the gap.
    if (!_contexts) _contexts = Contexts::sharedInstance();
    // Each handler added here needs its counterpart in OnDisableAction. Otherwise a window that is
    // enabled again would answer one click twice.
    Subscribe(_language, platform::Bind(this, &SettingWindow::ChangeLanguage));
    Subscribe(_rateUs, platform::Bind(this, &SettingWindow::RateUs));
    Subscribe(_information, platform::Bind(this, &SettingWindow::OpenDevInfo));
    Subscribe(_facebook, platform::Bind(this, &SettingWindow::OnFacebookButton));
    UpdateData();
    // Hidden at each enable, whatever state the template gives the button.
    if (BaseButton* apple = _apple.Get()) apple->gameObject()->SetActive(false);
}

void SettingWindow::OnDisableAction() {
    BaseWindow::OnDisableAction();
    Unsubscribe(_language, platform::Bind(this, &SettingWindow::ChangeLanguage));
    Unsubscribe(_rateUs, platform::Bind(this, &SettingWindow::RateUs));
    Unsubscribe(_information, platform::Bind(this, &SettingWindow::OpenDevInfo));
    Unsubscribe(_facebook, platform::Bind(this, &SettingWindow::OnFacebookButton));
}

void SettingWindow::ChangeLanguage() {
    ShowWindow(_contexts.get(), WindowType::LanguageSwichWindow);
}

void SettingWindow::OpenDevInfo() {
    ShowWindow(_contexts.get(), WindowType::DevInfoWindow);
}

void SettingWindow::RateUs() {
    if (!_contexts) return;
    InputContext& input = *_contexts->input();
    // Once a rating request is marked in the input context, a further press goes straight to the
    // store page. The first press sets the mark and passes the store page as the fall-back.
    if (input.hasRateApp() && input.rateApp()->value) {
        CallApplicationPage();
        return;
    }
    input.ReplaceRateApp(true, platform::Delegate<void()>(&OpenStorePage));
}

void SettingWindow::CallApplicationPage() {
    OpenStorePage();
}

void SettingWindow::UpdateData() {
    BaseWindow::UpdateData();
    platform::Localize* caption = _facebookText.Get();
    if (!caption) return;
    // UpdateData can be called from outside, so it does not rely on OnEnableAction having set the
    // contexts.
    Contexts* contexts = _contexts ? _contexts.get() : Contexts::sharedInstance().get();
    const platform::Ref<FacebookManager> facebook = contexts ? Facebook(*contexts) : nullptr;
    // Without a manager the caption offers to connect, as it does for a logged-out player.
    caption->SetTerm(facebook && facebook->IsLoggedIn() ? DisconnectFacebookTerm : ConnectFacebookTerm);
}

// The connection is required for logging out as well as for logging in. The caption is not touched
// here; it changes when UpdateData is called.
void SettingWindow::OnFacebookButton() {
    if (!Online()) {
        FailConnect(_contexts.get());
        return;
    }
    const platform::Ref<FacebookManager> facebook = _contexts ? Facebook(*_contexts) : nullptr;
    if (!facebook) {
        platform::Debug::LogError("The social login is not available: no social-login manager is in place.");
        return;
    }
    if (facebook->IsLoggedIn())
        facebook->LogOut();
    else
        facebook->LogIn("settings");
}

void SettingWindow::OnAppleButton() {
    if (!Online()) {
        FailConnect(_contexts.get());
        return;
    }
    if (IAppleSignInManager::IsInitializedAndLogged()) return;
    PluginsContext* plugins = _contexts ? _contexts->plugins() : nullptr;
    if (!plugins || !plugins->hasAppleSingIn() || !plugins->appleSingIn()->value) {
        platform::Debug::LogError("The Apple sign-in is not available: no sign-in manager is in place.");
        return;
    }
    // The sign-in may finish after the window has gone, so the callback holds a handle and closes
    // the window only if it still exists.
    platform::Handle<SettingWindow> self(this);
    plugins->appleSingIn()->value->ConnectApple([self] {
        if (SettingWindow* window = self.Get()) window->Close();
    });
}

// These are the handles the copy constructor copies; a new one has to be added in both places.
void SettingWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(_language);
    remap.Remap(_rateUs);
    remap.Remap(_information);
    remap.Remap(_facebook);
    remap.Remap(_apple);
    remap.Remap(_facebookText);
}

}  // namespace game
