#include "content/ui/SampleWindows.h"

#include <string>

#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/SelectPlayerDataWindow.h"

namespace game::samples {

namespace {

platform::Handle<platform::GameObject> BuildWindow(std::string_view name, bool closableByBack, bool blockScroll) {
    auto root = platform::GameObject::Create(std::string(name), platform::TransformKind::Rect);
    auto window = root->AddComponent<BaseWindow>();
    window->ID = std::string(name);
    window->_closableByBack = closableByBack;
    window->set_BlockScroll(blockScroll);
    return root;
}

WindowProperties Properties(std::string_view name, WindowType type, int32_t priority) {
    WindowProperties p;
    p.name = std::string(name);
    p.type = type;
    p.assetReference.key = std::string(name);
    p.priority = priority;
    return p;
}

platform::Handle<platform::GameObject> Child(const platform::Handle<platform::GameObject>& parent, const std::string& name) {
    auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

// The conflict window: a column per side with its three counts and experience bar, and the two
// choices.
platform::Handle<platform::GameObject> BuildRemoteSaveWarning() {
    auto root = platform::GameObject::Create(std::string(RemoteSaveWarningName), platform::TransformKind::Rect);
    auto window = root->AddComponent<SelectPlayerDataWindow>();
    window->ID = std::string(RemoteSaveWarningName);
    window->_closableByBack = false;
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

void RegisterSampleWindows() {
    platform::Content::RegisterTemplate(std::string(RemoteSaveWarningName), [] { return BuildRemoteSaveWarning(); });
    platform::Content::RegisterTemplate(std::string(MessageBoxWindowName),
                                        [] { return BuildWindow(MessageBoxWindowName, true, true); });
    platform::Content::RegisterTemplate(std::string(SettingsWindowName),
                                        [] { return BuildWindow(SettingsWindowName, true, false); });
    platform::Content::RegisterTemplate(std::string(RewardWindowName),
                                        [] { return BuildWindow(RewardWindowName, false, true); });
    platform::Content::RegisterTemplate(std::string(NoInternetWindowName),
                                        [] { return BuildWindow(NoInternetWindowName, false, true); });
}

WindowsConfig SampleWindowsConfig() {
    WindowsConfig config;
    config.windows.push_back(Properties(MessageBoxWindowName, WindowType::MessageBoxWindow, 0));
    WindowProperties settings = Properties(SettingsWindowName, WindowType::SettingsWindow, 0);
    settings.IsCached = true;
    config.windows.push_back(settings);
    WindowProperties reward = Properties(RewardWindowName, WindowType::RewardWindow, 10);
    reward.IsHideOtherWindows = true;
    reward.IsOverrideShadowColor = true;
    reward.ShadowColor = platform::Color(0.1f, 0.0f, 0.2f, 0.8f);
    config.windows.push_back(reward);
    WindowProperties noInternet = Properties(NoInternetWindowName, WindowType::NoInternet, 100);
    noInternet.IsShowInMetaAction = true;
    noInternet.IsHasShadow = false;
    noInternet.IsHideHUD = false;
    config.windows.push_back(noInternet);
    config.windows.push_back(Properties(RemoteSaveWarningName, WindowType::RemoteSaveWarning, 0));
    return config;
}

const std::vector<std::string_view>& SampleWindowNames() {
    static const std::vector<std::string_view> names = {MessageBoxWindowName, SettingsWindowName, RewardWindowName,
                                                        NoInternetWindowName,
                                                        RemoteSaveWarningName};
    return names;
}

}  // namespace game::samples
