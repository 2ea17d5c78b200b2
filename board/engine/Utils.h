#pragma once
// Grid, vector, text and map operations every board part uses. Grid coordinates have x to the
// right and y upwards; field positions are in board units, slot centres
// Project::DistanceBetweenSlots apart.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/Side.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/text/Format.h"

namespace game::Utils {

// Grid and vectors.
inline platform::Vector2Int WithSide(platform::Vector2Int c, Side side) { return c + SideExtension::ToVector2Int(side); }
inline platform::Vector2Int LeftIndex(platform::Vector2Int c) { return {c.x - 1, c.y}; }
inline platform::Vector2Int RightIndex(platform::Vector2Int c) { return {c.x + 1, c.y}; }
inline platform::Vector2Int TopIndex(platform::Vector2Int c) { return {c.x, c.y + 1}; }
inline platform::Vector2Int DownIndex(platform::Vector2Int c) { return {c.x, c.y - 1}; }
inline bool IsItHit(platform::Vector2Int c, int32_t min_x, int32_t min_y, int32_t max_x, int32_t max_y) {
    return min_x <= c.x && c.x <= max_x && min_y <= c.y && c.y <= max_y;
}
int32_t FourSideDistanceTo(platform::Vector2Int c, platform::Vector2Int destination);
int32_t EightSideDistanceTo(platform::Vector2Int c, platform::Vector2Int destination);
// The box test first, then the squared length.
bool DistanceIsMoreThen(platform::Vector2 v, float maxDistance);
bool DistanceIsLessThen(platform::Vector2 v, float maxDistance);
inline platform::Vector2 To2D(platform::Vector3 v) { return {v.x, v.y}; }
inline platform::Vector3 To3D(platform::Vector2 v) { return {v.x, v.y, 0.0f}; }
inline platform::Vector3 Scale(platform::Vector3 v, float x = 1.0f, float y = 1.0f, float z = 1.0f) {
    return {v.x * x, v.y * y, v.z * z};
}
// Turned counter-clockwise by `angle` degrees.
platform::Vector2 Rotate(platform::Vector2 v, float angle);
// Degrees from (1, 0), 0 to 360 counter-clockwise; 0 for the zero vector.
float Angle(platform::Vector2 v);
// The cell holding a field position; halves go to the even cell.
platform::Vector2Int TransformPosToSlotPos(platform::Vector2 position);
// The field position of a cell's centre: slot (0, 0)'s outer corner is the origin and centres
// lie half a pitch in; fractional positions map linearly.
platform::Vector2 SlotPosToLocalPosOnTheField(platform::Vector2 slotPosition);
platform::Vector2 SlotPosToLocalPosOnTheField(platform::Vector2Int position);

// Text, keys and parsing.
// The first "(x, y)" in the text; FormatError when there is none.
platform::Vector2Int ParseVector2Int(std::string_view raw);
// "(x,y)" or "x,y" with invariant floats; FormatError on fewer than two numbers.
platform::Vector2 ParseVector2(std::string_view raw);
// Letters and digits drawn from a source made for the call (not the logic stream).
std::string GenerateKey(int32_t length);
std::string NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix, bool addSpaces);
// A blank before every capital A to Z but the first character.
std::string NameFormat(std::string_view name);
inline bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
// The composite format of the values ("{0}", "{1:F2}" ...).
template <class... A>
std::string FormatText(std::string_view format, const A&... values) {
    return platform::Format(format, values...);
}
// Over the text's UTF-16 units, position i from 1: i * (previous unit + 1) * (unit + 1), each
// product wrapping in 32 bits, summed in double.
double CheckSum(std::string_view text);

// Maps and arrays.
template <class K, class V>
V Get(const platform::Dictionary<K, V>& map, const K& key) {
    V value{};
    map.TryGetValue(key, value);
    return value;
}
template <class K, class V>
void Set(platform::Dictionary<K, V>& map, const K& key, V value) {
    map[key] = std::move(value);
}
// A new map without the pairs meeting the condition; none for no map.
template <class K, class V, class F>
std::optional<platform::Dictionary<K, V>> RemoveAll(const platform::Dictionary<K, V>* map, F&& condition) {
    if (!map) return std::nullopt;
    platform::Dictionary<K, V> kept;
    for (const auto& pair : *map)
        if (!condition(pair)) kept.Add(pair.Key, pair.Value);
    return kept;
}
template <class T>
int32_t IndexOf(const std::vector<T>* array, const T& value) {
    if (!array || array->empty()) throw platform::NullReferenceError("Array is null or empty");
    for (size_t i = 0; i < array->size(); ++i)
        if ((*array)[i] == value) return static_cast<int32_t>(i);
    return -1;
}
// Every element of a fresh sequence from `make`, in order.
template <class F>
auto ToList(F&& make) {
    auto sequence = make();
    using T = std::remove_cvref_t<decltype(*std::begin(sequence))>;
    return std::vector<T>(std::begin(sequence), std::end(sequence));
}

}  // namespace game::Utils
