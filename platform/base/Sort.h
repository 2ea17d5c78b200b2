#pragma once
// Stable sorting that stays in bounds whatever the comparison answers: game comparisons can be
// inconsistent (NaN keys, hand-written Compare methods), and std::stable_sort may then read
// outside the range.

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
template <class T, class Less>
void MergeSortRange(std::vector<T>& items, std::vector<T>& buffer, size_t lo, size_t hi, Less& less) {
    if (hi - lo < 2) return;
    if (hi - lo <= 12) {
        // Insertion sort with an index that never passes lo.
        for (size_t i = lo + 1; i < hi; ++i) {
            T item = std::move(items[i]);
            size_t j = i;
            while (j > lo && less(item, items[j - 1])) {
                items[j] = std::move(items[j - 1]);
                --j;
            }
            items[j] = std::move(item);
        }
        return;
    }
    const size_t mid = lo + (hi - lo) / 2;
    MergeSortRange(items, buffer, lo, mid, less);
    MergeSortRange(items, buffer, mid, hi, less);
    if (!less(items[mid], items[mid - 1])) return;
    buffer.clear();
    size_t a = lo, b = mid;
    while (a < mid && b < hi) buffer.push_back(less(items[b], items[a]) ? std::move(items[b++]) : std::move(items[a++]));
    while (a < mid) buffer.push_back(std::move(items[a++]));
    while (b < hi) buffer.push_back(std::move(items[b++]));
    for (size_t k = 0; k < buffer.size(); ++k) items[lo + k] = std::move(buffer[k]);
}
}  // namespace detail

// Sorts by `less` (a strict "comes before"); equal elements keep their order.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
    if (items.size() < 2) return;
    std::vector<T> buffer;
    if (items.size() > 12) buffer.reserve(items.size());
    detail::MergeSortRange(items, buffer, 0, items.size(), less);
}

// .NET's default ordering of a key: NaN before every number and equal to itself, so floating
// keys order consistently. Returns negative, zero or positive.
template <class K>
int DefaultCompare(const K& a, const K& b) {
    if constexpr (std::is_floating_point_v<K>) {
        if (a < b) return -1;
        if (a > b) return 1;
        if (a == b) return 0;
        const bool an = a != a, bn = b != b;
        if (an && bn) return 0;
        return an ? -1 : 1;
    } else {
        if (a < b) return -1;
        if (b < a) return 1;
        return 0;
    }
}

}  // namespace platform
