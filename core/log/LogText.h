#pragma once
// How the log shows a value: text as it stands, anything else as composite formatting prints it
// (numbers and truth values in their invariant form, "1.5" and "True"; enums by name; objects by
// their ToString()).

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/Format.h"

namespace game {

template <class T>
std::string LogText(const T& value) {
    if constexpr (std::is_pointer_v<T> && std::is_convertible_v<const T&, std::string_view>) {
        return value ? std::string(value) : std::string();  // a null text logs as empty
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return platform::Format("{0}", value);
    }
}

}  // namespace game
