#pragma once
// Array helpers; arrays are vectors, a missing array is a null pointer.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"

namespace game::ArrayExtension {

namespace detail {
template <class T>
bool IsNone(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) return value == nullptr;
    else if constexpr (requires { value.has_value(); }) return !value.has_value();
    else if constexpr (requires { static_cast<bool>(value); value.get(); }) return !value;
    else return false;
}
inline void CheckIndex(size_t size, int index) {
    if (index < 0 || static_cast<size_t>(index) >= size)
        throw platform::IndexOutOfRangeError("Index was outside the bounds of the array.");
}
}  // namespace detail

// A new array of `array`'s elements followed by `values`'; a missing array counts as empty.
template <class T>
std::vector<T> Add(const std::vector<T>* array, const std::vector<T>& values) {
    std::vector<T> result;
    result.reserve((array ? array->size() : 0) + values.size());
    if (array) result.insert(result.end(), array->begin(), array->end());
    result.insert(result.end(), values.begin(), values.end());
    return result;
}
template <class T>
std::vector<T> Add(const std::vector<T>& array, const std::vector<T>& values) {
    return Add(&array, values);
}

// A new array without the element at `index`; an empty array for a missing one, an unchanged
// copy when `index` is at or past the end.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>* array, int index) {
    if (!array) return {};
    std::vector<T> result(*array);
    if (index >= 0 && static_cast<size_t>(index) < result.size()) result.erase(result.begin() + index);
    return result;
}
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    return RemoveAt(&array, index);
}

// Whether an element that is not none equals `value`; a none value is never found.
template <class T, class V>
bool Contains(const std::vector<T>& array, const V& value) {
    if (detail::IsNone(value)) return false;
    for (const T& element : array)
        if (!detail::IsNone(element) && element == value) return true;
    return false;
}

template <class T, class V>
void Fill(std::vector<T>& array, const V& value) {
    for (T& element : array) element = value;
}

// Moves the element at oldIndex to newIndex; those between shift one place toward oldIndex.
// Both indices must lie inside the array (IndexOutOfRangeError otherwise).
template <class T>
void MoveElement(std::vector<T>& before, int oldIndex, int newIndex) {
    detail::CheckIndex(before.size(), oldIndex);
    detail::CheckIndex(before.size(), newIndex);
    if (oldIndex == newIndex) return;
    T moved = std::move(before[static_cast<size_t>(oldIndex)]);
    if (oldIndex < newIndex) {
        for (int i = oldIndex; i < newIndex; ++i) before[static_cast<size_t>(i)] = std::move(before[static_cast<size_t>(i + 1)]);
    } else {
        for (int i = oldIndex; i > newIndex; --i) before[static_cast<size_t>(i)] = std::move(before[static_cast<size_t>(i - 1)]);
    }
    before[static_cast<size_t>(newIndex)] = std::move(moved);
}

}  // namespace game::ArrayExtension
