#pragma once
// Groups: the live set of a context's entities that a matcher accepts, kept current as
// components change. Enumeration follows .NET HashSet order of membership (slots of removed
// entities are reused, latest first; see EntitySet), which decides every "first found" of the
// game.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/ecs/EntitySet.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Signal.h"

namespace platform::ecs {

template <class TEntity>
class Collector;

enum class GroupChange { None, Added, Removed };

// What a context needs of its groups, whatever their entity type.
class GroupBase {
public:
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;
    virtual ~GroupBase() = default;

    const Matcher& matcher() const noexcept { return matcher_; }
    virtual int count() const noexcept = 0;
    virtual bool ContainsEntity(const Entity* entity) const = 0;

    // Membership update without events, for filling a new group.
    virtual void HandleEntitySilently(Entity* entity) = 0;
    // Membership update whose event the context raises once every group is updated.
    virtual GroupChange HandleEntity(Entity* entity) = 0;
    virtual void Raise(GroupChange change, Entity* entity, int index, IComponent* component) = 0;
    // A replaced component: removed, added, then updated, when the group holds the entity.
    virtual void UpdateEntity(Entity* entity, int index, IComponent* previous, IComponent* current) = 0;
    virtual void RemoveAllEventHandlers() = 0;

    // "Group(AllOf(A))".
    std::string ToString() const { return "Group(" + matcher_.ToString() + ")"; }

    // Expires when the owning context is destroyed; collectors and indexes check it.
    bool contextAlive() const noexcept { return !life_.expired(); }
    const std::weak_ptr<char>& lifeToken() const noexcept { return life_; }

protected:
    GroupBase(Matcher matcher, std::weak_ptr<char> life) : matcher_(std::move(matcher)), life_(std::move(life)) {}

    [[noreturn]] void ThrowSingleEntity(int count) const;
    [[noreturn]] void ThrowModified() const;

    Matcher matcher_;
    std::weak_ptr<char> life_;
};

template <class TEntity>
class Group final : public GroupBase {
public:
    using GroupChanged = Signal<Group*, TEntity*, int, IComponent*>;
    using GroupUpdated = Signal<Group*, TEntity*, int, IComponent*, IComponent*>;

    Group(Matcher matcher, std::weak_ptr<char> life) : GroupBase(std::move(matcher), std::move(life)) {}

    int count() const noexcept override { return entities_.Count(); }
    bool ContainsEntity(const Entity* entity) const override {
        return entities_.Contains(static_cast<TEntity*>(const_cast<Entity*>(entity)));
    }

    // None when the group is empty; misuse error when it holds more than one entity.
    TEntity* GetSingleEntity() const {
        const int n = entities_.Count();
        if (n == 1) return entities_.First();
        if (n == 0) return nullptr;
        ThrowSingleEntity(n);
    }

    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> r;
        entities_.CopyTo(r);
        return r;
    }
    // Clears `buffer`, keeping its capacity, and fills it in enumeration order.
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        entities_.CopyTo(buffer);
        return buffer;
    }

    // Enumeration, as a .NET enumerator: changing the group's membership while enumerating it
    // makes the next step throw InvalidOperationError. Use GetEntities for a copy to change.
    class Iterator {
    public:
        using value_type = TEntity*;
        using reference = TEntity*;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        // By position over the slots, read through the pointer and length taken at the start
        // while the group is unchanged (the common walk); after a change, from the live slots,
        // so a late read never touches memory the group has let go.
        Iterator(const Group* g, size_t at)
            : g_(g), base_(g->entities_.slotsBegin()), n_(static_cast<size_t>(g->entities_.slotsEnd() - base_)),
              at_(at), version_(g->version_) {
            Skip();
        }
        TEntity* operator*() const { return Unchanged() ? base_[at_] : g_->entities_.slotsBegin()[at_]; }
        Iterator& operator++() {
            if (!Unchanged()) g_->ThrowModified();
            ++at_;
            Skip();
            return *this;
        }
        // Every position at or past the live end is the end.
        bool operator==(const Iterator& o) const {
            const bool done = Done(), otherDone = o.Done();
            return done || otherDone ? done == otherDone : at_ == o.at_;
        }

    private:
        bool Unchanged() const { return g_->version_ == version_; }
        bool Done() const {
            if (!g_) return true;
            if (Unchanged()) return at_ >= n_;
            return at_ >= static_cast<size_t>(g_->entities_.slotsEnd() - g_->entities_.slotsBegin());
        }
        // Only while unchanged: every caller has checked.
        void Skip() {
            while (at_ < n_ && base_[at_] == nullptr) ++at_;
            // The entity a few steps on is on its way while this one is read.
            if (at_ + kAhead < n_) __builtin_prefetch(base_[at_ + kAhead]);
        }
        static constexpr size_t kAhead = 16;
        const Group* g_ = nullptr;
        TEntity* const* base_ = nullptr;
        size_t n_ = 0;
        size_t at_ = 0;
        unsigned version_ = 0;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, static_cast<size_t>(entities_.slotsEnd() - entities_.slotsBegin())); }

    const EntitySet<TEntity*>& entities() const noexcept { return entities_; }

    GroupChanged OnEntityAdded;
    GroupChanged OnEntityRemoved;
    GroupUpdated OnEntityUpdated;

    void HandleEntitySilently(Entity* entity) override {
        if (matcher_.Matches(*entity)) AddSilently(static_cast<TEntity*>(entity));
        else RemoveSilently(static_cast<TEntity*>(entity));
    }

    GroupChange HandleEntity(Entity* entity) override {
        TEntity* e = static_cast<TEntity*>(entity);
        if (matcher_.Matches(*entity)) return AddSilently(e) ? GroupChange::Added : GroupChange::None;
        return RemoveSilently(e) ? GroupChange::Removed : GroupChange::None;
    }

    void Raise(GroupChange change, Entity* entity, int index, IComponent* component) override {
        TEntity* e = static_cast<TEntity*>(entity);
        if (change == GroupChange::Added) RaiseChanged(OnEntityAdded, e, index, component);
        else if (change == GroupChange::Removed) RaiseChanged(OnEntityRemoved, e, index, component);
    }

    // Flattened: it runs on every replace, and its collectors' set changes are part of it.
    [[gnu::flatten]] void UpdateEntity(Entity* entity, int index, IComponent* previous,
                                       IComponent* current) override {
        TEntity* e = static_cast<TEntity*>(entity);
        if (!entities_.Contains(e)) return;
        RaiseChanged(OnEntityRemoved, e, index, previous);
        RaiseChanged(OnEntityAdded, e, index, current);
        OnEntityUpdated.Invoke(this, e, index, previous, current);
    }

    void RemoveAllEventHandlers() override {
        OnEntityAdded.Clear();
        OnEntityRemoved.Clear();
        OnEntityUpdated.Clear();
    }

private:
    // Collectors are the usual listeners of membership changes; their handler is inlined here.
    [[gnu::always_inline]] void RaiseChanged(const GroupChanged& signal, TEntity* e, int index, IComponent* c) {
        signal.template InvokeKnown<&Collector<TEntity>::Collect>(this, e, index, c);
    }

    bool AddSilently(TEntity* e) {
        if (!e->isEnabled() || !entities_.Add(e)) return false;
        ++version_;
        e->Retain(this);
        return true;
    }
    bool RemoveSilently(TEntity* e) {
        if (!entities_.Remove(e)) return false;
        ++version_;
        e->Release(this);
        return true;
    }

    EntitySet<TEntity*> entities_;
    unsigned version_ = 0;
};

}  // namespace platform::ecs

// The collector's handler, inlined where groups raise their changes.
#include "platform/ecs/Collector.h"  // IWYU pragma: export
