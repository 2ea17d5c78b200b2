#pragma once
// Entity indexes: entities of a group looked up by a key computed from a component. The index
// follows the group's added and removed events, so a key leaves the index with its component.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/ecs/EntitySet.h"
#include "platform/ecs/Group.h"

namespace platform::ecs {

class IEntityIndex {
public:
    virtual ~IEntityIndex() = default;
    virtual const std::string& name() const noexcept = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual std::string ToString() const = 0;
};

namespace detail {
template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string>) return std::string(key);
    else if constexpr (std::is_arithmetic_v<TKey>) return std::to_string(key);
    else return "?";
}
}  // namespace detail

template <class TEntity, class TKey>
class EntityIndexBase : public IEntityIndex {
public:
    // `component` is the one being added or removed, or null while indexing the group's present
    // entities; the key function then reads the entity.
    using KeyFn = std::function<TKey(TEntity* entity, IComponent* component)>;
    using KeysFn = std::function<std::vector<TKey>(TEntity* entity, IComponent* component)>;

    // Each final index deactivates itself in its destructor, while Clear still reaches it.
    ~EntityIndexBase() override = default;

    const std::string& name() const noexcept override { return name_; }

    void Activate() override {
        group_->OnEntityAdded -= added_;
        group_->OnEntityAdded += added_;
        group_->OnEntityRemoved -= removed_;
        group_->OnEntityRemoved += removed_;
        for (TEntity* e : group_->GetEntities()) AddKeys(e, nullptr);
    }

    void Deactivate() override {
        group_->OnEntityAdded -= added_;
        group_->OnEntityRemoved -= removed_;
        Clear();
    }

protected:
    EntityIndexBase(std::string name, Group<TEntity>* group, KeyFn key, KeysFn keys)
        : name_(std::move(name)), group_(group), key_(std::move(key)), keys_(std::move(keys)) {
        if (!group_) throw ArgumentNullError("group");
        life_ = group_->lifeToken();
        added_ = Bind(this, &EntityIndexBase::OnAdded);
        removed_ = Bind(this, &EntityIndexBase::OnRemoved);
    }

    virtual void AddEntity(const TKey& key, TEntity* entity) = 0;
    virtual void RemoveEntity(const TKey& key, TEntity* entity) = 0;
    virtual void Clear() = 0;

    bool contextAlive() const noexcept { return !life_.expired(); }

    std::string name_;
    Group<TEntity>* group_;
    std::weak_ptr<char> life_;  // of the group's context

private:
    void AddKeys(TEntity* e, IComponent* c) {
        if (key_) AddEntity(key_(e, c), e);
        else for (const TKey& k : keys_(e, c)) AddEntity(k, e);
    }
    void OnAdded(Group<TEntity>*, TEntity* e, int, IComponent* c) { AddKeys(e, c); }
    void OnRemoved(Group<TEntity>*, TEntity* e, int, IComponent* c) {
        if (key_) RemoveEntity(key_(e, c), e);
        else for (const TKey& k : keys_(e, c)) RemoveEntity(k, e);
    }

    KeyFn key_;
    KeysFn keys_;
    typename Group<TEntity>::GroupChanged::Handler added_;
    typename Group<TEntity>::GroupChanged::Handler removed_;
};

// One entity per key; a second entity with a present key is a misuse error.
template <class TEntity, class TKey>
class PrimaryEntityIndex final : public EntityIndexBase<TEntity, TKey> {
    using Base = EntityIndexBase<TEntity, TKey>;

public:
    PrimaryEntityIndex(std::string name, Group<TEntity>* group, typename Base::KeyFn key)
        : Base(std::move(name), group, std::move(key), nullptr) {
        this->Activate();
    }
    PrimaryEntityIndex(std::string name, Group<TEntity>* group, typename Base::KeysFn keys)
        : Base(std::move(name), group, nullptr, std::move(keys)) {
        this->Activate();
    }
    ~PrimaryEntityIndex() override {
        if (this->contextAlive()) this->Deactivate();
    }

    // The entity of `key`, or none.
    TEntity* GetEntity(const TKey& key) const { return index_.GetValueOrDefault(key, nullptr); }
    int count() const noexcept { return index_.Count(); }

    std::string ToString() const override { return "PrimaryEntityIndex(" + this->name_ + ")"; }

private:
    void AddEntity(const TKey& key, TEntity* entity) override {
        if (index_.ContainsKey(key))
            throw MisuseError("Entity for key '" + detail::KeyText(key) + "' already exists!",
                              "Only one entity for a primary key is allowed.");
        index_.Add(key, entity);
        entity->Retain(this);
    }
    void RemoveEntity(const TKey& key, TEntity* entity) override {
        TEntity** held = index_.Find(key);
        if (!held || *held != entity) return;
        index_.Remove(key);
        entity->Release(this);
    }
    void Clear() override {
        for (auto& kv : index_) kv.Value->Release(this);
        index_.Clear();
    }

    Dictionary<TKey, TEntity*> index_;
};

// Any number of entities per key, in .NET HashSet order.
template <class TEntity, class TKey>
class MultiEntityIndex final : public EntityIndexBase<TEntity, TKey> {
    using Base = EntityIndexBase<TEntity, TKey>;

public:
    MultiEntityIndex(std::string name, Group<TEntity>* group, typename Base::KeyFn key)
        : Base(std::move(name), group, std::move(key), nullptr) {
        this->Activate();
    }
    MultiEntityIndex(std::string name, Group<TEntity>* group, typename Base::KeysFn keys)
        : Base(std::move(name), group, nullptr, std::move(keys)) {
        this->Activate();
    }
    ~MultiEntityIndex() override {
        if (this->contextAlive()) this->Deactivate();
    }

    // The entities of `key`; an empty set when none has it.
    const EntitySet<TEntity*>& GetEntities(const TKey& key) const {
        const EntitySet<TEntity*>* set = index_.Find(key);
        return set ? *set : empty_;
    }

    std::string ToString() const override { return "MultiEntityIndex(" + this->name_ + ")"; }

private:
    void AddEntity(const TKey& key, TEntity* entity) override {
        if (!index_[key].Add(entity)) return;
        // Retained once while it stands under any key.
        if (++keysOf_[entity] == 1) entity->Retain(this);
    }
    void RemoveEntity(const TKey& key, TEntity* entity) override {
        EntitySet<TEntity*>* set = index_.Find(key);
        if (!set || !set->Remove(entity)) return;
        int* n = keysOf_.Find(entity);
        if (n && --*n == 0) {
            keysOf_.Remove(entity);
            entity->Release(this);
        }
    }
    void Clear() override {
        for (auto& kv : keysOf_) kv.Key->Release(this);
        keysOf_.Clear();
        index_.Clear();
    }

    Dictionary<TKey, EntitySet<TEntity*>> index_;
    Dictionary<TEntity*, int> keysOf_;
    EntitySet<TEntity*> empty_;
};

}  // namespace platform::ecs
