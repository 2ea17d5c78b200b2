#pragma once
// Stepping through an enumeration's values in unsigned order, skipping ignored ones, and the
// declared flags a value holds. Enum below: counting, listing, parsing and drawing values.

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/random/EngineRandom.h"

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

namespace game::Enum {

// The number of declared names (a value named twice counts twice).
template <class T>
int Count() {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type.");
    return platform::EnumInfo<T>::Table().Count();
}

// One entry per declared name, ascending as unsigned numbers; without the excepted values.
template <platform::RegisteredEnum T>
std::vector<T> GetValues(std::initializer_list<T> except = {}) {
    std::vector<T> values;
    for (T v : platform::EnumInfo<T>::GetValues())
        if (std::find(except.begin(), except.end(), v) == except.end()) values.push_back(v);
    return values;
}

// The value named `value`, ignoring case (the first declared of equal names); `defaultValue`
// for any other text, numbers and lists of names included.
template <platform::RegisteredEnum T>
T Parse(std::string_view value, T defaultValue) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& [v, name] : platform::EnumInfo<T>::Declared()) {
        if (name.size() != value.size()) continue;
        if (std::equal(name.begin(), name.end(), value.begin(), [&](char a, char b) { return lower(a) == lower(b); }))
            return v;
    }
    return defaultValue;
}

// A value drawn with the engine's integer range. With exceptions, the walk goes forward from
// the drawn place, wrapping, to the first value not excepted; when every value is excepted the
// drawn one is given. The default value when T has no values.
template <platform::RegisteredEnum T>
T PickRandom(std::initializer_list<T> except = {}) {
    const std::vector<T> values = platform::EnumInfo<T>::GetValues();
    if (values.empty()) return T{};
    const int32_t n = static_cast<int32_t>(values.size());
    const int32_t start = platform::EngineRandom::Range(0, n);
    for (int32_t step = 0; except.size() > 0 && step < n; ++step) {
        const T v = values[static_cast<size_t>((start + step) % n)];
        if (std::find(except.begin(), except.end(), v) == except.end()) return v;
    }
    return values[static_cast<size_t>(start)];
}

}  // namespace game::Enum
