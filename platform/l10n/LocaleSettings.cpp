/*
 * Keeps the offered locales and the selected one in one shared state object; the getters return
 * references into it, so a held reference sees later sets, and selecting does not consult the
 * offered list.
 */
#include "platform/l10n/LocaleSettings.h"

#include <utility>

#include "platform/base/StaticState.h"

namespace platform::LocalizationSettings {
namespace {

struct Settings {
    std::vector<Locale> available;
    Locale selected;
};
Settings& S() { return StaticState<Settings>::Get(); }

}  // namespace

const std::vector<Locale>& AvailableLocales() { return S().available; }
void SetAvailableLocales(std::vector<Locale> locales) { S().available = std::move(locales); }
const Locale& SelectedLocale() { return S().selected; }
void SetSelectedLocale(Locale locale) { S().selected = std::move(locale); }

}  // namespace platform::LocalizationSettings
