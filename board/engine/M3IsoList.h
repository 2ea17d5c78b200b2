#pragma once
// An array list with constant-time unordered removal, and a set kept densely in one. Places
// beyond the count are always cleared, so the list keeps no references it no longer holds.
// Neither allocates once its capacity has been reached; Clear keeps the capacity.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"

namespace game {

template <class T>
class M3IsoList {
public:
    static constexpr int32_t _defaultCapacity = 4;

    M3IsoList() = default;
    explicit M3IsoList(int32_t capacity) {
        if (capacity < 0) throw platform::ArgumentOutOfRangeError("capacity", "capacity must be >= 0");
        _data.resize(static_cast<size_t>(capacity));
    }

    void Add(T item) {
        if (_size == static_cast<int32_t>(_data.size())) Grow();
        _data[static_cast<size_t>(_size++)] = std::move(item);
    }

    T Pop() {
        if (_size == 0) throw platform::InvalidOperationError("empty list");
        --_size;
        T item = std::move(_data[static_cast<size_t>(_size)]);
        _data[static_cast<size_t>(_size)] = T{};
        return item;
    }

    const T& Peek() const {
        if (_size == 0) throw platform::InvalidOperationError("empty list");
        return _data[static_cast<size_t>(_size - 1)];
    }

    void Clear() {
        for (int32_t i = 0; i < _size; ++i) _data[static_cast<size_t>(i)] = T{};
        _size = 0;
    }

    // The last element moves into `index`; order is not kept.
    void UnorderedRemoveAt(int32_t index) {
        Check(index);
        --_size;
        if (index != _size) _data[static_cast<size_t>(index)] = std::move(_data[static_cast<size_t>(_size)]);
        _data[static_cast<size_t>(_size)] = T{};
    }

    T& operator[](int32_t index) {
        Check(index);
        return _data[static_cast<size_t>(index)];
    }
    const T& operator[](int32_t index) const {
        Check(index);
        return _data[static_cast<size_t>(index)];
    }

    int32_t Count() const noexcept { return _size; }
    int32_t Capacity() const noexcept { return static_cast<int32_t>(_data.size()); }
    void set_Capacity(int32_t value) {
        if (value < _size) throw platform::ArgumentOutOfRangeError("value");
        if (value == Capacity()) return;
        if (value < 1) {
            std::vector<T>().swap(_data);
            return;
        }
        std::vector<T> next(static_cast<size_t>(value));
        for (int32_t i = 0; i < _size; ++i) next[static_cast<size_t>(i)] = std::move(_data[static_cast<size_t>(i)]);
        _data = std::move(next);
    }

private:
    void Check(int32_t index) const {
        if (index < 0 || index >= _size) throw platform::IndexOutOfRangeError("Index was outside the bounds of the array.");
    }
    void Grow() { set_Capacity(_data.empty() ? _defaultCapacity : static_cast<int32_t>(_data.size()) * 2); }

    std::vector<T> _data;
    int32_t _size = 0;
};

// A set whose elements sit densely in an M3IsoList; the map knows each element's index.
template <class T, class Hash = std::hash<T>>
class M3IsoAssocList {
public:
    M3IsoAssocList() = default;
    explicit M3IsoAssocList(int32_t capacity) : _list(capacity) { _dict.Reserve(capacity); }

    bool Add(const T& item) {
        if (!_dict.TryAdd(item, _list.Count())) return false;
        _list.Add(item);
        return true;
    }

    bool Remove(const T& item) {
        const int32_t* found = _dict.Find(item);
        if (!found) return false;
        const int32_t index = *found;
        _dict.Remove(item);
        _list.UnorderedRemoveAt(index);
        if (index < _list.Count()) _dict[_list[index]] = index;
        return true;
    }

    bool Contains(const T& item) const { return _dict.ContainsKey(item); }

    T Pop() {
        T item = _list.Pop();
        _dict.Remove(item);
        return item;
    }
    const T& Peek() const { return _list.Peek(); }
    void Clear() {
        _list.Clear();
        _dict.Clear();
    }
    int32_t Count() const noexcept { return _list.Count(); }
    const T& operator[](int32_t index) const { return _list[index]; }
    // The index the set holds for an element, or -1.
    int32_t IndexOf(const T& item) const {
        const int32_t* found = _dict.Find(item);
        return found ? *found : -1;
    }

private:
    M3IsoList<T> _list;
    // Never iterated; its freed entries are reused, so adding after removing allocates nothing.
    platform::Dictionary<T, int32_t, Hash> _dict;
};

}  // namespace game
