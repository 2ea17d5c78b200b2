#pragma once
// An entity: a set of components by index, owned by its context, pooled and reused after it is
// destroyed and every owner has released it.

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/Component.h"
#include "platform/ecs/Signal.h"

namespace platform::ecs {

class ContextBase;

// What a context tells its entities: its name and its components' names and types by index.
struct ContextInfo {
    std::string name;
    std::vector<std::string> componentNames;
    std::vector<ComponentType> componentTypes;
};

using ComponentPool = std::vector<IComponent*>;  // a stack of spare instances

class Entity {
    // First, in declaration order, what every component change and walk reads, so that it shares
    // the entity's first cache lines.
    IComponent** components_ = nullptr;  // totalComponents_ slots, just before the entity when made in place
    int totalComponents_ = 0;
    int componentCount_ = 0;
    bool isEnabled_ = false;
    int creationIndex_ = 0;
    ContextBase* context_ = nullptr;
    std::vector<ComponentPool>* componentPools_ = nullptr;
    int denseIndex_ = 0;
    // Beside the inline owners, so that a release reads one line.
    int ownerCount_ = 0;
    // The first few owners live in the entity itself, so retaining and releasing touch no other
    // memory; past them every owner moves to the vector, which keeps its capacity.
    static constexpr int kInlineOwners = 4;
    const void* inlineOwners_[kInlineOwners] = {};

public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    int totalComponents() const noexcept { return totalComponents_; }
    int creationIndex() const noexcept { return creationIndex_; }
    bool isEnabled() const noexcept { return isEnabled_; }
    const ContextInfo& contextInfo() const noexcept { return *contextInfo_; }
    std::vector<ComponentPool>& componentPools() noexcept { return *componentPools_; }

    // Misuse error when the entity already has a component at `index`.
    void AddComponent(int index, IComponent* component);
    // Misuse error when the entity lacks it.
    void RemoveComponent(int index);
    // Adds when absent; otherwise installs `component` and returns the previous one to its pool.
    void ReplaceComponent(int index, IComponent* component);
    // Misuse error when the entity lacks it.
    IComponent* GetComponent(int index) const {
        if (static_cast<unsigned>(index) < static_cast<unsigned>(totalComponents_) && components_[index])
            return components_[index];
        ThrowCannotGet(index);
    }

    bool HasComponent(int index) const noexcept {
        return static_cast<unsigned>(index) < static_cast<unsigned>(totalComponents_) && components_[index] != nullptr;
    }
    bool HasComponents(const std::vector<int>& indices) const noexcept {
        for (int i : indices)
            if (!HasComponent(i)) return false;
        return true;
    }
    bool HasAnyComponent(const std::vector<int>& indices) const noexcept {
        for (int i : indices)
            if (HasComponent(i)) return true;
        return false;
    }

    std::vector<IComponent*> GetComponents() const;
    std::vector<int> GetComponentIndices() const;
    int componentCount() const noexcept { return componentCount_; }
    void RemoveAllComponents();

    ComponentPool& GetComponentPool(int index) {
        CheckIndex(index, "pool");
        return (*componentPools_)[static_cast<size_t>(index)];
    }
    // An instance for `index`: a spare one from the pool, else a new one. The caller overwrites
    // every field before adding it.
    template <class T>
    T* CreateComponent(int index) {
        ComponentPool& pool = GetComponentPool(index);
        if (!pool.empty()) {
            IComponent* c = pool.back();
            pool.pop_back();
            return static_cast<T*>(c);
        }
        return new T();
    }
    IComponent* CreateComponent(int index, const ComponentType& type);

    // Owner-recording reference count: each owner retains at most once and releases only what it
    // retained (misuse error otherwise). A destroyed entity is reused once the count is 0.
    int retainCount() const noexcept { return ownerCount_; }
    // In the order they retained.
    std::vector<const void*> owners() const { return std::vector<const void*>(Owners(), Owners() + ownerCount_); }
    // Inline for the common cases (a few owners, the latest releasing first), which every create,
    // destroy, group change and collection runs through.
    [[gnu::always_inline]] inline void Retain(const void* owner) {
        if (ownerCount_ < kInlineOwners) {
            for (int i = 0; i < ownerCount_; ++i)
                if (inlineOwners_[i] == owner) ThrowAlreadyRetained();
            inlineOwners_[ownerCount_++] = owner;
            return;
        }
        RetainSlow(owner);
    }
    [[gnu::always_inline]] inline void Release(const void* owner) {
        if (ownerCount_ > 0 && ownerCount_ <= kInlineOwners && inlineOwners_[ownerCount_ - 1] == owner) {
            if (--ownerCount_ == 0) Released();
            return;
        }
        ReleaseSlow(owner);
    }

    // Starts fetching what Retain and Release read, for a walk that will release it soon.
    void PrefetchOwners() const noexcept { __builtin_prefetch(inlineOwners_); }

    // Removes every component and gives the entity back to its context. Misuse error when the
    // entity is already destroyed.
    void Destroy() {
        if (!isEnabled_) ThrowAlreadyDestroyed();
        DestroyInContext();
    }

    // "Entity_{creationIndex}(C1, C2)".
    std::string ToString() const;

    // The context that made the entity (none before), and the entity's place among the entities
    // that context ever made: dense from 0 and kept for the entity's life, so entity sets of one
    // context can index by it instead of hashing addresses.
    const ContextBase* owningContext() const noexcept { return context_; }
    int denseIndex() const noexcept { return denseIndex_; }

    // Raised after the context has updated its groups. Cleared when the entity is destroyed.
    // The replaced one first, next to the owners: every replace looks at it.
    Signal<Entity*, int, IComponent*, IComponent*> OnComponentReplaced;
    Signal<Entity*, int, IComponent*> OnComponentAdded;
    Signal<Entity*, int, IComponent*> OnComponentRemoved;
    // Raised when the last owner releases the entity.
    Signal<Entity*> OnEntityReleased;

private:
    friend class ContextBase;

    const ContextInfo* contextInfo_ = nullptr;

    void Initialize(ContextBase* context, int creationIndex, IComponent** components);
    void Reactivate(int creationIndex) noexcept {
        creationIndex_ = creationIndex;
        isEnabled_ = true;
    }
    void InternalDestroy() {
        isEnabled_ = false;
        if (componentCount_ > 0) RemoveAllComponents();
        OnComponentAdded.Clear();
        OnComponentRemoved.Clear();
        OnComponentReplaced.Clear();
    }
    void DestroyInContext();
    void RetainSlow(const void* owner);
    void ReleaseSlow(const void* owner);
    void Released();
    [[noreturn]] void ThrowAlreadyRetained() const;
    [[noreturn]] void ThrowAlreadyDestroyed() const;
    void CheckIndex(int index, const char* action) const {
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(totalComponents_)) ThrowBadIndex(index, action);
    }
    [[noreturn]] void ThrowBadIndex(int index, const char* action) const;
    [[noreturn]] void ThrowCannotGet(int index) const;
    void ThrowNotEnabled(const char* action, int index) const;
    // Inlined into its callers in the entity's unit: every replace and remove runs through it.
    [[gnu::always_inline]] inline void ReplaceInternal(int index, IComponent* replacement);
    void Recycle(int index, IComponent* component) noexcept;
    // Past the inline owners, all of them are in moreOwners_.
    bool Spilled() const noexcept { return ownerCount_ > kInlineOwners; }
    const void* const* Owners() const noexcept { return Spilled() ? moreOwners_.data() : inlineOwners_; }

    std::vector<const void*> moreOwners_;
};

}  // namespace platform::ecs
