#pragma once
// Sample windows, each a template of the same name whose root carries a BaseWindow with that ID:
// "MessageBoxWindow" (plain, priority 0), "SettingsWindow" (priority 0, kept after closing),
// "RewardWindow" (priority 10, hides the windows beneath it, own shadow colour) and
// "NoInternet" (priority 100, may open during an important meta action, no shadow, HUD kept).
// The system windows carry their own classes: "MessageBoxWindow" (title, body, the one-button and
// two-button confirm buttons and the cancel button, each with its caption), "NoInternet",
// "WarningWindow" (its text), "NoGemsWindow" (the missing count and the shop button) and
// "LicenseAgreementWindow" (the confirm button; the back key cannot close it); besides them the
// settings family of content/ui/SampleSettingsWindows.h, the reward windows of
// content/ui/SampleRewardWindows.h ("LevelUpWindow" priority 11), and "RemoteSaveWarning" (the progress
// conflict window; priority 0, so its message boxes open over it; not closed by the back key).

#include <string_view>
#include <vector>

#include "ui/windows/WindowProperties.h"

namespace game::samples {

inline constexpr std::string_view MessageBoxWindowName = "MessageBoxWindow";
inline constexpr std::string_view SettingsWindowName = "SettingsWindow";
inline constexpr std::string_view RewardWindowName = "RewardWindow";
inline constexpr std::string_view NoInternetWindowName = "NoInternet";
inline constexpr std::string_view WarningWindowName = "WarningWindow";
inline constexpr std::string_view NoGemsWindowName = "NoGemsWindow";
inline constexpr std::string_view LicenseAgreementWindowName = "LicenseAgreementWindow";
inline constexpr std::string_view RemoteSaveWarningName = "RemoteSaveWarning";

// Registers the templates (again after a runtime reset).
void RegisterSampleWindows();
// The windows configuration naming every sample window.
WindowsConfig SampleWindowsConfig();
// The names of every sample window template.
const std::vector<std::string_view>& SampleWindowNames();

}  // namespace game::samples
