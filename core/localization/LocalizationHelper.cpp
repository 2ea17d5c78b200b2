/*
 * Looks up localised text in one replaceable term table held in runtime state. Both
 * GetStringByToken forms fall back to a common phrase when the table has no text, while
 * HasLocalization asks the table directly and so reports a real miss.
 */
#include "core/localization/LocalizationHelper.h"

#include <utility>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/random/EngineRandom.h"
#include "platform/text/Strings.h"

namespace game {

std::optional<std::string> InMemoryTermTable::GetTranslation(std::string_view term) const {
    const std::string* text = texts_.Find(std::string(term));
    if (!text) return std::nullopt;
    return *text;
}

void InMemoryTermTable::Set(const std::string& term, std::string text) { texts_[term] = std::move(text); }
void InMemoryTermTable::Remove(const std::string& term) { texts_.Remove(term); }
void InMemoryTermTable::Clear() { texts_.Clear(); }

namespace LocalizationHelper {

namespace {
struct State {
    // Never null: it starts with a table and SetTermTable swaps null for a new one, which lets
    // GetTermTable dereference it unchecked.
    platform::Ref<ITermTable> table = platform::MakeRef<InMemoryTermTable>();
};
State& Current() { return platform::StaticState<State>::Get(); }
}  // namespace

ITermTable& GetTermTable() { return *Current().table; }

void SetTermTable(platform::Ref<ITermTable> table) {
    Current().table = table ? std::move(table) : platform::MakeRef<InMemoryTermTable>();
}

InMemoryTermTable& DefaultTermTable() {
    auto* table = dynamic_cast<InMemoryTermTable*>(Current().table.get());
    if (!table) {
        throw platform::MisuseError("Another term table is in place.",
                                    "Fill terms through that table, or SetTermTable(nullptr) first.");
    }
    return *table;
}

std::string GetStringByToken(std::string_view token) {
    const ITermTable& table = GetTermTable();
    if (std::optional<std::string> text = table.GetTranslation(token)) return std::move(*text);
    // Drawn only on a miss, so a token with text uses up no random number. The phrase is read
    // straight from the table, so a missing phrase ends as an empty string, not another draw.
    const int32_t index = platform::EngineRandom::Range(0, static_cast<int32_t>(CommonPhrases.size()));
    return table.GetTranslation(CommonPhrases[static_cast<size_t>(index)]).value_or(std::string());
}

std::string GetStringByToken(std::string_view token, std::string_view param, std::string_view value) {
    std::string key;
    key.reserve(param.size() + 2);
    key.append("%").append(param).append("%");
    // The replacement also runs over a fallback phrase. For param "count" the key is "%count%".
    return platform::Strings::Replace(GetStringByToken(token), key, value);
}

bool HasLocalization(std::string_view token, std::string& text) {
    // Overwrites text even when the result is false.
    text = GetTermTable().GetTranslation(token).value_or(std::string());
    return !text.empty();
}

}  // namespace LocalizationHelper

}  // namespace game
