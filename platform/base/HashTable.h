#pragma once
// The slot scheme shared by Dictionary and HashSet, which enumerate exactly as .NET's do:
// entries live in one array in slot order; Remove pushes the slot on a LIFO free list and Add
// reuses the most recently freed slot, else appends. Game logic iterates these and takes "the
// first", so this order is part of its behaviour.
//
// Entries sit in a deque so that a value keeps its address while the table grows: code such
// as `d[a] = d[b]` or a pointer kept from Find() stays valid across inserts.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform::detail {

template <class Key, class Item, class KeyOf, class Hash, class Eq>
class OrderedHashTable {
public:
    struct Entry {
        uint32_t hash = 0;
        int32_t next = -1;  // chain link; free slots use kFree - (next free slot)
        std::optional<Item> item;
    };

    OrderedHashTable() = default;

    int Count() const noexcept { return count_ - freeCount_; }

    void Reserve(int capacity) {
        while (static_cast<int>(entries_.size()) < capacity) entries_.emplace_back();
        if (static_cast<int>(buckets_.size()) < capacity) Rehash(NextBucketCount(capacity));
    }

    // Keeps the entry storage, so refilling a cleared table allocates nothing.
    void Clear() {
        if (count_ == 0) return;
        for (int i = 0; i < count_; ++i) entries_[static_cast<size_t>(i)].item.reset();
        std::fill(buckets_.begin(), buckets_.end(), -1);
        count_ = 0;
        freeList_ = -1;
        freeCount_ = 0;
    }

    // .NET's HashSet (not its Dictionary) starts its slots over once the last member is removed.
    void RestartIfEmpty() noexcept {
        if (Count() != 0) return;
        count_ = 0;
        freeList_ = -1;
        freeCount_ = 0;
    }

    int Find(const Key& key) const {
        if (buckets_.empty()) return -1;
        const uint32_t h = HashOf(key);
        for (int32_t i = buckets_[h % buckets_.size()]; i >= 0; i = entries_[static_cast<size_t>(i)].next) {
            const Entry& e = entries_[static_cast<size_t>(i)];
            if (e.hash == h && eq_(KeyOf{}(*e.item), key)) return i;
        }
        return -1;
    }

    // Inserts a new item for a key known to be absent; returns its slot.
    template <class... Args>
    int InsertNew(const Key& key, Args&&... args) {
        const uint32_t h = HashOf(key);
        int index;
        if (freeCount_ > 0) {
            index = freeList_;
            freeList_ = kFree - entries_[static_cast<size_t>(index)].next;
            --freeCount_;
        } else {
            if (count_ >= static_cast<int>(buckets_.size())) Rehash(NextBucketCount(count_ + 1));
            index = count_++;
            if (static_cast<int>(entries_.size()) < count_) entries_.emplace_back();
        }
        Entry& e = entries_[static_cast<size_t>(index)];
        e.hash = h;
        e.item.emplace(std::forward<Args>(args)...);
        const size_t b = h % buckets_.size();
        e.next = buckets_[b];
        buckets_[b] = index;
        return index;
    }

    bool Erase(const Key& key) {
        if (buckets_.empty()) return false;
        const uint32_t h = HashOf(key);
        const size_t b = h % buckets_.size();
        int32_t prev = -1;
        for (int32_t i = buckets_[b]; i >= 0; prev = i, i = entries_[static_cast<size_t>(i)].next) {
            Entry& e = entries_[static_cast<size_t>(i)];
            if (e.hash != h || !eq_(KeyOf{}(*e.item), key)) continue;
            if (prev < 0) buckets_[b] = e.next;
            else entries_[static_cast<size_t>(prev)].next = e.next;
            e.item.reset();
            e.next = kFree - freeList_;
            freeList_ = i;
            ++freeCount_;
            return true;
        }
        return false;
    }

    // Slots in enumeration order are 0..SlotCount()-1, skipping those not Used().
    int SlotCount() const noexcept { return count_; }
    bool Used(int i) const noexcept { return entries_[static_cast<size_t>(i)].next >= -1; }
    Item& At(int i) noexcept { return *entries_[static_cast<size_t>(i)].item; }
    const Item& At(int i) const noexcept { return *entries_[static_cast<size_t>(i)].item; }

    int NextUsed(int i) const noexcept {
        while (i < count_ && !Used(i)) ++i;
        return i;
    }

private:
    static constexpr int32_t kFree = -3;

    uint32_t HashOf(const Key& key) const {
        const size_t h = hash_(key);
        return static_cast<uint32_t>(h ^ (h >> 32)) & 0x7FFFFFFFu;
    }

    static int NextBucketCount(int atLeast) {
        int n = 4;
        while (n < atLeast) n *= 2;
        return n + 1;  // odd, so the modulo mixes the hash's low bits
    }

    void Rehash(int bucketCount) {
        buckets_.assign(static_cast<size_t>(bucketCount), -1);
        for (int i = 0; i < count_; ++i) {
            Entry& e = entries_[static_cast<size_t>(i)];
            if (e.next < -1) continue;
            const size_t b = e.hash % buckets_.size();
            e.next = buckets_[b];
            buckets_[b] = i;
        }
    }

    std::deque<Entry> entries_;
    std::vector<int32_t> buckets_;
    int count_ = 0;
    int freeList_ = -1;
    int freeCount_ = 0;
    [[no_unique_address]] Hash hash_{};
    [[no_unique_address]] Eq eq_{};
};

}  // namespace platform::detail
