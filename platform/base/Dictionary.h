/*
 * Puts a key/value interface over an ordered hash table that works in integer slots. Lookups ask
 * the table for a slot, where a negative number means absent, and new entries are inserted only
 * after such a miss. Iterators walk the same slots and step over unused ones, and the key, value
 * and search helpers are built on that walk.
 */
#pragma once
// Dictionary<K, V> with .NET semantics: enumeration order as .NET's (see HashTable.h), indexer
// that inserts or overwrites, At() that throws KeyNotFoundError for a missing key, Add() that
// throws ArgumentError for a duplicate.

#include <functional>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/HashTable.h"

namespace platform {

template <class K, class V>
struct KeyValuePair {
    // Must not be changed through an iterator: the table has filed the entry under this key's
    // hash.
    K Key;
    V Value;
    bool operator==(const KeyValuePair&) const = default;
};

// Hash and Eq have to agree: keys that Eq calls equal need the same hash, or lookups miss them.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class Dictionary {
    struct KeyOf {
        const K& operator()(const KeyValuePair<K, V>& p) const noexcept { return p.Key; }
    };
    using Table = detail::OrderedHashTable<K, KeyValuePair<K, V>, KeyOf, Hash, Eq>;

public:
    using value_type = KeyValuePair<K, V>;

    template <bool Const>
    class Iter {
        using T = std::conditional_t<Const, const Table, Table>;

    public:
        using value_type = KeyValuePair<K, V>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using difference_type = std::ptrdiff_t;
        Iter() = default;
        // Moves on to a used slot at once, so begin() skips any unused slots at the front.
        Iter(T* t, int i) : t_(t), i_(t->NextUsed(i)) {}
        reference operator*() const { return t_->At(i_); }
        auto* operator->() const { return &t_->At(i_); }
        Iter& operator++() {
            i_ = t_->NextUsed(i_ + 1);
            return *this;
        }
        Iter operator++(int) {
            Iter r = *this;
            ++*this;
            return r;
        }
        // Compares slot numbers only, so it is meaningful just for iterators of the same
        // dictionary.
        bool operator==(const Iter& o) const { return i_ == o.i_; }

    private:
        T* t_ = nullptr;
        int i_ = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    Dictionary() = default;
    Dictionary(std::initializer_list<value_type> items) {
        // Goes through Add, so a repeated key in the list throws instead of overwriting.
        for (const auto& p : items) Add(p.Key, p.Value);
    }

    int Count() const noexcept { return table_.Count(); }
    bool Empty() const noexcept { return table_.Count() == 0; }

    bool ContainsKey(const K& key) const { return table_.Find(key) >= 0; }

    // C# indexer set: inserts or overwrites, keeping the entry's place.
    V& operator[](const K& key) {
        const int i = table_.Find(key);
        if (i >= 0) return table_.At(i).Value;
        // Even a read through [] inserts a missing key with a value-initialised V: on an empty int
        // dictionary, d[k] += 1 leaves 1. Use Find or At where a lookup must not add entries.
        return table_.At(table_.InsertNew(key, value_type{key, V{}})).Value;
    }

    // C# indexer get.
    V& At(const K& key) {
        const int i = table_.Find(key);
        if (i < 0) throw KeyNotFoundError("The given key was not present in the dictionary.");
        return table_.At(i).Value;
    }
    // Casting const away shares one lookup; the non-const At changes nothing in the table itself.
    const V& At(const K& key) const { return const_cast<Dictionary*>(this)->At(key); }

    void Add(const K& key, V value) {
        if (table_.Find(key) >= 0) throw ArgumentError("key", "An item with the same key has already been added.");
        table_.InsertNew(key, value_type{key, std::move(value)});
    }

    bool TryAdd(const K& key, V value) {
        if (table_.Find(key) >= 0) return false;
        table_.InsertNew(key, value_type{key, std::move(value)});
        return true;
    }

    // Sets the value in place; inserting at the .NET slot if absent.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool TryGetValue(const K& key, V& out) const {
        const int i = table_.Find(key);
        if (i < 0) {
            // A miss resets out, so the caller's earlier value does not survive.
            out = V{};
            return false;
        }
        out = table_.At(i).Value;
        return true;
    }

    // Pointer to the value, or null: the no-copy form of TryGetValue.
    V* Find(const K& key) {
        const int i = table_.Find(key);
        return i < 0 ? nullptr : &table_.At(i).Value;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }

    // Returns a copy and, unlike [], leaves a missing key missing.
    V GetValueOrDefault(const K& key, V fallback = V{}) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }

    bool Remove(const K& key) { return table_.Erase(key); }

    void Clear() { table_.Clear(); }
    void Reserve(int capacity) { table_.Reserve(capacity); }

    // The result is a separate copy, so the dictionary can be changed while the caller loops over
    // it.
    std::vector<K> Keys() const {
        std::vector<K> r;
        r.reserve(static_cast<size_t>(Count()));
        for (const auto& p : *this) r.push_back(p.Key);
        return r;
    }
    std::vector<V> Values() const {
        std::vector<V> r;
        r.reserve(static_cast<size_t>(Count()));
        for (const auto& p : *this) r.push_back(p.Value);
        return r;
    }

    bool ContainsValue(const V& value) const {
        // Scans the entries one by one and needs == on V.
        for (const auto& p : *this)
            if (p.Value == value) return true;
        return false;
    }

    iterator begin() { return iterator(&table_, 0); }
    // The bound is the slot count, not Count(), because unused slots may lie between entries.
    iterator end() { return iterator(&table_, table_.SlotCount()); }
    const_iterator begin() const { return const_iterator(&table_, 0); }
    const_iterator end() const { return const_iterator(&table_, table_.SlotCount()); }

private:
    Table table_;
};

}  // namespace platform
