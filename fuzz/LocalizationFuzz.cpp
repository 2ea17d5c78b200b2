// The localisation term table, loaded over a table already in use, as a content update does.
//
// A table that does not load leaves the one in use as it was. After any load the current
// language is one the table has, under the code the table gives it, and every language and
// term can be chosen and read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Dictionary.h"
#include "platform/base/StaticState.h"
#include "platform/l10n/Localization.h"

namespace {

namespace L = platform::LocalizationManager;

constexpr std::string_view kInUse =
    R"({"languages": [{"name": "English", "code": "en"}, {"name": "Russian", "code": "ru-RU"}],
        "terms": {"gui/ButtonYes": {"en": "Yes", "ru-RU": "Da"}, "gui/Hello": {"en": "Hi {[name]}"}}})";

void CheckCurrentIsListed() {
    const std::string& name = L::CurrentLanguage();
    const std::string& code = L::CurrentLanguageCode();
    const std::vector<platform::LanguageData> languages = L::GetAllLanguages();
    if (name.empty()) {
        fuzz::Check(languages.empty(), "no current language although the table has one");
        return;
    }
    bool listed = false;
    for (const auto& l : languages) listed = listed || (l.name == name && l.code == code);
    fuzz::Check(listed,
                "the current language " + name + " (" + code + ") is not in the table under that code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Check(L::LoadTerms(kInUse), "the table in use does not load");
    fuzz::Check(L::SetCurrentLanguage("Russian"), "the table in use has no Russian");
    const std::vector<std::string> termsBefore = L::GetTermsList();

    if (!L::LoadTerms(std::string_view(reinterpret_cast<const char*>(data), size))) {
        fuzz::Check(L::GetTermsList() == termsBefore, "a table that did not load changed the terms");
        fuzz::Check(L::CurrentLanguageCode() == "ru-RU", "a table that did not load changed the language");
        platform::StaticRegistry::ResetAll();
        return 0;
    }
    CheckCurrentIsListed();
    for (const platform::LanguageData& l : L::GetAllLanguages()) {
        fuzz::Check(L::SetCurrentLanguageCode(l.code),
                    "a listed language cannot be chosen by its code: " + l.code);
        CheckCurrentIsListed();
        (void)L::GetLanguageFromCode(l.code);
    }
    platform::Dictionary<std::string, std::string> parameters;
    for (const std::string& term : L::GetTermsList()) {
        parameters.Set("name", term);
        if (const auto text = L::GetTranslation(term)) {
            (void)L::ApplyParameters(*text, parameters, false);
            (void)L::ApplyParameters(*text, parameters, true);
        }
    }
    platform::StaticRegistry::ResetAll();
    return 0;
}
