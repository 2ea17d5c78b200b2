#pragma once
// The sample templates of the settings family of windows, each under a first child "Root":
// "SettingsWindow" (language, rating, information and the two social buttons), "InputNameWindow"
// (a name field, OK and its greyed copy), "LanguageSwichWindow" (one toggle per sample
// language), "DevInfoWindow" (version, player id and social id lines) and "ProblemsWindow" (a
// message field, send and its greyed copy, mail to SampleSupportAddress without a game
// configuration).

#include <string_view>
#include <vector>

#include "platform/l10n/Localization.h"
#include "ui/windows/WindowProperties.h"

namespace game::samples {

inline constexpr std::string_view InputNameWindowName = "InputNameWindow";
inline constexpr std::string_view LanguageSwitchWindowName = "LanguageSwichWindow";
inline constexpr std::string_view DevInfoWindowName = "DevInfoWindow";
inline constexpr std::string_view ProblemsWindowName = "ProblemsWindow";
inline constexpr std::string_view SampleSupportAddress = "support@vexa.example";

// The languages the language window's sample offers, in toggle order.
const std::vector<platform::LanguageData>& SampleLanguages();

// Registers "SettingsWindow" and the four other templates.
void RegisterSampleSettingsWindows();
// The four windows besides "SettingsWindow", appended to the configuration.
void AddSampleSettingsWindows(WindowsConfig& config);

}  // namespace game::samples
