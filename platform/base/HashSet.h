/*
 * Wraps the shared slot table so that an element is its own key, and exposes the slots as a
 * read-only range. Adding and removing go through the table's lookup first, which keeps members
 * unique, and iteration walks slot numbers while skipping the freed ones. A slot freed by a
 * removal is reused by a later insert, so a new member can appear in the middle of the order.
 */
#pragma once
// HashSet<T> enumerating in .NET order (see HashTable.h).

#include <functional>
#include <vector>

#include "platform/base/HashTable.h"

namespace platform {

template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class HashSet {
    struct KeyOf {
        const T& operator()(const T& t) const noexcept { return t; }
    };
    using Table = detail::OrderedHashTable<T, T, KeyOf, Hash, Eq>;

public:
    using value_type = T;

    class const_iterator {
    public:
        using value_type = T;
        using reference = const T&;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        // Moves forward to the first used slot at or after i, so begin() is right even when slot 0
        // was freed. For end() the start is already SlotCount(), and it stays there.
        const_iterator(const Table* t, int i) : t_(t), i_(t->NextUsed(i)) {}
        const T& operator*() const { return t_->At(i_); }
        const T* operator->() const { return &t_->At(i_); }
        const_iterator& operator++() {
            i_ = t_->NextUsed(i_ + 1);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator r = *this;
            ++*this;
            return r;
        }
        // Compares slot numbers only, so both iterators must come from the same set.
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const Table* t_ = nullptr;
        int i_ = 0;
    };
    using iterator = const_iterator;

    HashSet() = default;
    HashSet(std::initializer_list<T> items) {
        for (const T& t : items) Add(t);
    }

    int Count() const noexcept { return table_.Count(); }
    bool Empty() const noexcept { return table_.Count() == 0; }
    bool Contains(const T& item) const { return table_.Find(item) >= 0; }

    // False when already present, as .NET's Add.
    bool Add(const T& item) {
        if (table_.Find(item) >= 0) return false;
        // InsertNew needs a key known to be absent, which the Find above ensures. The first
        // argument is hashed, the second builds the stored element.
        table_.InsertNew(item, item);
        return true;
    }
    // Removing the last member starts the slots over, as .NET's HashSet does.
    bool Remove(const T& item) {
        if (!table_.Erase(item)) return false;
        table_.RestartIfEmpty();
        return true;
    }
    void Clear() { table_.Clear(); }
    void Reserve(int capacity) { table_.Reserve(capacity); }

    // Copies the members in enumeration order into `out`, keeping its capacity.
    void CopyTo(std::vector<T>& out) const {
        // Clearing before the copy means `out` must not be relied on to keep earlier contents.
        out.clear();
        for (const T& t : *this) out.push_back(t);
    }

    const_iterator begin() const { return const_iterator(&table_, 0); }
    const_iterator end() const { return const_iterator(&table_, table_.SlotCount()); }

private:
    Table table_;
};

}  // namespace platform
