#pragma once
// Sequence and list helpers: extremes by key, a stable insertion sort, shuffle, a draw by weight,
// Lomuto partition and quickselect, and the lower median. IListExtensions below: the forward
// shuffle with a caller's generator and a draw of distinct elements.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/json/SerializableDictionary.h"
#include "platform/random/EngineRandom.h"
#include "platform/random/SubtractiveRandom.h"

namespace game::IEnumarableExtensions {

// The shuffle's own generator, seeded once per run from the clock; main thread only.
platform::SubtractiveRandom& rng();

namespace detail {
template <class T>
int CompareValues(const T& a, const T& b) {
    if constexpr (requires { a.CompareTo(b); }) return a.CompareTo(b);
    else return a < b ? -1 : (b < a ? 1 : 0);
}
template <class L>
auto& At(L& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw platform::ArgumentOutOfRangeError(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    return list[static_cast<size_t>(index)];
}
template <class T>
float WeightOf(const T& item) {
    if constexpr (requires { item->GetWeight(); }) return item->GetWeight();
    else return item.GetWeight();
}
template <class S, class F, class Better>
auto FindBest(const S* source, F selector, Better better) {
    if (!source) throw platform::ArgumentNullError("source");
    auto it = source->begin();
    if (it == source->end()) throw platform::ArgumentError("source", "Sequence is empty.");
    auto best = *it;
    auto bestKey = selector(best);
    for (++it; it != source->end(); ++it) {
        auto key = selector(*it);
        if (better(CompareValues(key, bestKey))) {
            best = *it;
            bestKey = std::move(key);
        }
    }
    return best;
}
}  // namespace detail

// The element with the greatest key; the earliest of equal ones. `selector` runs once per element.
template <class S, class F>
auto FindMax(const S* source, F selector) {
    return detail::FindBest(source, selector, [](int c) { return c > 0; });
}
template <class S, class F>
auto FindMax(const S& source, F selector) {
    return FindMax(&source, selector);
}
template <class S, class F>
auto FindMin(const S* source, F selector) {
    return detail::FindBest(source, selector, [](int c) { return c < 0; });
}
template <class S, class F>
auto FindMin(const S& source, F selector) {
    return FindMin(&source, selector);
}

// Sorts in place, stably; `comparison` gives negative, zero or positive.
template <class T>
void InsertionSort(std::vector<T>* list, const std::function<int(const T&, const T&)>& comparison) {
    if (!list) throw platform::ArgumentNullError("list");
    if (!comparison) throw platform::ArgumentNullError("comparison");
    for (size_t i = 1; i < list->size(); ++i) {
        T item = std::move((*list)[i]);
        size_t j = i;
        while (j > 0 && comparison((*list)[j - 1], item) > 0) {
            (*list)[j] = std::move((*list)[j - 1]);
            --j;
        }
        (*list)[j] = std::move(item);
    }
}

// Fisher and Yates from the end, drawing from rng().
template <class L>
void Shuffle(L& list) {
    int32_t m = static_cast<int32_t>(list.size());
    while (m > 1) {
        const int32_t k = rng().Next(m);
        auto item = std::move(list[static_cast<size_t>(k)]);
        list[static_cast<size_t>(k)] = std::move(list[static_cast<size_t>(m - 1)]);
        --m;
        list[static_cast<size_t>(m)] = std::move(item);
    }
}

// The index of an item drawn with probability proportional to its weight (the engine's float
// range over [0, total]). When rounding leaves the draw above every running sum, the last item
// of positive weight is given, so the result always indexes the list; 0 for an empty one.
template <class S>
int GetRandomIndexByWeights(const S* source) {
    if (!source) throw platform::ArgumentNullError("source");
    float total = 0;
    for (const auto& item : *source) total += detail::WeightOf(item);
    const float r = platform::EngineRandom::Range(0.0f, total);
    float sum = 0;
    int index = 0;
    int lastPositive = -1;
    for (const auto& item : *source) {
        const float weight = detail::WeightOf(item);
        if (weight >= r - sum) return index;
        if (weight > 0) lastPositive = index;
        sum += weight;
        ++index;
    }
    return lastPositive >= 0 ? lastPositive : index;
}
template <class S>
int GetRandomIndexByWeights(const S& source) {
    return GetRandomIndexByWeights(&source);
}

// A dictionary of the dialogue system's saved form; a key produced twice is an ArgumentError.
template <class S, class KF, class VF>
auto ToSerializedDictionary(const S* source, KF keySelector, VF elementSelector) {
    if (!source) throw platform::ArgumentNullError("source", "source");
    if constexpr (requires { keySelector.target_type(); })
        if (!keySelector) throw platform::ArgumentNullError("keySelector", "keySelector");
    if constexpr (requires { elementSelector.target_type(); })
        if (!elementSelector) throw platform::ArgumentNullError("elementSelector", "elementSelector");
    using E = std::decay_t<decltype(*source->begin())>;
    using K = std::decay_t<std::invoke_result_t<KF&, const E&>>;
    using V = std::decay_t<std::invoke_result_t<VF&, const E&>>;
    platform::SerializableDictionary<K, V, platform::DialogueDictionaryNames> result;
    for (const auto& element : *source) result.Add(keySelector(element), elementSelector(element));
    return result;
}

template <class L>
void Swap(L& list, int i, int j) {
    if (i == j) return;
    std::swap(detail::At(list, i), detail::At(list, j));
}

// Lomuto partition of [start, end]; with `rnd` the pivot is first swapped in from a drawn place.
template <class L>
int Partition(L& list, int start, int end, platform::SubtractiveRandom* rnd = nullptr) {
    if (rnd) Swap(list, end, rnd->Next(start, end + 1));
    const auto pivot = detail::At(list, end);
    int low = start - 1;
    for (int i = start; i < end; ++i) {
        if (detail::CompareValues(detail::At(list, i), pivot) <= 0) {
            ++low;
            Swap(list, i, low);
        }
    }
    Swap(list, end, low + 1);
    return low + 1;
}

// The element that belongs at position n in sorted order; leaves the list partly reordered.
template <class L>
auto NthOrderStatistic(L& list, int n, int start, int end, platform::SubtractiveRandom* rnd = nullptr) {
    while (true) {
        const int p = Partition(list, start, end, rnd);
        if (p == n) return detail::At(list, n);
        if (n < p) end = p - 1;
        else start = p + 1;
    }
}
template <class L>
auto NthOrderStatistic(L& list, int n, platform::SubtractiveRandom* rnd = nullptr) {
    return NthOrderStatistic(list, n, 0, static_cast<int>(list.size()) - 1, rnd);
}

// The lower median; reorders the list. An empty list is an ArgumentOutOfRangeError.
template <class L>
auto Median(L& list) {
    return NthOrderStatistic(list, (static_cast<int>(list.size()) - 1) / 2);
}

// The lower median of the values; the sequence is not changed.
template <class S, class F>
double Median(const S& sequence, F getValue) {
    std::vector<double> values;
    for (const auto& element : sequence) values.push_back(static_cast<double>(getValue(element)));
    return Median(values);
}

}  // namespace game::IEnumarableExtensions

namespace game::IListExtensions {

// In place, front to back: element i swaps with one drawn from [i, count). The draws differ
// from IEnumarableExtensions::Shuffle (back to front, its own generator), and callers that
// replay a seeded generator depend on each order, so both stay.
template <class L>
void Shuffle(L& list, platform::SubtractiveRandom& random) {
    const int32_t count = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = random.Next(i, count);
        if (j != i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

// `count` distinct elements in random order: a copy shuffled with a new clock-seeded generator,
// keeping its first count - 1 elements and its last. Fails when the collection is missing or
// smaller than `count`.
template <class C>
std::vector<typename C::value_type> GetRandom(const C* collection, int count) {
    if (!collection || count < 0 || collection->size() < static_cast<size_t>(count))
        throw platform::Exception("ICollection elements count lower then target.");
    std::vector<typename C::value_type> result;
    if (count == 0) return result;
    std::vector<typename C::value_type> copy(collection->begin(), collection->end());
    platform::SubtractiveRandom random;
    Shuffle(copy, random);
    result.assign(copy.begin(), copy.begin() + (count - 1));
    result.push_back(copy.back());
    return result;
}
template <class C>
std::vector<typename C::value_type> GetRandom(const C& collection, int count) {
    return GetRandom(&collection, count);
}

}  // namespace game::IListExtensions
