#pragma once
// What the readers of the designers' tab-separated lines share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Number.h"

namespace game::tabseparated {

// A decimal integer as .NET reads one: surrounding white space and a leading sign allowed.
inline bool TryParseNumber(std::string_view text, int32_t& out) {
    int32_t value = 0;
    if (!platform::TryParseInt32(text, value, platform::NumberStyles::Integer)) return false;
    out = value;
    return true;
}

// The text in quotes for a log entry, cut short when long.
inline std::string Quote(std::string_view text) {
    static constexpr size_t MaxShown = 120;
    if (text.size() <= MaxShown) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, MaxShown)) + "...\"";
}

}  // namespace game::tabseparated
