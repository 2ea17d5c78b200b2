#pragma once
// Random pick and pop over any collection with a size, an order and remove-by-value.
// Draws use the engine's integer range.

#include <algorithm>
#include <iterator>

#include "platform/random/EngineRandom.h"

namespace game::ICollectionExtensions {

// An element at a position drawn with the engine's integer range; the default value for a
// missing or empty collection.
template <class C>
typename C::value_type GetRandom(const C* collection) {
    if (!collection || collection->empty()) return typename C::value_type{};
    const int32_t index = platform::EngineRandom::Range(0, static_cast<int32_t>(collection->size()));
    return *std::next(collection->begin(), index);
}
template <class C>
typename C::value_type GetRandom(const C& collection) {
    return GetRandom(&collection);
}

// The last element, removed by value (the first equal element goes); the default value for a
// missing or empty collection.
template <class C>
typename C::value_type Pop(C* collection) {
    if (!collection || collection->empty()) return typename C::value_type{};
    typename C::value_type last = *std::prev(collection->end());
    collection->erase(std::find(collection->begin(), collection->end(), last));
    return last;
}
template <class C>
typename C::value_type Pop(C& collection) {
    return Pop(&collection);
}

// A random element, removed by value (the first equal element goes); the default value for a
// missing or empty collection.
template <class C>
typename C::value_type PopRandom(C* collection) {
    if (!collection || collection->empty()) return typename C::value_type{};
    typename C::value_type picked = GetRandom(collection);
    collection->erase(std::find(collection->begin(), collection->end(), picked));
    return picked;
}
template <class C>
typename C::value_type PopRandom(C& collection) {
    return PopRandom(&collection);
}

}  // namespace game::ICollectionExtensions
