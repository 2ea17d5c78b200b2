#pragma once
// Array and list edits of the board code, and its plain-record JSON file helpers. The file
// helpers never fail: an absent file gives the default, a read failure is logged and gives
// the default.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/time/TimeSpan.h"

namespace game::M3Extensions {

template <class T>
void Add(std::vector<T>& array, T item) {
    array.push_back(std::move(item));
}
// Without the first element equal to the target.
template <class T>
void Remove(std::vector<T>& array, const T& target) {
    for (auto it = array.begin(); it != array.end(); ++it)
        if (*it == target) {
            array.erase(it);
            return;
        }
}
template <class T>
void RemoveAt(std::vector<T>& array, int32_t index) {
    array.erase(array.begin() + index);
}
// Takes the element out at oldIndex and puts it at newIndex; those between shift toward
// oldIndex.
template <class T>
void MoveElement(std::vector<T>& list, int32_t oldIndex, int32_t newIndex) {
    if (oldIndex == newIndex) return;
    T item = std::move(list[static_cast<size_t>(oldIndex)]);
    list.erase(list.begin() + oldIndex);
    list.insert(list.begin() + newIndex, std::move(item));
}
// The last element, removed by value: the first element equal to it is the one that goes.
template <class T>
T Pop(std::vector<T>* collection) {
    if (!collection || collection->empty()) return T{};
    T last = collection->back();
    Remove(*collection, last);
    return last;
}

inline platform::TimeSpan ToTimespanFromSeconds(float seconds) {
    return platform::TimeSpan::FromSeconds(static_cast<double>(seconds));
}

std::string LoadString(const std::string& path, const std::string& defaultValue);
inline std::string Load(const std::string& path) { return LoadString(path, std::string()); }
void Save(std::string_view data, const std::string& path);
void LogLoadFailure(const platform::Exception& e);

template <class T>
T Load(const std::string& path, T defaultValue) {
    const std::string text = LoadString(path, std::string());
    if (text.empty()) return defaultValue;
    try {
        T value{};
        platform::JsonUtility::FromJsonOverwrite(text, value);
        return value;
    } catch (const platform::Exception& e) {
        LogLoadFailure(e);
        return defaultValue;
    }
}
template <class T>
void Save(const T& data, const std::string& path) {
    Save(std::string_view(platform::JsonUtility::ToJson(data)), path);
}

}  // namespace game::M3Extensions
