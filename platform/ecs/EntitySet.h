#pragma once
// A set of entity pointers that enumerates exactly as platform::HashSet (and .NET's HashSet):
// members sit in slot order; Remove frees a slot on a LIFO list and Add reuses the latest freed
// slot, else appends; Clear, and removing the last member, start over. Groups, collectors and contexts enumerate these, and the
// game takes "the first" of them, so the order is behaviour. Lookups use an open-addressing
// index over the pointer values instead of the general table, because every component change
// tests membership of several sets. A set of entities that has grown past a few dozen, all of
// one context, indexes by the entities' dense indexes instead: a lookup then reads one int
// near the others, where a hashed address lands anywhere in a large table.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/ecs/Entity.h"

namespace platform::ecs {

template <class T>
class EntitySet {
    static_assert(std::is_pointer_v<T>, "EntitySet holds pointers");

public:
    // By position, so a set changed during a walk is never read through a stale pointer (groups
    // also refuse the next step then).
    class const_iterator {
    public:
        using value_type = T;
        using reference = T;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const EntitySet* set, size_t at) : set_(set), at_(at) { Skip(); }
        T operator*() const { return set_->slots_[at_]; }
        const_iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        // Every position at or past the live end is the end, so a walk over a set emptied under
        // it stops.
        bool operator==(const const_iterator& o) const {
            const bool done = Done(), otherDone = o.Done();
            return done || otherDone ? done == otherDone : at_ == o.at_;
        }

    private:
        bool Done() const { return !set_ || at_ >= set_->slots_.size(); }
        void Skip() {
            const size_t n = set_ ? set_->slots_.size() : 0;
            while (at_ < n && set_->slots_[at_] == nullptr) ++at_;
        }
        const EntitySet* set_ = nullptr;
        size_t at_ = 0;
    };
    using iterator = const_iterator;

    int Count() const noexcept { return static_cast<int>(slots_.size() - free_.size()); }
    bool Empty() const noexcept { return Count() == 0; }

    bool Contains(T item) const noexcept { return item && Find(item) >= 0; }

    // False when already present.
    [[gnu::always_inline]] inline bool Add(T item) {
        if (!item) return false;
        if constexpr (kEntities) {
            if (denseOwner_ && item->owningContext() == denseOwner_) return AddDense(item);
        }
        return AddHashed(item);
    }

    [[gnu::always_inline]] inline bool Remove(T item) {
        if (!item) return false;
        if constexpr (kEntities) {
            if (denseOwner_) return RemoveDense(item);
        }
        return RemoveHashed(item);
    }

    // Keeps the capacity, so a set that is filled and cleared each frame allocates nothing.
    void Clear() noexcept {
        if (slots_.empty()) return;
        if constexpr (kEntities) {
            if (denseOwner_) {
                // Only members have a nonzero entry: when they fill much of the index, zeroing it
                // all is cheaper than reading every member's index out of the entity again.
                if (slots_.size() * 4 >= dense_.size()) {
                    std::fill(dense_.begin(), dense_.end(), 0);
                } else {
                    for (T t : slots_)
                        if (t) dense_[static_cast<size_t>(t->denseIndex())] = 0;
                }
                slots_.clear();
                free_.clear();
                return;
            }
        }
        if (slots_.size() * 8 < index_.size()) {
            // Few members in a large index (it once held many): erase them one by one.
            for (T t : slots_)
                if (t) Erase(BucketOf(t));
        } else {
            for (Entry& e : index_) e = Entry{};
            used_ = 0;
        }
        slots_.clear();
        free_.clear();
    }

    // The members in enumeration order, into `out` (cleared first, capacity kept).
    void CopyTo(std::vector<T>& out) const {
        out.clear();
        for (T t : slots_)
            if (t) out.push_back(t);
    }

    // The first member in enumeration order, or null.
    T First() const noexcept {
        for (T t : slots_)
            if (t) return t;
        return nullptr;
    }

    // The slots in enumeration order, a free one null: for walks that guard against changes
    // themselves (groups count their changes).
    const T* slotsBegin() const noexcept { return slots_.data(); }
    const T* slotsEnd() const noexcept { return slots_.data() + slots_.size(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, slots_.size()); }

private:
    // The paths past the dense index, out of line so the dense ones stay small.
    [[gnu::noinline]] bool AddHashed(T item) {
        if constexpr (kEntities) {
            if (denseOwner_) {
                if (item->owningContext() == denseOwner_) return AddDense(item);
                LeaveDense();  // a member of another context: back to hashing
            }
        }
        if (index_.empty()) Grow();
        size_t b = Bucket(item);
        while (index_[b].key) {
            if (index_[b].key == item) return false;
            b = (b + 1) & mask_;
        }
        const int32_t slot = TakeSlot(item);
        index_[b] = {item, slot};
        if (++used_ * 2 > index_.size()) {
            if constexpr (kEntities) {
                if (used_ >= kDenseFrom && EnterDense()) return true;
            }
            Grow();
        }
        return true;
    }

    [[gnu::noinline]] bool RemoveHashed(T item) {
        if (index_.empty()) return false;
        size_t b = Bucket(item);
        while (index_[b].key != item) {
            if (!index_[b].key) return false;
            b = (b + 1) & mask_;
        }
        const int32_t slot = index_[b].slot;
        slots_[static_cast<size_t>(slot)] = nullptr;
        free_.push_back(slot);
        Erase(b);
        if (free_.size() == slots_.size()) {  // the last member went: slots start over
            slots_.clear();
            free_.clear();
        }
        return true;
    }

    struct Entry {
        T key = nullptr;
        int32_t slot = 0;
    };

    size_t Bucket(T item) const noexcept {
        // Fibonacci hashing of the address; the low bits of heap pointers carry little.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(item) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    int Find(T item) const noexcept {
        if constexpr (kEntities) {
            if (denseOwner_) {
                if (item->owningContext() != denseOwner_) return -1;
                const auto at = static_cast<size_t>(item->denseIndex());
                return at < dense_.size() ? dense_[at] - 1 : -1;
            }
        }
        if (index_.empty()) return -1;
        size_t b = Bucket(item);
        while (index_[b].key) {
            if (index_[b].key == item) return index_[b].slot;
            b = (b + 1) & mask_;
        }
        return -1;
    }

    // The bucket of a present member.
    size_t BucketOf(T item) const noexcept {
        size_t b = Bucket(item);
        while (index_[b].key != item) b = (b + 1) & mask_;
        return b;
    }

    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    void Erase(size_t hole) noexcept {
        --used_;
        size_t b = hole;
        for (;;) {
            b = (b + 1) & mask_;
            if (!index_[b].key) break;
            const size_t home = Bucket(index_[b].key);
            // Move the entry into the hole unless its home lies cyclically in (hole, b].
            const bool stays = hole <= b ? (hole < home && home <= b) : (hole < home || home <= b);
            if (stays) continue;
            index_[hole] = index_[b];
            hole = b;
        }
        index_[hole] = Entry{};
    }

    void Grow() {
        const size_t size = index_.empty() ? 16 : index_.size() * 2;
        int bits = 0;
        while ((size_t{1} << bits) < size) ++bits;
        std::vector<Entry> old;
        old.swap(index_);
        index_.assign(size, Entry{});
        mask_ = size - 1;
        shift_ = 64 - bits;
        for (const Entry& e : old) {
            if (!e.key) continue;
            size_t b = Bucket(e.key);
            while (index_[b].key) b = (b + 1) & mask_;
            index_[b] = e;
        }
    }

    static constexpr bool kEntities = std::is_base_of_v<Entity, std::remove_pointer_t<T>>;
    static constexpr size_t kDenseFrom = 32;  // members before a set of one context's entities goes dense

    // A freed slot first, so members keep the order both paths give them.
    [[gnu::always_inline]] inline int32_t TakeSlot(T item) {
        if (free_.empty()) {
            slots_.push_back(item);
            return static_cast<int32_t>(slots_.size()) - 1;
        }
        const int32_t slot = free_.back();
        free_.pop_back();
        slots_[static_cast<size_t>(slot)] = item;
        return slot;
    }

    [[gnu::always_inline]] inline bool AddDense(T item) {
        const auto at = static_cast<size_t>(item->denseIndex());
        if (at >= dense_.size()) dense_.resize(at + 1, 0);
        else if (dense_[at]) return false;
        dense_[at] = TakeSlot(item) + 1;
        return true;
    }

    [[gnu::always_inline]] inline bool RemoveDense(T item) {
        if (item->owningContext() != denseOwner_) return false;
        const auto at = static_cast<size_t>(item->denseIndex());
        if (at >= dense_.size() || !dense_[at]) return false;
        const int32_t slot = dense_[at] - 1;
        dense_[at] = 0;
        slots_[static_cast<size_t>(slot)] = nullptr;
        free_.push_back(slot);
        if (free_.size() == slots_.size()) {  // the last member went: slots start over
            slots_.clear();
            free_.clear();
        }
        return true;
    }

    // Moves the members to the dense index when all belong to one context; false otherwise.
    bool EnterDense() {
        const ContextBase* owner = nullptr;
        int maxIndex = -1;
        for (T t : slots_) {
            if (!t) continue;
            const ContextBase* c = t->owningContext();
            if (!c || (owner && c != owner)) return false;
            owner = c;
            if (t->denseIndex() > maxIndex) maxIndex = t->denseIndex();
        }
        if (!owner) return false;
        dense_.assign(static_cast<size_t>(maxIndex) + 1, 0);
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]) dense_[static_cast<size_t>(slots_[i]->denseIndex())] = static_cast<int32_t>(i) + 1;
        std::vector<Entry>().swap(index_);
        used_ = 0;
        mask_ = 0;
        shift_ = 64;
        denseOwner_ = owner;
        return true;
    }

    // Back to hashing, the members and their slots unchanged.
    void LeaveDense() {
        denseOwner_ = nullptr;
        std::vector<int32_t>().swap(dense_);
        size_t size = 16;
        while (size < slots_.size() * 4) size *= 2;
        int bits = 0;
        while ((size_t{1} << bits) < size) ++bits;
        index_.assign(size, Entry{});
        mask_ = size - 1;
        shift_ = 64 - bits;
        used_ = 0;
        for (size_t i = 0; i < slots_.size(); ++i) {
            T t = slots_[i];
            if (!t) continue;
            size_t b = Bucket(t);
            while (index_[b].key) b = (b + 1) & mask_;
            index_[b] = {t, static_cast<int32_t>(i)};
            ++used_;
        }
    }

    std::vector<T> slots_;     // enumeration order; null marks a free slot
    std::vector<int32_t> free_;  // freed slots, latest last
    std::vector<Entry> index_;
    size_t used_ = 0;
    size_t mask_ = 0;
    int shift_ = 64;
    std::vector<int32_t> dense_;             // by dense index: slot + 1, or 0 when absent
    const ContextBase* denseOwner_ = nullptr;  // set while the dense index is in use
};

}  // namespace platform::ecs
