#include "content/ui/SampleWindows.h"

#include <string>

#include "content/ui/SampleSettingsWindows.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "ui/windows/BaseWindow.h"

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

}  // namespace

void RegisterSampleWindows() {
    platform::Content::RegisterTemplate(std::string(MessageBoxWindowName),
                                        [] { return BuildWindow(MessageBoxWindowName, true, true); });
    // The settings family, "SettingsWindow" among them, carries its own window classes.
    RegisterSampleSettingsWindows();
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
    AddSampleSettingsWindows(config);
    return config;
}

const std::vector<std::string_view>& SampleWindowNames() {
    static const std::vector<std::string_view> names = {MessageBoxWindowName, SettingsWindowName, RewardWindowName,
                                                        NoInternetWindowName,
                                                        // The settings family.
                                                        InputNameWindowName, LanguageSwitchWindowName,
                                                        DevInfoWindowName, ProblemsWindowName};
    return names;
}

}  // namespace game::samples
