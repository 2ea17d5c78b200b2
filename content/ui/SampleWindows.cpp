/*
 * Builds sample windows as object trees in code and describes them to the window system. The
 * builders each create a root carrying a window class, then point that class's fields at freshly
 * made children. RegisterSampleWindows files the builders in the content registry, and
 * SampleWindowsConfig lists windows whose asset keys are those same registry names, so a shared
 * name constant joins a configuration entry to its template. SampleWindowNames repeats the names
 * as a plain list. The three are kept in step by hand: a window added to one belongs in the others
 * too. The settings and reward families take part through their own register and add functions.
 */
#include "content/ui/SampleWindows.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "content/ui/SampleRewardWindows.h"
#include "content/ui/SampleSettingsWindows.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/LicenseAgreementWindow.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/NoGemsWindow.h"
#include "ui/windows/NoInternetWindow.h"
#include "ui/windows/WarningWindow.h"
#include "ui/windows/SelectPlayerDataWindow.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using parts::TypedWindow;

platform::Handle<platform::GameObject> BuildMessageBox() {
    auto box = TypedWindow<MessageBoxWindow>(MessageBoxWindowName, true);
    // The registry wants the root object, while TypedWindow yields the window component, so the
    // builder goes back from the component to its object.
    platform::Handle<platform::GameObject> root(box->gameObject());
    box->TitleText = Label(root, "Title");
    box->BodyText = Label(root, "Body");
    // The box keeps the button's object, not its Button component, so a whole button can be shown
    // or hidden. Its caption is a child of that object and goes with it.
    box->ButtonOkOne = Child(root, "ButtonOkOne");
    box->ButtonOkOne->AddComponent<platform::Button>();
    box->BtnText = Label(box->ButtonOkOne, "Text");
    box->ButtonOkTwo = Child(root, "ButtonOkTwo");
    box->ButtonOkTwo->AddComponent<platform::Button>();
    box->BtnText2 = Label(box->ButtonOkTwo, "Text");
    box->ButtonCancel = Child(root, "ButtonCancel");
    box->ButtonCancel->AddComponent<platform::Button>();
    box->BtnCancelText = Label(box->ButtonCancel, "Text");
    // The template starts in its one-button form: ButtonOkOne stays active, and these two are
    // hidden until something turns them on.
    box->ButtonOkTwo->SetActive(false);
    box->ButtonCancel->SetActive(false);
    return root;
}

platform::Handle<platform::GameObject> BuildWarning() {
    auto warning = TypedWindow<WarningWindow>(WarningWindowName, true);
    platform::Handle<platform::GameObject> root(warning->gameObject());
    warning->_warningText = Label(root, "Text");
    return root;
}

platform::Handle<platform::GameObject> BuildNoGems() {
    auto noGems = TypedWindow<NoGemsWindow>(NoGemsWindowName, true);
    platform::Handle<platform::GameObject> root(noGems->gameObject());
    noGems->count = Label(root, "Count");
    // This field holds the Button component that AddComponent returns, unlike the message box,
    // whose fields hold the button objects.
    noGems->toShopButton = Child(root, "ToShopButton")->AddComponent<platform::Button>();
    return root;
}

// The start-up waits for the acceptance, so the back key must not close it.
platform::Handle<platform::GameObject> BuildLicenseAgreement() {
    // The false passed here, where the message box passes true, is the setting that keeps the back
    // key from closing the window.
    auto agreement = TypedWindow<LicenseAgreementWindow>(LicenseAgreementWindowName, false);
    platform::Handle<platform::GameObject> root(agreement->gameObject());
    Label(root, "Text");
    agreement->confirmButton = Child(root, "ConfirmButton")->AddComponent<platform::Button>();
    return root;
}

// Fills the four values that vary between windows and leaves the rest at the defaults of
// WindowProperties. The name also becomes the asset key, which must equal the name the template is
// registered under. For example, NoGemsWindowName gives both name and key "NoGemsWindow".
WindowProperties Properties(std::string_view name, WindowType type, int32_t priority) {
    WindowProperties p;
    p.name = std::string(name);
    p.type = type;
    p.assetReference.key = std::string(name);
    p.priority = priority;
    return p;
}

// The conflict window: a column per side with its three counts and experience bar, and the two
// choices.
platform::Handle<platform::GameObject> BuildRemoteSaveWarning() {
    // This root is put together without TypedWindow, so the ID and the back-key setting have to be
    // assigned here by hand.
    auto root = platform::GameObject::Create(std::string(RemoteSaveWarningName), platform::TransformKind::Rect);
    auto window = root->AddComponent<SelectPlayerDataWindow>();
    window->ID = std::string(RemoteSaveWarningName);
    window->_closableByBack = false;
    // Both columns use the same child names, and only the parent tells them apart: "Gems" under
    // "Local" is the local count, "Gems" under "Remote" the remote one.
    auto local = Child(root, "Local");
    auto remote = Child(root, "Remote");
    window->localGemsCountLabel = Child(local, "Gems")->AddComponent<platform::TextLabel>();
    window->localCoinsCountLabel = Child(local, "Coins")->AddComponent<platform::TextLabel>();
    window->localLevelCountLabel = Child(local, "Level")->AddComponent<platform::TextLabel>();
    window->localFiller = Child(local, "Filler")->AddComponent<platform::Image>();
    window->localDataSelectButton = Child(local, "Select")->AddComponent<platform::Button>();
    window->remoteGemsCountLabel = Child(remote, "Gems")->AddComponent<platform::TextLabel>();
    window->remoteCoinsCountLabel = Child(remote, "Coins")->AddComponent<platform::TextLabel>();
    window->remoteLevelCountLabel = Child(remote, "Level")->AddComponent<platform::TextLabel>();
    window->remoteFiller = Child(remote, "Filler")->AddComponent<platform::Image>();
    window->remoteDataSelectButton = Child(remote, "Select")->AddComponent<platform::Button>();
    return root;
}

}  // namespace

// Templates are passed as lambdas that capture nothing, so they stay valid after this function
// returns and can be registered again at any time.
void RegisterSampleWindows() {
    platform::Content::RegisterTemplate(std::string(MessageBoxWindowName), [] { return BuildMessageBox(); });
    // The settings family, "SettingsWindow" among them, carries its own window classes.
    RegisterSampleSettingsWindows();
    platform::Content::RegisterTemplate(std::string(RemoteSaveWarningName), [] { return BuildRemoteSaveWarning(); });
    // "RewardWindow", "LevelUpWindow" and "DailyTaskRewardWindow" carry the reward window classes.
    RegisterSampleRewardWindows();
    // There are no fields to wire for this window, so it is built in place. Its registered name is
    // "NoInternet", without the "Window" ending.
    platform::Content::RegisterTemplate(std::string(NoInternetWindowName), [] {
        return platform::Handle<platform::GameObject>(
            TypedWindow<NoInternetWindow>(NoInternetWindowName, false)->gameObject());
    });
    platform::Content::RegisterTemplate(std::string(WarningWindowName), [] { return BuildWarning(); });
    platform::Content::RegisterTemplate(std::string(NoGemsWindowName), [] { return BuildNoGems(); });
    platform::Content::RegisterTemplate(std::string(LicenseAgreementWindowName), [] { return BuildLicenseAgreement(); });
}

WindowsConfig SampleWindowsConfig() {
    WindowsConfig config;
    config.windows.push_back(Properties(MessageBoxWindowName, WindowType::MessageBoxWindow, 0));
    WindowProperties settings = Properties(SettingsWindowName, WindowType::SettingsWindow, 0);
    // push_back stores a copy, so flags must be set before it; a later change to the local
    // variable would not reach the configuration. The same holds for the reward and no-internet
    // entries.
    settings.IsCached = true;
    config.windows.push_back(settings);
    WindowProperties reward = Properties(RewardWindowName, WindowType::RewardWindow, 10);
    reward.IsHideOtherWindows = true;
    reward.IsOverrideShadowColor = true;
    // A dark violet at 80 percent opacity, set together with the flag that says this window
    // overrides the shadow colour.
    reward.ShadowColor = platform::Color(0.1f, 0.0f, 0.2f, 0.8f);
    // A cut-scene's reward (its AddReward line) shows while the cut-scene holds the meta action.
    reward.IsShowInMetaAction = true;
    config.windows.push_back(reward);
    // Priority 100 is the highest set in this function; the next is the reward window's 10, and
    // the others here use 0.
    WindowProperties noInternet = Properties(NoInternetWindowName, WindowType::NoInternet, 100);
    noInternet.IsShowInMetaAction = true;
    noInternet.IsHasShadow = false;
    noInternet.IsHideHUD = false;
    config.windows.push_back(noInternet);
    config.windows.push_back(Properties(WarningWindowName, WindowType::WarningWindow, 0));
    config.windows.push_back(Properties(NoGemsWindowName, WindowType::NoGemsWindow, 0));
    config.windows.push_back(Properties(LicenseAgreementWindowName, WindowType::LicenseAgreementWindow, 0));
    // Both calls append their families' entries to this same configuration, so it must not be
    // returned before them.
    AddSampleSettingsWindows(config);
    AddSampleRewardWindows(config);
    config.windows.push_back(Properties(RemoteSaveWarningName, WindowType::RemoteSaveWarning, 0));
    return config;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Its views point at the name constants, which last just as long.
const std::vector<std::string_view>& SampleWindowNames() {
    static const std::vector<std::string_view> names = {MessageBoxWindowName, SettingsWindowName, RewardWindowName,
                                                        NoInternetWindowName,
                                                        WarningWindowName, NoGemsWindowName,
                                                        LicenseAgreementWindowName,
                                                        // The settings family.
                                                        InputNameWindowName, LanguageSwitchWindowName,
                                                        DevInfoWindowName, ProblemsWindowName,
                                                        RemoteSaveWarningName, LevelUpWindowName,
                                                        DailyTaskRewardWindowName};
    return names;
}

}  // namespace game::samples
