#pragma once
// Localised text by token ("gui/ButtonYes"): the current language's text from the term table,
// with a random common phrase when a token has none, and a one-parameter form that fills
// "%name%" in.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace game {

// What the localisation package offers the game: a term's text in the current language, or
// none when the table has no text for it (an empty text is a text).
class ITermTable {
public:
    virtual ~ITermTable() = default;
    virtual std::optional<std::string> GetTranslation(std::string_view term) const = 0;
};

// A term table held in memory; the default until the localisation package puts its own in place.
class InMemoryTermTable final : public ITermTable {
public:
    std::optional<std::string> GetTranslation(std::string_view term) const override;
    void Set(const std::string& term, std::string text);
    void Remove(const std::string& term);
    void Clear();

private:
    platform::Dictionary<std::string, std::string> texts_;
};

namespace LocalizationHelper {

inline constexpr const char* MergePrefix = "merge";
inline constexpr const char* MergeTutorialPrefix = "tutorial_merge";
// The fallbacks of a token without text, in this order.
inline constexpr std::array<const char*, 3> CommonPhrases = {"common_phrases/phrase_1", "common_phrases/phrase_2",
                                                             "common_phrases/phrase_3"};

// The table lookups go to; an in-memory one until another is set. Resets with the runtime.
ITermTable& GetTermTable();
// Null puts back a fresh in-memory table.
void SetTermTable(platform::Ref<ITermTable> table);
// The default table, for tests and tools that fill terms by hand; MisuseError while another
// table is in place.
InMemoryTermTable& DefaultTermTable();

// The token's text (an empty text included); without one, the text of a common phrase drawn
// from the engine's random source, or "" when that has none either.
std::string GetStringByToken(std::string_view token);
// As above, with every "%" + param + "%" (exact case) replaced by value.
std::string GetStringByToken(std::string_view token, std::string_view param, std::string_view value);
// Whether the token has a non-empty text, given in `text` (no fallback; "" when none).
bool HasLocalization(std::string_view token, std::string& text);

}  // namespace LocalizationHelper

}  // namespace game
