#pragma once
// Stepping through an enumeration's values in unsigned order, skipping ignored ones, and the
// declared flags a value holds.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"

namespace game::EnumExtensions {

// The distinct values of T not in `ignoreValues`, ascending as unsigned numbers (so a negative
// value comes last). ArgumentError "Enum is empty" when none is left.
template <platform::RegisteredEnum T>
std::vector<T> GetValues(std::initializer_list<T> ignoreValues = {}) {
    std::vector<T> values;
    for (T v : platform::EnumInfo<T>::GetValues()) {
        if (std::find(ignoreValues.begin(), ignoreValues.end(), v) != ignoreValues.end()) continue;
        if (!values.empty() && values.back() == v) continue;  // a value declared under two names
        values.push_back(v);
    }
    if (values.empty()) throw platform::ArgumentError("", "Enum is empty");
    return values;
}

// The position of the first `enumValue`; ArgumentError when it is absent.
template <class T>
int GetIndex(const std::vector<T>& enumValues, T enumValue) {
    auto it = std::find(enumValues.begin(), enumValues.end(), enumValue);
    if (it == enumValues.end()) throw platform::ArgumentError("", "Source Enum value can't be ignored");
    return static_cast<int>(it - enumValues.begin());
}

// The value after `enumValue`, wrapping from the last to the first.
template <platform::RegisteredEnum T>
T Next(T enumValue, std::initializer_list<T> ignoreValues = {}) {
    const std::vector<T> values = GetValues<T>(ignoreValues);
    const int i = GetIndex(values, enumValue);
    return values[static_cast<size_t>(i + 1) % values.size()];
}

// The value before `enumValue`, wrapping from the first to the last.
template <platform::RegisteredEnum T>
T Prev(T enumValue, std::initializer_list<T> ignoreValues = {}) {
    const std::vector<T> values = GetValues<T>(ignoreValues);
    const int i = GetIndex(values, enumValue);
    return values[static_cast<size_t>(i == 0 ? static_cast<int>(values.size()) - 1 : i - 1)];
}

// Every declared value whose bits `e` all holds, one per declared name, ascending as unsigned
// numbers; a zero member is always included.
template <platform::RegisteredEnum T>
std::vector<T> GetFlags(T e) {
    std::vector<T> flags;
    for (T v : platform::EnumInfo<T>::GetValues())
        if (platform::HasFlag(e, v)) flags.push_back(v);
    return flags;
}

}  // namespace game::EnumExtensions
