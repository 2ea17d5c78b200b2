/*
 * Settles the interface language once and applies it to both the game's localization and the
 * engine's locale settings. A single index drives both, so the enabled languages and the available
 * locales must be kept in the same order.
 */
#include "services_startup/StartLanguage.h"

#include <optional>
#include <string>
#include <vector>

#include "core/helpers/TimeHelper.h"
#include "platform/l10n/LocaleSettings.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace game {

namespace {

// The position of the enabled language whose code is exactly `code`; a nearby language ("en" for
// "en-GB") does not count, so a fallback entry can still choose.
std::optional<int> FindExact(const std::vector<platform::LanguageData>& languages, const std::string& code) {
    // CheckCustomLocales returns an empty code when there is no fallback entry; that counts as no
    // match here.
    if (code.empty()) return std::nullopt;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == code) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

void StartLanguage::CheckLanguage() {
    if (platform::PlayerPrefs::GetInt(LanguageKey, -1) != -1) return;

    namespace L = platform::LocalizationManager;
    const std::vector<platform::LanguageData> languages = L::GetAllLanguages();
    const platform::Locale selected = platform::LocalizationSettings::SelectedLocale();
    // The exact code is tried before the fallback. With languages "de" and "en" and a selected
    // "en-GB" whose fallback names "en", the first search finds nothing and the second gives index
    // 1.
    std::optional<int> index = FindExact(languages, selected.code);
    if (!index) index = FindExact(languages, CheckCustomLocales(selected));
    // Without a match the second entry is taken, not the first.
    const int chosen = index ? *index : 1;
    // Stored before the range checks below, so the choice stands for later runs even if either
    // list is too short to apply it.
    platform::PlayerPrefs::SetInt(LanguageKey, chosen);
    // With a single enabled language and no match, chosen is 1 and the size is 1, so the current
    // language stays. The locale list is checked separately because its length may differ.
    if (chosen < static_cast<int>(languages.size()))
        L::SetCurrentLanguage(languages[static_cast<size_t>(chosen)].name);
    else
        platform::Debug::LogWarning("No enabled language at index " + std::to_string(chosen) +
                                    "; the current language is kept");

    const std::vector<platform::Locale>& locales = platform::LocalizationSettings::AvailableLocales();
    if (chosen < static_cast<int>(locales.size()))
        platform::LocalizationSettings::SetSelectedLocale(locales[static_cast<size_t>(chosen)]);
    else
        platform::Debug::LogWarning("No available locale at index " + std::to_string(chosen) +
                                    "; the selected locale is kept");
    // Comes last so that the reload happens after both the language and the locale have been set.
    TimeHelper::ReloadLanguage();
}

std::string StartLanguage::CheckCustomLocales(const platform::Locale& locale) {
    // Null entries are passed over. The search ends at the first fallback entry, even if the game
    // has no language with its code; later entries are not tried.
    for (const platform::Ref<platform::ILocaleMetadata>& entry : locale.metadata) {
        if (!entry) continue;
        if (const auto* fallback = dynamic_cast<const platform::FallbackLocale*>(entry.get())) return fallback->Locale;
    }
    return {};
}

}  // namespace game
