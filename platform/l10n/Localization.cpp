/*
 * Holds one shared table of languages, texts by term and language code, the current language and
 * the change event; the manager functions edit and query it. Texts are looked up by the current
 * language's code, so its name and code are set together. Choosing a different language raises the
 * event, on which subscribed labels fetch their text, fill its placeholders and show it. Loading a
 * table, adding a language or setting a term raises nothing, so labels on screen keep their text
 * until LocalizeAll or the next change.
 */
#include "platform/l10n/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace platform {
namespace {

struct Table {
    std::vector<LanguageData> languages;
    // term → language code → text
    Dictionary<std::string, Dictionary<std::string, std::string>> terms;
    // An empty name means no language is chosen yet, which is what EnsureCurrent tests.
    std::string current, currentCode;
    Event<> changed;
};
Table& T() { return StaticState<Table>::Get(); }

// Two full passes, so an exact match late in the list beats an earlier match by language part.
// With "en-GB" and "en" enabled, "en" finds the second, while "en-US" matches neither exactly and
// takes "en-GB", the first whose part is "en". The pointer goes into the language list and is good
// only until that list changes.
const LanguageData* ByCode(std::string_view code) {
    for (const LanguageData& l : T().languages)
        if (l.enabled && l.code == code) return &l;
    const std::string_view lang = code.substr(0, code.find_first_of("-_"));
    for (const LanguageData& l : T().languages)
        if (l.enabled && l.code.substr(0, l.code.find_first_of("-_")) == lang) return &l;
    return nullptr;
}

// Falls back to the first enabled language without raising the change event; with none enabled,
// both strings stay empty and the next call tries again.
void EnsureCurrent() {
    Table& t = T();
    if (!t.current.empty()) return;
    for (const LanguageData& l : t.languages)
        if (l.enabled) {
            t.current = l.name;
            t.currentCode = l.code;
            return;
        }
}

void RaiseChanged() {
    Event<>& e = T().changed;
    if (!e.Empty()) Guarded([&] { e.Invoke(); });
}

}  // namespace

namespace LocalizationManager {

bool LoadTerms(std::string_view json) {
    // Parsing fills a separate table, so an exception halfway through leaves the live one
    // untouched.
    Table next;
    try {
        const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json.begin(), json.end());
        if (!doc.is_object()) throw nlohmann::json::other_error::create(501, "the table is not an object", nullptr);
        if (doc.contains("languages"))
            for (const auto& l : doc.at("languages")) {
                LanguageData language{l.at("name").get<std::string>(), l.at("code").get<std::string>(),
                                      l.value("enabled", true)};
                // The current language is kept by name and texts by code: a language without
                // either could be neither chosen nor read.
                if (language.name.empty() || language.code.empty()) {
                    Debug::LogError("Localization: a language without a name or a code is left out (\"" +
                                    language.name + "\", \"" + language.code + "\")");
                    continue;
                }
                next.languages.push_back(std::move(language));
            }
        if (doc.contains("terms"))
            for (const auto& [term, texts] : doc.at("terms").items()) {
                // The term is entered before its texts are looked at, so a term without any string
                // text still appears in GetTermsList.
                Dictionary<std::string, std::string>& byCode = next.terms[term];
                for (const auto& [code, text] : texts.items())
                    if (text.is_string()) byCode[code] = text.get<std::string>();
            }
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(std::string("Localization: the term table could not be read: ") + e.what());
        return false;
    }
    Table& t = T();
    // Only languages and terms are moved over; replacing the whole table would drop the
    // subscribers held in the event.
    t.languages = std::move(next.languages);
    t.terms = std::move(next.terms);
    // Keep the current language when the new table still has it, under the code the new table
    // gives it: texts are looked up by that code.
    if (!t.current.empty()) {
        // The name is taken out before clearing, so that a language missing or disabled in the new
        // table leaves the current one empty and EnsureCurrent picks another.
        const std::string kept = std::move(t.current);
        t.current.clear();
        t.currentCode.clear();
        for (const LanguageData& l : t.languages)
            if (l.enabled && l.name == kept) {
                t.current = l.name;
                t.currentCode = l.code;
                break;
            }
    }
    EnsureCurrent();
    return true;
}

void AddLanguage(std::string name, std::string code) {
    T().languages.push_back({std::move(name), std::move(code), true});
    EnsureCurrent();
}

void SetTerm(const std::string& term, const std::string& code, std::string text) { T().terms[term][code] = std::move(text); }

// Subscribers stay attached, and labels are not told.
void Clear() {
    Table& t = T();
    t.languages.clear();
    t.terms.Clear();
    t.current.clear();
    t.currentCode.clear();
}

// The code must match exactly here: texts stored under "en" are not found with "en-US". Callers
// holding a device locale go through SetCurrentLanguageCode, which does match by language part.
std::optional<std::string> GetTranslation(std::string_view term, std::string_view code) {
    const auto* byCode = T().terms.Find(std::string(term));
    if (!byCode) return std::nullopt;
    if (const std::string* s = byCode->Find(std::string(code))) return *s;
    return std::nullopt;
}

std::optional<std::string> GetTranslation(std::string_view term) {
    EnsureCurrent();
    return GetTranslation(term, T().currentCode);
}

// On a miss the text is emptied, so only the return value tells a missing text from an empty one.
bool TryGetTranslation(std::string_view term, std::string& text) {
    const std::optional<std::string> t = GetTranslation(term);
    text = t.value_or(std::string());
    return t.has_value();
}

std::vector<std::string> GetTermsList() { return T().terms.Keys(); }

std::vector<LanguageData> GetAllLanguages() {
    std::vector<LanguageData> out;
    for (const LanguageData& l : T().languages)
        if (l.enabled) out.push_back(l);
    return out;
}

std::vector<std::string> GetAllLanguagesCode() {
    std::vector<std::string> out;
    for (const LanguageData& l : GetAllLanguages()) out.push_back(l.code);
    return out;
}

const std::string& CurrentLanguage() {
    EnsureCurrent();
    return T().current;
}

const std::string& CurrentLanguageCode() {
    EnsureCurrent();
    return T().currentCode;
}

bool SetCurrentLanguage(std::string_view name) {
    for (const LanguageData& l : T().languages)
        if (l.enabled && l.name == name) {
            // Compared before the assignment below overwrites the old name. Choosing the current
            // language again still refreshes its code but raises no event.
            const bool changed = T().current != l.name;
            T().current = l.name;
            T().currentCode = l.code;
            // Raised once name and code are both in place, since handlers look texts up at once.
            // The loop is left right after, so a handler may change the language list.
            if (changed) RaiseChanged();
            return true;
        }
    return false;
}

bool SetCurrentLanguageCode(std::string_view code) {
    const LanguageData* l = ByCode(code);
    return l && SetCurrentLanguage(l->name);
}

std::string GetLanguageFromCode(std::string_view code) {
    const LanguageData* l = ByCode(code);
    return l ? l->name : std::string();
}

bool HasLanguage(std::string_view name) {
    for (const LanguageData& l : T().languages)
        if (l.enabled && l.name == name) return true;
    return false;
}

Event<>& OnLocalizeEvent() { return T().changed; }
void LocalizeAll() { RaiseChanged(); }

std::string ApplyParameters(std::string text, const Dictionary<std::string, std::string>& parameters, bool localizeParameters) {
    for (const auto& p : parameters) {
        const std::string key = "{[" + p.Key + "]}";
        std::string value = p.Value;
        // A value that is not a known term, such as a number, is inserted as it stands.
        if (localizeParameters)
            if (std::optional<std::string> t = GetTranslation(value)) value = *t;
        // The search resumes behind the inserted value, so a value containing its own placeholder
        // cannot loop forever. For "{[n]} left" with n as "3", the five characters at 0 become "3"
        // and the search goes on from 1. Placeholders brought in by a value are still filled by
        // parameters that come later in the dictionary.
        for (size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + value.size()))
            text.replace(pos, key.size(), value);
    }
    return text;
}

}  // namespace LocalizationManager

void Localize::SetTerm(std::string term) {
    Term = std::move(term);
    if (isActiveAndEnabled()) OnLocalize();
}

// On a disabled label the value is just stored; OnEnable writes the text later.
void Localize::SetParameter(const std::string& name, std::string value) {
    parameters_[name] = std::move(value);
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::ClearParameters() { parameters_.Clear(); }

// An explicitly set target wins over the label on the same object. Each early return leaves the
// label's present text alone.
void Localize::OnLocalize() {
    TextLabel* label = target.Get();
    if (!label) label = GetComponent<TextLabel>().Get();
    if (!label || Term.empty()) return;
    const std::optional<std::string> text = LocalizationManager::GetTranslation(Term);
    if (!text) return;
    label->set_text(LocalizationManager::ApplyParameters(*text, parameters_, localizeParameters));
}

// Writes the text at once as well as subscribing, because the language may have changed while the
// label was disabled and not listening.
void Localize::OnEnable() {
    LocalizationManager::OnLocalizeEvent() += Bind(this, &Localize::OnLocalize);
    OnLocalize();
}

void Localize::OnDisable() { LocalizationManager::OnLocalizeEvent() -= Bind(this, &Localize::OnLocalize); }

}  // namespace platform
