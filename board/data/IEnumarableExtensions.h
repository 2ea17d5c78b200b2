#pragma once
// Searches, counts and extreme picks over the level data's sequences. "None" is the element
// type's default value (no object, or (0, 0) for coordinates); a missing sequence is a null
// pointer.

#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"

namespace game::IEnumarableExtensions {

template <class Seq>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<Seq&>()))>;

// True as soon as an element meets the condition.
template <class Seq, class F>
bool Contains(const Seq* source, F&& function) {
    if (!source) throw platform::NullReferenceError("Object reference not set to an instance of an object.");
    for (const auto& e : *source)
        if (function(e)) return true;
    return false;
}

template <class Seq, class F>
int32_t Count(const Seq* collection, F&& filter) {
    if (!collection) return 0;
    int32_t n = 0;
    for (size_t i = 0; i < std::size(*collection); ++i)
        if (filter((*collection)[i])) ++n;
    return n;
}

template <class Seq, class F>
void ForEach(const Seq* collection, F&& function) {
    if (!collection) return;
    for (const auto& e : *collection) function(e);
}

namespace detail {
// Walks keeping the first element that beats every earlier key, from a fixed starting key.
template <class Seq, class F, class K, class Better>
ElementOf<Seq> PickFrom(const Seq* collection, F&& key, K start, Better better) {
    ElementOf<Seq> result{};
    if (!collection) return result;
    K best = start;
    for (const auto& e : *collection) {
        const K k = static_cast<K>(key(e));
        if (better(k, best)) {
            best = k;
            result = e;
        }
    }
    return result;
}
}  // namespace detail

// The first element whose integer key exceeds every earlier key, starting from int.MinValue;
// none when no key exceeds it.
template <class Seq, class F>
ElementOf<Seq> GetMax(const Seq* collection, F&& filter) {
    using K = std::invoke_result_t<F&, const ElementOf<Seq>&>;
    if constexpr (std::is_floating_point_v<K>)
        return detail::PickFrom(collection, filter, -2147483648.0f, [](float a, float b) { return a > b; });
    else
        return detail::PickFrom(collection, filter, std::numeric_limits<int32_t>::min(),
                                [](int32_t a, int32_t b) { return a > b; });
}

// Integer keys start from int.MaxValue, float keys from float.MaxValue.
template <class Seq, class F>
ElementOf<Seq> GetMin(const Seq* collection, F&& filter) {
    using K = std::invoke_result_t<F&, const ElementOf<Seq>&>;
    if constexpr (std::is_floating_point_v<K>)
        return detail::PickFrom(collection, filter, std::numeric_limits<float>::max(),
                                [](float a, float b) { return a < b; });
    else
        return detail::PickFrom(collection, filter, std::numeric_limits<int32_t>::max(),
                                [](int32_t a, int32_t b) { return a < b; });
}

namespace detail {
template <class Seq, class F, class Better>
ElementOf<Seq> Find(const Seq* source, F&& selector, Better better) {
    if (!source) throw platform::ArgumentNullError("source");
    auto it = std::begin(*source);
    const auto end = std::end(*source);
    if (it == end) throw platform::InvalidOperationError("Sequence is empty.");
    ElementOf<Seq> result = *it;
    auto bestKey = selector(result);
    for (++it; it != end; ++it) {
        auto k = selector(*it);
        if (better(k, bestKey)) {
            bestKey = std::move(k);
            result = *it;
        }
    }
    return result;
}
}  // namespace detail

// The element with the largest key by the key's own order; ties keep the earliest.
template <class Seq, class F>
ElementOf<Seq> FindMax(const Seq* source, F&& selector) {
    return detail::Find(source, selector, [](const auto& a, const auto& b) { return b < a; });
}

template <class Seq, class F>
ElementOf<Seq> FindMin(const Seq* source, F&& selector) {
    return detail::Find(source, selector, [](const auto& a, const auto& b) { return a < b; });
}

// The element at `index`, or none outside the collection.
template <class Seq>
ElementOf<Seq> Get(const Seq* collection, int32_t index) {
    if (!collection) throw platform::NullReferenceError("Collection is null");
    if (index < 0 || static_cast<size_t>(index) >= std::size(*collection)) return ElementOf<Seq>{};
    return (*collection)[static_cast<size_t>(index)];
}

// A new list with the elements at `from` and `to` exchanged; the input is unchanged.
template <class Seq>
std::vector<ElementOf<Seq>> Swap(const Seq* collection, int32_t from, int32_t to) {
    if (!collection) throw platform::NullReferenceError("Collection is null");
    const auto n = static_cast<int64_t>(std::size(*collection));
    if (from < 0 || from >= n || to < 0 || to >= n)
        throw platform::IndexOutOfRangeError("Index was outside the bounds of the array.");
    std::vector<ElementOf<Seq>> copy(std::begin(*collection), std::end(*collection));
    std::swap(copy[static_cast<size_t>(from)], copy[static_cast<size_t>(to)]);
    return copy;
}

// Pairs added in order; a repeated key throws the map's duplicate-key error.
template <class K, class V, class Seq>
platform::Dictionary<K, V> ToDictionary(const Seq& collection) {
    platform::Dictionary<K, V> map;
    for (const auto& pair : collection) map.Add(pair.first, pair.second);
    return map;
}

template <class Seq>
std::string Join(const Seq& values, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& v : values) {
        if (!first) out += separator;
        out += v;
        first = false;
    }
    return out;
}

}  // namespace game::IEnumarableExtensions
