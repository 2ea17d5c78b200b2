#pragma once
// A binary min-heap ordered by a comparer (negative: less). Equal priorities keep the one
// pushed first nearer the top. Clear keeps the array, so a refilled queue reuses it, but lets go
// of the elements it held, so shared ones it no longer lists are free for their owners to reuse.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <class T>
class PriorityQueue {
public:
    static constexpr int32_t DefaultCapacity = 6;
    using Comparer = std::function<int(const T&, const T&)>;

    PriorityQueue(int32_t capacity, Comparer comparer)
        : _heap(static_cast<size_t>(capacity < 1 ? DefaultCapacity : capacity)), _comparer(std::move(comparer)) {}

    void Push(T value) {
        if (_count == static_cast<int32_t>(_heap.size())) _heap.resize(_heap.size() * 2);
        int32_t i = _count;
        while (i > 0) {
            const int32_t p = (i - 1) / 2;
            if (_comparer(value, _heap[static_cast<size_t>(p)]) >= 0) break;
            _heap[static_cast<size_t>(i)] = std::move(_heap[static_cast<size_t>(p)]);
            i = p;
        }
        _heap[static_cast<size_t>(i)] = std::move(value);
        ++_count;
    }

    // The least element; read only when the queue is not empty.
    const T& Top() const { return _heap[0]; }
    // The element at a heap index below the count.
    const T& operator[](int32_t index) const { return _heap[static_cast<size_t>(index)]; }
    int32_t Count() const noexcept { return _count; }
    int32_t Capacity() const noexcept { return static_cast<int32_t>(_heap.size()); }
    void Clear() {
        // Places at and past the count hold nothing: Pop moves out of them.
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int32_t i = 0; i < _count; ++i) _heap[static_cast<size_t>(i)] = T{};
        _count = 0;
    }

    // Removes and returns the least element (standard sift-down).
    T Pop() {
        T top = std::move(_heap[0]);
        --_count;
        if (_count > 0) {
            T last = std::move(_heap[static_cast<size_t>(_count)]);
            int32_t i = 0;
            for (;;) {
                int32_t child = 2 * i + 1;
                if (child >= _count) break;
                if (child + 1 < _count && _comparer(_heap[static_cast<size_t>(child + 1)], _heap[static_cast<size_t>(child)]) < 0)
                    ++child;
                if (_comparer(last, _heap[static_cast<size_t>(child)]) <= 0) break;
                _heap[static_cast<size_t>(i)] = std::move(_heap[static_cast<size_t>(child)]);
                i = child;
            }
            _heap[static_cast<size_t>(i)] = std::move(last);
        }
        return top;
    }

    // The used places in heap-array order; for pointer-like elements, missing ones are left out.
    std::vector<T> ToList() const {
        std::vector<T> list;
        list.reserve(static_cast<size_t>(_count));
        for (int32_t i = 0; i < _count; ++i) {
            const T& e = _heap[static_cast<size_t>(i)];
            if constexpr (requires { static_cast<bool>(e); } && !std::is_arithmetic_v<T>) {
                if (!e) continue;
            }
            list.push_back(e);
        }
        return list;
    }

private:
    std::vector<T> _heap;
    int32_t _count = 0;
    Comparer _comparer;
};

}  // namespace game
