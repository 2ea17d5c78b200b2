/*
 * Runs each query to completion inside the call, copying the chosen or projected elements into a
 * new container that can serve as the source of the next step. Later changes to the source
 * therefore do not show in a result. Functions taking a selector for Max, Min and Sum project
 * first and then reuse the plain version, so both share the same rules. Sorting goes through
 * OrderedList, which keeps the source and its comparisons so that further keys can be added.
 * Element lookups share small throwing helpers for their error texts.
 */
#pragma once
// The LINQ subset the game uses, with .NET's semantics, as eager free functions over any range
// (anything with begin/end) that return std::vector:
// stable OrderBy/ThenBy, first-occurrence Distinct, first-key-order GroupBy, and the
// InvalidOperationError texts of First/Last/Single/Max/Min on empty sequences.
// Keys compare with DefaultCompare (strings ordinally); pass a comparison for other orders.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/base/HashSet.h"
#include "platform/base/Sort.h"

namespace platform::Linq {

// The plain value type of an element, without reference or const: a const std::vector<std::string>
// gives std::string. Results are therefore stored by value.
template <class R>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<R&>()))>;

namespace detail {
// Being noreturn lets a function such as First end in this call without a return statement after
// it.
[[noreturn]] inline void NoElements() { throw InvalidOperationError("Sequence contains no elements"); }
[[noreturn]] inline void NoMatch() { throw InvalidOperationError("Sequence contains no matching element"); }
[[noreturn]] inline void MoreThanOne() { throw InvalidOperationError("Sequence contains more than one element"); }
[[noreturn]] inline void MoreThanOneMatch() {
    throw InvalidOperationError("Sequence contains more than one matching element");
}
}  // namespace detail

template <class R>
std::vector<ElementOf<R>> ToList(const R& source) {
    return std::vector<ElementOf<R>>(std::begin(source), std::end(source));
}

template <class R, class Pred>
std::vector<ElementOf<R>> Where(const R& source, Pred pred) {
    std::vector<ElementOf<R>> r;
    for (const auto& x : source)
        if (pred(x)) r.push_back(x);
    return r;
}

template <class R, class F>
auto Select(const R& source, F f) {
    // Stripping the reference means a selector that returns a reference still fills the vector
    // with copies, not with references into the source.
    std::vector<std::remove_cvref_t<std::invoke_result_t<F&, const ElementOf<R>&>>> r;
    for (const auto& x : source) r.push_back(f(x));
    return r;
}

// Select with the element's index as the second argument.
template <class R, class F>
auto SelectIndexed(const R& source, F f) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<F&, const ElementOf<R>&, int>>> r;
    int i = 0;
    for (const auto& x : source) r.push_back(f(x, i++));
    return r;
}

template <class R, class F>
auto SelectMany(const R& source, F f) {
    using Inner = std::remove_cvref_t<std::invoke_result_t<F&, const ElementOf<R>&>>;
    std::vector<ElementOf<Inner>> r;
    // The inner range returned by f(x) may be a temporary; the inner loop keeps it alive until its
    // elements have been copied.
    for (const auto& x : source)
        for (const auto& y : f(x)) r.push_back(y);
    return r;
}

template <class R>
bool Any(const R& source) {
    // Compares the two ends without reading an element, so the cost does not depend on the length.
    return std::begin(source) != std::end(source);
}
template <class R, class Pred>
bool Any(const R& source, Pred pred) {
    for (const auto& x : source)
        if (pred(x)) return true;
    return false;
}
template <class R, class Pred>
bool All(const R& source, Pred pred) {
    // An empty range gives true, since no element fails the test.
    for (const auto& x : source)
        if (!pred(x)) return false;
    return true;
}
template <class R>
int Count(const R& source) {
    int n = 0;
    // Steps through the range instead of asking for its size, so it also works on types without
    // size(), at a cost linear in the length.
    for (auto it = std::begin(source); it != std::end(source); ++it) ++n;
    return n;
}
template <class R, class Pred>
int Count(const R& source, Pred pred) {
    int n = 0;
    for (const auto& x : source)
        if (pred(x)) ++n;
    return n;
}
template <class R, class T>
bool Contains(const R& source, const T& value) {
    for (const auto& x : source)
        if (x == value) return true;
    return false;
}

template <class R>
ElementOf<R> First(const R& source) {
    // The loop returns on its first pass, so control passes it only when the range is empty.
    for (const auto& x : source) return x;
    detail::NoElements();
}
template <class R, class Pred>
ElementOf<R> First(const R& source, Pred pred) {
    for (const auto& x : source)
        if (pred(x)) return x;
    detail::NoMatch();
}
template <class R>
ElementOf<R> FirstOrDefault(const R& source, ElementOf<R> fallback = {}) {
    for (const auto& x : source) return x;
    return fallback;
}
// The constraint keeps this overload away from plain values. Without it, a fallback whose type
// differs slightly from the element type would match the template parameter exactly and be taken
// for a predicate.
template <class R, class Pred>
    requires std::is_invocable_r_v<bool, Pred&, const ElementOf<R>&>
ElementOf<R> FirstOrDefault(const R& source, Pred pred) {
    for (const auto& x : source)
        if (pred(x)) return x;
    return ElementOf<R>{};
}
template <class R>
ElementOf<R> Last(const R& source) {
    // The optional separates "nothing seen" from an element equal to the default value. Walking
    // forward to the end means the range need not support reverse iteration.
    std::optional<ElementOf<R>> last;
    for (const auto& x : source) last = x;
    if (!last) detail::NoElements();
    return *last;
}
template <class R, class Pred>
ElementOf<R> Last(const R& source, Pred pred) {
    std::optional<ElementOf<R>> last;
    for (const auto& x : source)
        if (pred(x)) last = x;
    if (!last) detail::NoMatch();
    return *last;
}
template <class R>
ElementOf<R> LastOrDefault(const R& source) {
    ElementOf<R> last{};
    for (const auto& x : source) last = x;
    return last;
}
template <class R, class Pred>
ElementOf<R> LastOrDefault(const R& source, Pred pred) {
    // A match equal to the default value cannot be told from no match in the result.
    ElementOf<R> last{};
    for (const auto& x : source)
        if (pred(x)) last = x;
    return last;
}
namespace detail {
// The only element, none for an empty sequence; a second one is an error.
template <class R>
std::optional<ElementOf<R>> OnlyElement(const R& source) {
    auto it = std::begin(source);
    if (it == std::end(source)) return std::nullopt;
    std::optional<ElementOf<R>> only = *it;
    // Looks at most one step past the first element, so a long range is rejected without walking
    // it.
    if (++it != std::end(source)) MoreThanOne();
    return only;
}
template <class R, class Pred>
std::optional<ElementOf<R>> OnlyMatch(const R& source, Pred& pred) {
    std::optional<ElementOf<R>> only;
    for (const auto& x : source) {
        if (!pred(x)) continue;
        // The second match throws at once, so the elements after it are not tested.
        if (only) MoreThanOneMatch();
        only = x;
    }
    return only;
}
}  // namespace detail

template <class R>
ElementOf<R> Single(const R& source) {
    std::optional<ElementOf<R>> only = detail::OnlyElement(source);
    if (!only) detail::NoElements();
    return *only;
}
template <class R, class Pred>
ElementOf<R> Single(const R& source, Pred pred) {
    std::optional<ElementOf<R>> only = detail::OnlyMatch(source, pred);
    if (!only) detail::NoMatch();
    return *only;
}
// The default for an empty sequence; more than one element is still an error, as in .NET.
template <class R>
ElementOf<R> SingleOrDefault(const R& source) {
    return detail::OnlyElement(source).value_or(ElementOf<R>{});
}
template <class R, class Pred>
ElementOf<R> SingleOrDefault(const R& source, Pred pred) {
    return detail::OnlyMatch(source, pred).value_or(ElementOf<R>{});
}

template <class R>
ElementOf<R> ElementAt(const R& source, int index) {
    // A negative index skips the walk and goes straight to the throw. An index equal to the
    // length, such as 3 on three elements, runs out of elements and ends at the same throw.
    if (index >= 0) {
        int i = 0;
        for (const auto& x : source)
            if (i++ == index) return x;
    }
    throw ArgumentOutOfRangeError("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
}

// Max and Min over values. For floating values .NET skips NaN in Max unless every value is
// NaN, and Min returns NaN as soon as it meets one.
template <class R>
ElementOf<R> Max(const R& source) {
    using T = ElementOf<R>;
    auto it = std::begin(source);
    const auto end = std::end(source);
    if (it == end) detail::NoElements();
    T best = *it;
    if constexpr (std::is_floating_point_v<T>) {
        // Only NaN differs from itself, so this skips leading NaNs until a real number can be the
        // starting best. Starting from NaN would make each later comparison false and hide the
        // true maximum.
        while (best != best) {
            if (++it == end) return best;
            best = *it;
        }
    }
    // A NaN met here fails the comparison and is passed over: {NaN, 2, NaN, 5} starts at 2 and
    // ends at 5.
    for (++it; it != end; ++it)
        if (*it > best) best = *it;
    return best;
}
template <class R>
ElementOf<R> Min(const R& source) {
    using T = ElementOf<R>;
    auto it = std::begin(source);
    const auto end = std::end(source);
    if (it == end) detail::NoElements();
    T best = *it;
    if constexpr (std::is_floating_point_v<T>) {
        if (best != best) return best;
    }
    for (++it; it != end; ++it) {
        if (*it < best) best = *it;
        else if constexpr (std::is_floating_point_v<T>) {
            // NaN is not less than anything, so the test above misses it and it needs this check:
            // {3, NaN, 1} returns NaN without reaching 1.
            if (*it != *it) return *it;
        }
    }
    return best;
}
template <class R, class F>
auto Max(const R& source, F selector) {
    // The selector runs once per element and its results are held in a vector; an empty source
    // still throws, because the projected vector is empty too.
    return Max(Select(source, selector));
}
template <class R, class F>
auto Min(const R& source, F selector) {
    return Min(Select(source, selector));
}

// Sums as .NET does: int and long overflow throws; floats accumulate in double and round once.
template <class R>
ElementOf<R> Sum(const R& source) {
    using T = ElementOf<R>;
    if constexpr (std::is_same_v<T, float>) {
        // Accumulating in double keeps small terms that float would drop: 1e8, 1 and -1e8 sum to 1
        // here, but to 0 in float arithmetic.
        double sum = 0;
        for (float x : source) sum += x;
        return static_cast<float>(sum);
    } else if constexpr (std::is_integral_v<T>) {
        T sum = 0;
        // Each partial sum is checked in the element's own type, so INT_MAX, 1, -1 throws at the
        // second element although the total would fit. An empty range gives 0.
        for (const T x : source)
            if (__builtin_add_overflow(sum, x, &sum)) throw OverflowError("Arithmetic operation resulted in an overflow.");
        return sum;
    } else {
        // Other types, double among them, start from their default value and need only operator+;
        // that default is also the result for an empty range.
        T sum{};
        for (const auto& x : source) sum = sum + x;
        return sum;
    }
}
template <class R, class F>
auto Sum(const R& source, F selector) {
    // The selector's return type decides the range of the checked sum, so returning int64_t from
    // it allows totals beyond int.
    return Sum(Select(source, selector));
}

// Integers average in double (int64 sum, checked); floats in double, rounded to float.
template <class R>
auto Average(const R& source) {
    using T = ElementOf<R>;
    auto it = std::begin(source);
    // Checked up front because the divisions below would otherwise divide by a zero count.
    if (it == std::end(source)) detail::NoElements();
    if constexpr (std::is_same_v<T, float>) {
        double sum = 0;
        int64_t n = 0;
        for (float x : source) sum += x, ++n;
        return static_cast<float>(sum / static_cast<double>(n));
    } else if constexpr (std::is_integral_v<T>) {
        // The sum is 64-bit whatever the element type, so ints whose total exceeds int still
        // average. Dividing as double keeps the fraction: {1, 2} gives 1.5.
        int64_t sum = 0, n = 0;
        for (const T x : source) {
            if (__builtin_add_overflow(sum, static_cast<int64_t>(x), &sum))
                throw OverflowError("Arithmetic operation resulted in an overflow.");
            ++n;
        }
        return static_cast<double>(sum) / static_cast<double>(n);
    } else {
        double sum = 0;
        int64_t n = 0;
        for (const auto& x : source) sum += static_cast<double>(x), ++n;
        return sum / static_cast<double>(n);
    }
}

template <class R>
std::vector<ElementOf<R>> Take(const R& source, int count) {
    std::vector<ElementOf<R>> r;
    for (const auto& x : source) {
        // Tested before the copy, so a zero or negative count gives an empty result, and a count
        // beyond the length gives the whole range.
        if (static_cast<int>(r.size()) >= count) break;
        r.push_back(x);
    }
    return r;
}
template <class R>
std::vector<ElementOf<R>> Skip(const R& source, int count) {
    std::vector<ElementOf<R>> r;
    int i = 0;
    for (const auto& x : source)
        if (i++ >= count) r.push_back(x);
    return r;
}
template <class R, class Pred>
std::vector<ElementOf<R>> TakeWhile(const R& source, Pred pred) {
    std::vector<ElementOf<R>> r;
    for (const auto& x : source) {
        if (!pred(x)) break;
        r.push_back(x);
    }
    return r;
}
template <class R, class Pred>
std::vector<ElementOf<R>> SkipWhile(const R& source, Pred pred) {
    std::vector<ElementOf<R>> r;
    bool skipping = true;
    for (const auto& x : source) {
        // Once one element fails the test, the flag stops the predicate from being called again,
        // so later elements are kept even if they would pass: {1, 5, 2} with x < 3 gives {5, 2}.
        if (skipping && pred(x)) continue;
        skipping = false;
        r.push_back(x);
    }
    return r;
}
template <class R1, class R2>
std::vector<ElementOf<R1>> Concat(const R1& first, const R2& second) {
    // The result takes the first range's element type, so elements of the second must convert to
    // it.
    std::vector<ElementOf<R1>> r(std::begin(first), std::end(first));
    r.insert(r.end(), std::begin(second), std::end(second));
    return r;
}
template <class R>
std::vector<ElementOf<R>> Reverse(const R& source) {
    std::vector<ElementOf<R>> r(std::begin(source), std::end(source));
    std::reverse(r.begin(), r.end());
    return r;
}

// True when std::hash can be constructed and called for T. Distinct and GroupBy use it to choose
// between a hashed lookup and a linear search.
template <class T>
concept Hashable = requires(const T& t) { std::hash<T>{}(t); };

// First occurrences, in order. Elements without a hash compare one by one.
template <class R>
std::vector<ElementOf<R>> Distinct(const R& source) {
    using T = ElementOf<R>;
    std::vector<T> r;
    if constexpr (Hashable<T>) {
        // The set only answers whether a value is new; the result vector is what records the
        // order.
        HashSet<T> seen;
        for (const auto& x : source)
            if (seen.Add(x)) r.push_back(x);
    } else {
        // Searches the results so far for each element, so the time can grow with the square of
        // the length. It needs only operator==.
        for (const auto& x : source)
            if (std::find(r.begin(), r.end(), x) == r.end()) r.push_back(x);
    }
    return r;
}

// One key with its elements. Having begin and end makes a group a range itself, so it can be
// passed to the other functions here, for example to Sum.
template <class K, class T>
struct Grouping {
    K Key;
    std::vector<T> items;
    int Count() const { return static_cast<int>(items.size()); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

// Groups in the order their keys first occur; elements keep their order within a group.
template <class R, class KeyF>
auto GroupBy(const R& source, KeyF key) {
    using T = ElementOf<R>;
    using K = std::remove_cvref_t<std::invoke_result_t<KeyF&, const T&>>;
    std::vector<Grouping<K, T>> groups;
    // Maps a key to its position in groups. For keys without a hash it is an unused int, so that
    // Dictionary is not instantiated for them.
    [[maybe_unused]] std::conditional_t<Hashable<K>, Dictionary<K, int>, int> index{};
    for (const auto& x : source) {
        K k = key(x);
        // -1 means the key has no group yet. For keys a, b, a the first two create groups 0 and 1,
        // and the third finds 0 and joins it.
        int at = -1;
        if constexpr (Hashable<K>) {
            if (const int* found = index.Find(k)) at = *found;
            else index.Add(k, static_cast<int>(groups.size()));
        } else {
            for (size_t g = 0; g < groups.size() && at < 0; ++g)
                if (groups[g].Key == k) at = static_cast<int>(g);
        }
        if (at < 0) {
            // The key may be moved from only here, after the lookup and the index entry have used
            // it.
            groups.push_back({std::move(k), {}});
            at = static_cast<int>(groups.size()) - 1;
        }
        groups[static_cast<size_t>(at)].items.push_back(x);
    }
    return groups;
}

// A duplicate key throws ArgumentError, as .NET's ToDictionary does.
template <class R, class KeyF, class ValueF>
auto ToDictionary(const R& source, KeyF key, ValueF value) {
    using T = ElementOf<R>;
    using K = std::remove_cvref_t<std::invoke_result_t<KeyF&, const T&>>;
    using V = std::remove_cvref_t<std::invoke_result_t<ValueF&, const T&>>;
    Dictionary<K, V> d;
    for (const auto& x : source) d.Add(key(x), value(x));
    return d;
}
template <class R, class KeyF>
auto ToDictionary(const R& source, KeyF key) {
    return ToDictionary(source, key, [](const ElementOf<R>& x) { return x; });
}

// The result of OrderBy: sorted eagerly; ThenBy sorts the original order again by every key so
// far, so ties of all keys keep the source order.
template <class T>
class OrderedList {
public:
    using Compare = std::function<int(const T&, const T&)>;

    OrderedList(std::vector<T> source, Compare first) : source_(std::move(source)) { Add(std::move(first)); }

    // On a named list this works on a copy, so the original keeps its own order and can be refined
    // in several ways.
    OrderedList ThenBy(Compare next) const& {
        OrderedList r = *this;
        r.Add(std::move(next));
        return r;
    }
    OrderedList ThenBy(Compare next) && {
        Add(std::move(next));
        // Called on a temporary, this adds the key in place and moves the vectors out. The
        // explicit std::move is needed because returning *this alone would copy them.
        return std::move(*this);
    }

    // The reference is valid only while this list lives; the overload for temporaries returns the
    // vector by value, so its result outlives the temporary.
    const std::vector<T>& ToList() const& { return items_; }
    std::vector<T> ToList() && { return std::move(items_); }
    operator const std::vector<T>&() const& { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    const T& operator[](size_t i) const { return items_[i]; }

private:
    // Keys are held in order of precedence, and the sorted copy is rebuilt from the untouched
    // source each time one is added.
    void Add(Compare key) {
        keys_.push_back(std::move(key));
        items_ = source_;
        StableSort(items_, [this](const T& a, const T& b) {
            // The first key that tells the elements apart decides. With keys team then score, (1,
            // 5) and (1, 3) tie on team, score gives a positive result, and (1, 3) comes first.
            for (const Compare& k : keys_) {
                const int c = k(a, b);
                if (c != 0) return c < 0;
            }
            // Equal on all keys must report "not less" both ways; the stable sort then leaves the
            // two in source order.
            return false;
        });
    }

    std::vector<T> source_;
    std::vector<Compare> keys_;
    std::vector<T> items_;
};

namespace detail {
// Turns a key selector and a three-way comparison into one over elements. The selector runs for
// both sides of each comparison, not once per element, so it should be cheap and give the same key
// each time.
template <class T, class KeyF, class Cmp>
std::function<int(const T&, const T&)> KeyCompare(KeyF key, Cmp cmp, bool descending) {
    return [key, cmp, descending](const T& a, const T& b) {
        const int c = cmp(key(a), key(b));
        if (!descending) return c;
        // Swaps the sign rather than reversing the list, so ties keep source order in a descending
        // sort too. Testing the sign also avoids negating INT_MIN, which would overflow.
        return c < 0 ? 1 : (c > 0 ? -1 : 0);
    };
}
// KeyF serves only as a type here, to work out the key type that the comparison accepts.
template <class T, class KeyF>
auto DefaultKeyCompare() {
    using K = std::remove_cvref_t<std::invoke_result_t<KeyF&, const T&>>;
    return [](const K& a, const K& b) { return DefaultCompare(a, b); };
}
}  // namespace detail

template <class R, class KeyF>
OrderedList<ElementOf<R>> OrderBy(const R& source, KeyF key) {
    using T = ElementOf<R>;
    return {ToList(source), detail::KeyCompare<T>(key, detail::DefaultKeyCompare<T, KeyF>(), false)};
}
// `cmp(a, b)` returns negative, zero or positive.
template <class R, class KeyF, class Cmp>
OrderedList<ElementOf<R>> OrderBy(const R& source, KeyF key, Cmp cmp) {
    return {ToList(source), detail::KeyCompare<ElementOf<R>>(key, cmp, false)};
}
template <class R, class KeyF>
OrderedList<ElementOf<R>> OrderByDescending(const R& source, KeyF key) {
    using T = ElementOf<R>;
    return {ToList(source), detail::KeyCompare<T>(key, detail::DefaultKeyCompare<T, KeyF>(), true)};
}
template <class R, class KeyF, class Cmp>
OrderedList<ElementOf<R>> OrderByDescending(const R& source, KeyF key, Cmp cmp) {
    return {ToList(source), detail::KeyCompare<ElementOf<R>>(key, cmp, true)};
}
// Takes the list by value and moves it into the member ThenBy, so a chain of temporaries adds keys
// without copying the list between calls. A named list passed in is copied and stays as it was.
template <class T, class KeyF>
OrderedList<T> ThenBy(OrderedList<T> ordered, KeyF key) {
    return std::move(ordered).ThenBy(detail::KeyCompare<T>(key, detail::DefaultKeyCompare<T, KeyF>(), false));
}
template <class T, class KeyF, class Cmp>
OrderedList<T> ThenBy(OrderedList<T> ordered, KeyF key, Cmp cmp) {
    return std::move(ordered).ThenBy(detail::KeyCompare<T>(key, cmp, false));
}
template <class T, class KeyF>
OrderedList<T> ThenByDescending(OrderedList<T> ordered, KeyF key) {
    return std::move(ordered).ThenBy(detail::KeyCompare<T>(key, detail::DefaultKeyCompare<T, KeyF>(), true));
}
template <class T, class KeyF, class Cmp>
OrderedList<T> ThenByDescending(OrderedList<T> ordered, KeyF key, Cmp cmp) {
    return std::move(ordered).ThenBy(detail::KeyCompare<T>(key, cmp, true));
}

}  // namespace platform::Linq
