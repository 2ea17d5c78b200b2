#pragma once
// An unordered pair of two values of one type: equal in either order, hashing alike.

#include <cstddef>
#include <functional>
#include <utility>

namespace game {

// An unordered pair of two values of one type.
template <class T>
class Pair {
public:
    T A{};
    T B{};

    Pair() = default;
    Pair(T pa, T pb) : A(std::move(pa)), B(std::move(pb)) {}

    // The same two values in either order.
    bool Equals(const T& a, const T& b) const { return (A == a && B == b) || (A == b && B == a); }
    bool Equals(const Pair* other) const { return other && Equals(other->A, other->B); }
    friend bool operator==(const Pair& x, const Pair& y) { return x.Equals(y.A, y.B); }
    // The same in either order.
    size_t GetHashCode() const { return std::hash<T>{}(A) + std::hash<T>{}(B); }
};

}  // namespace game

template <class T>
struct std::hash<game::Pair<T>> {
    size_t operator()(const game::Pair<T>& p) const { return p.GetHashCode(); }
};
