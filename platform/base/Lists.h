/*
 * Index-taking functions check their arguments before they touch the vector, then hand the work to
 * the standard library or a short loop. CheckRange guards the functions that take an index with a
 * count, and IndexOutOfList gives At and RemoveAt one shared error. Searches by value or predicate
 * answer -1 for no match, and Contains, Remove, Find, FindLast and Exists are built on those index
 * results. The Sort overloads turn a three-way comparison into the "comes before" test that
 * StableSort expects.
 */
#pragma once
// .NET List<T> operations over std::vector, with .NET's argument errors in place of
// std::out_of_range. Sort is stable (see Sort.h).

#include <algorithm>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Sort.h"

namespace platform::Lists {

namespace detail {
[[noreturn]] inline void IndexOutOfList() {
    throw ArgumentOutOfRangeError("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
}
template <class T>
void CheckRange(const std::vector<T>& list, int index, int count) {
    // The sign checks come first, so the subtraction below only sees an index of 0 or more and
    // cannot overflow.
    if (index < 0) throw ArgumentOutOfRangeError("index", "Non-negative number required.");
    if (count < 0) throw ArgumentOutOfRangeError("count", "Non-negative number required.");
    // Compares by subtraction, because index + count could overflow int. With 5 elements, index 3
    // and count 2 pass (2 left), count 3 throws, and index 5 with count 0 is a valid empty range.
    if (static_cast<int>(list.size()) - index < count)
        throw ArgumentError("", "Offset and length were out of bounds for the array or count is greater than the number of elements from index to the end of the source collection.");
}
}  // namespace detail

// The list indexer.
template <class T>
T& At(std::vector<T>& list, int index) {
    // The size is cast to int to keep the comparison signed. An empty list refuses every index.
    if (index < 0 || index >= static_cast<int>(list.size())) detail::IndexOutOfList();
    return list[static_cast<size_t>(index)];
}
template <class T>
const T& At(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) detail::IndexOutOfList();
    return list[static_cast<size_t>(index)];
}

// Unlike Insert, an index equal to the count is refused, since no element stands there. Later
// elements move down by one.
template <class T>
void RemoveAt(std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) detail::IndexOutOfList();
    list.erase(list.begin() + index);
}

// index may equal the count (appends).
template <class T, class U>
void Insert(std::vector<T>& list, int index, U&& item) {
    if (index < 0 || index > static_cast<int>(list.size()))
        throw ArgumentOutOfRangeError("index", "Index must be within the bounds of the List.");
    list.insert(list.begin() + index, std::forward<U>(item));
}

// Inserts in the order of items, and index may equal the count. Inserting {1,2,3} into itself at 1
// gives {1,1,2,3,2,3}.
template <class T, class R>
void InsertRange(std::vector<T>& list, int index, const R& items) {
    if (index < 0 || index > static_cast<int>(list.size()))
        throw ArgumentOutOfRangeError("index", "Index must be within the bounds of the List.");
    std::vector<T> copy(std::begin(items), std::end(items));  // items may be the list itself
    list.insert(list.begin() + index, copy.begin(), copy.end());
}

template <class T, class R>
void AddRange(std::vector<T>& list, const R& items) {
    InsertRange(list, static_cast<int>(list.size()), items);
}

// A count of 0 removes nothing, even with index at the end of the list.
template <class T>
void RemoveRange(std::vector<T>& list, int index, int count) {
    detail::CheckRange(list, index, count);
    list.erase(list.begin() + index, list.begin() + index + count);
}

// Returns copies, so later changes to either list do not show in the other.
template <class T>
std::vector<T> GetRange(const std::vector<T>& list, int index, int count) {
    detail::CheckRange(list, index, count);
    return std::vector<T>(list.begin() + index, list.begin() + index + count);
}

// -1 when absent.
template <class T, class U>
int IndexOf(const std::vector<T>& list, const U& item) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == item) return static_cast<int>(i);
    return -1;
}
template <class T, class U>
int LastIndexOf(const std::vector<T>& list, const U& item) {
    // The test runs before the decrement, so the body sees size - 1 down to 0 and an empty list
    // skips it; the unsigned index is never used after wrapping.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == item) return static_cast<int>(i);
    return -1;
}
template <class T, class U>
bool Contains(const std::vector<T>& list, const U& item) {
    return IndexOf(list, item) >= 0;
}

// Removes the first equal element; false when there is none.
template <class T, class U>
bool Remove(std::vector<T>& list, const U& item) {
    // item may refer to an element of this list, so it is not read again after the erase.
    const int i = IndexOf(list, item);
    if (i < 0) return false;
    list.erase(list.begin() + i);
    return true;
}

// Removes every element matching `pred`, keeping the others' order; returns how many went.
template <class T, class Pred>
int RemoveAll(std::vector<T>& list, Pred pred) {
    // Kept elements move to the front and `it` marks the first one to drop. Removing the even
    // numbers from {1,2,3,4} leaves {1,3} before `it` and returns 2.
    const auto it = std::stable_partition(list.begin(), list.end(), [&pred](const T& x) { return !pred(x); });
    // Counted before the erase, which invalidates `it`.
    const int removed = static_cast<int>(list.end() - it);
    list.erase(it, list.end());
    return removed;
}

template <class T, class Pred>
int FindIndex(const std::vector<T>& list, Pred pred) {
    for (size_t i = 0; i < list.size(); ++i)
        if (pred(list[i])) return static_cast<int>(i);
    return -1;
}
template <class T, class Pred>
int FindLastIndex(const std::vector<T>& list, Pred pred) {
    for (size_t i = list.size(); i-- > 0;)
        if (pred(list[i])) return static_cast<int>(i);
    return -1;
}
// The first match, or T{}.
template <class T, class Pred>
T Find(const std::vector<T>& list, Pred pred) {
    const int i = FindIndex(list, pred);
    // T must be default-constructible and copyable. A stored element equal to T{} looks the same
    // as no match; FindIndex tells them apart.
    return i < 0 ? T{} : list[static_cast<size_t>(i)];
}
template <class T, class Pred>
T FindLast(const std::vector<T>& list, Pred pred) {
    const int i = FindLastIndex(list, pred);
    return i < 0 ? T{} : list[static_cast<size_t>(i)];
}
template <class T, class Pred>
std::vector<T> FindAll(const std::vector<T>& list, Pred pred) {
    std::vector<T> r;
    for (const T& x : list)
        if (pred(x)) r.push_back(x);
    return r;
}
template <class T, class Pred>
bool Exists(const std::vector<T>& list, Pred pred) {
    return FindIndex(list, pred) >= 0;
}
// Stops at the first element that fails, and answers true for an empty list.
template <class T, class Pred>
bool TrueForAll(const std::vector<T>& list, Pred pred) {
    for (const T& x : list)
        if (!pred(x)) return false;
    return true;
}

template <class T>
void Reverse(std::vector<T>& list) {
    std::reverse(list.begin(), list.end());
}
template <class T>
void Reverse(std::vector<T>& list, int index, int count) {
    detail::CheckRange(list, index, count);
    // Elements outside the range stay put: {1,2,3,4,5} with index 1 and count 3 becomes
    // {1,4,3,2,5}.
    std::reverse(list.begin() + index, list.begin() + index + count);
}

// `comparison(a, b)` returns negative, zero or positive; equal elements keep their order.
template <class T, class Comparison>
void Sort(std::vector<T>& list, Comparison comparison) {
    // Only a negative answer counts as "before"; treating 0 the same way would let equal elements
    // swap.
    StableSort(list, [&comparison](const T& a, const T& b) { return comparison(a, b) < 0; });
}
template <class T>
void Sort(std::vector<T>& list) {
    // Through DefaultCompare a NaN sorts first: {2, NaN, 1} becomes {NaN, 1, 2}.
    StableSort(list, [](const T& a, const T& b) { return DefaultCompare(a, b) < 0; });
}

}  // namespace platform::Lists
