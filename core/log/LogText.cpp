/*
 * Turns a boxed value into text, choosing the conversion at compile time for each type the box can
 * hold; an empty box gives an empty string.
 */
#include "core/log/LogText.h"

#include <variant>

#include "platform/text/Number.h"
#include "platform/text/Utf16.h"

namespace game {

std::string InvariantText(const platform::Boxed& value) {
    return value.Visit([](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
            return {};
        } else if constexpr (std::is_same_v<V, std::string>) {
            return v;
        } else if constexpr (std::is_same_v<V, char16_t>) {
            // The result is UTF-8, so a single char16_t may need several bytes.
            std::string out;
            platform::utf16::AppendUtf8(out, v);
            return out;
        } else {
            return platform::ToString(v);
        }
    });
}

}  // namespace game
