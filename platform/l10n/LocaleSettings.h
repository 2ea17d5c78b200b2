#pragma once
// The engine's locale settings: the locales the build offers (in the same order as the
// localisation package's enabled languages), the selected one (the device's locale until the game
// picks another), and per locale its metadata, where a fallback entry names the locale to use in
// its place.

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {

// One metadata entry attached to a locale.
class ILocaleMetadata {
public:
    virtual ~ILocaleMetadata() = default;
};

// Points at the locale to use when this one has no language of its own.
class FallbackLocale final : public ILocaleMetadata {
public:
    explicit FallbackLocale(std::string localeCode) : Locale(std::move(localeCode)) {}
    std::string Locale;
};

struct Locale {
    std::string code;
    // In designer order; a null entry is an empty slot.
    std::vector<Ref<ILocaleMetadata>> metadata;
};

namespace LocalizationSettings {

const std::vector<Locale>& AvailableLocales();
void SetAvailableLocales(std::vector<Locale> locales);
// The device's locale until set; a locale with an empty code when the device tells none.
const Locale& SelectedLocale();
void SetSelectedLocale(Locale locale);

}  // namespace LocalizationSettings

}  // namespace platform
