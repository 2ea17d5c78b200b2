#pragma once
// How the log shows a value: text as it stands, numbers and truth values in their invariant
// form ("1.5", "True"), enums by name, objects by their ToString().

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/Boxed.h"
#include "platform/base/EnumInfo.h"

namespace game {

// The invariant text of a boxed value ("" for null).
std::string InvariantText(const platform::Boxed& value);

template <class T>
std::string LogText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
        return InvariantText(platform::Boxed(value));
    } else if constexpr (platform::RegisteredEnum<T>) {
        return platform::EnumInfo<T>::ToString(value);
    } else if constexpr (std::is_enum_v<T>) {
        return InvariantText(platform::Boxed(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, platform::Boxed>) {
        return InvariantText(value);
    } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
        return std::string(value.ToString());
    } else {
        static_assert(sizeof(T) == 0, "no log text for this type: give it a ToString()");
    }
}

}  // namespace game
