#pragma once
// The localisation package: a term table (JSON, below), the enabled languages in order, the
// current language and a change event. A term's text in a language, or none when the table has
// none (an empty text is a text). Locale codes match exactly, else by their language part
// ("en-US" finds "en").
//
//     {"languages": [{"name": "English", "code": "en"}, {"name": "Russian", "code": "ru"}],
//      "terms": {"gui/ButtonYes": {"en": "Yes", "ru": "Da"}}}
//
// Parameters in texts are written "{[name]}".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"

namespace platform {

class TextLabel;

struct LanguageData {
    std::string name;
    std::string code;
    bool enabled = true;
};

namespace LocalizationManager {

// Replaces the table. Malformed text is logged as an error and the table is kept.
bool LoadTerms(std::string_view json);
void AddLanguage(std::string name, std::string code);
void SetTerm(const std::string& term, const std::string& languageCode, std::string text);
void Clear();

std::optional<std::string> GetTranslation(std::string_view term);
std::optional<std::string> GetTranslation(std::string_view term, std::string_view languageCode);
bool TryGetTranslation(std::string_view term, std::string& text);
std::vector<std::string> GetTermsList();

// Enabled languages in table order.
std::vector<LanguageData> GetAllLanguages();
std::vector<std::string> GetAllLanguagesCode();
// "" when no language is set and the table has none.
const std::string& CurrentLanguage();
const std::string& CurrentLanguageCode();
// By name; false (nothing changes) for an unknown or disabled language.
bool SetCurrentLanguage(std::string_view name);
bool SetCurrentLanguageCode(std::string_view code);
// The language name for a locale code, or "".
std::string GetLanguageFromCode(std::string_view code);
bool HasLanguage(std::string_view name);

// Raised after the current language changes (and by LocalizeAll).
Event<>& OnLocalizeEvent();
void LocalizeAll();

// Fills "{[name]}" placeholders.
std::string ApplyParameters(std::string text, const Dictionary<std::string, std::string>& parameters,
                            bool localizeParameters);

}  // namespace LocalizationManager

// A localised label: writes its term's text (parameters filled) into the label on its object
// when enabled, when its term or parameters change and on every language change. A term
// without text leaves the label as it was.
class Localize final : public Behaviour {
public:
    Localize() = default;
    Localize(const Localize& o)
        : Behaviour(o), Term(o.Term), localizeParameters(o.localizeParameters), target(o.target), parameters_(o.parameters_) {}
    std::string Term;
    // Parameter values are themselves terms to translate.
    bool localizeParameters = false;
    Handle<TextLabel> target;  // the label on this object when unset

    void SetTerm(std::string term);
    void SetParameter(const std::string& name, std::string value);
    void ClearParameters();
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    Dictionary<std::string, std::string> parameters_;
};

}  // namespace platform
