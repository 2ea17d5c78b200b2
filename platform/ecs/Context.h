#pragma once
// Contexts: they make, own, pool and reuse their entities, keep one shared group per matcher
// current as components change, and hold named entity indexes.

#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/ecs/EntitySet.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Signal.h"

namespace platform::ecs {

// The part of a context that does not depend on its entity type.
class ContextBase {
public:
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    virtual ~ContextBase();

    int totalComponents() const noexcept { return totalComponents_; }
    const ContextInfo& contextInfo() const noexcept { return info_; }
    std::vector<ComponentPool>& componentPools() noexcept { return pools_; }
    int count() const noexcept { return entities_.Count(); }
    int reusableEntitiesCount() const noexcept { return static_cast<int>(reusable_.size()); }
    int retainedEntitiesCount() const noexcept { return retained_.Count(); }
    int creationIndex() const noexcept { return creationIndex_; }

    bool HasEntity(const Entity* entity) const { return entities_.Contains(const_cast<Entity*>(entity)); }

    // Destroys every entity, in enumeration order. Entities still retained elsewhere (collectors,
    // systems) wait in the retained set and are reused once released.
    void DestroyAllEntities();
    void ResetCreationIndex() noexcept { creationIndex_ = startCreationIndex_; }
    void ClearComponentPool(int index);
    void ClearComponentPools();
    // Destroys every entity and restarts the creation index.
    void Reset();

    // Misuse error for a name already used.
    void AddEntityIndex(Ref<IEntityIndex> index);
    // Misuse error for an unknown name.
    IEntityIndex* GetEntityIndex(const std::string& name) const;

    // The context's name.
    const std::string& ToString() const noexcept { return info_.name; }

    Signal<ContextBase*, Entity*> OnEntityCreated;
    Signal<ContextBase*, Entity*> OnEntityWillBeDestroyed;
    Signal<ContextBase*, Entity*> OnEntityDestroyed;
    Signal<ContextBase*, GroupBase*> OnGroupCreated;

protected:
    ContextBase(int totalComponents, int startCreationIndex, ContextInfo info);

    Entity* CreateEntityBase();
    GroupBase* GetGroupBase(const Matcher& matcher);
    const EntitySet<Entity*>& entitiesBase() const noexcept { return entities_; }
    const std::weak_ptr<char> lifeToken() const noexcept { return life_; }

    // A new entity object: made in place in the room TakeEntityRoom gives (its component slots
    // set in `slots`), or made on the heap and left with `slots` null.
    virtual Entity* NewEntity(IComponent**& slots) = 0;
    // Room for an entity object of `bytes` bytes aligned to `align` (at most 128), in a block of
    // consecutive entities of the context; its zeroed component slots sit just before it, in
    // `slots`. Entities made this way are destroyed in place by the context.
    void* TakeEntityRoom(size_t bytes, size_t align, IComponent**& slots);
    // Takes ownership of an entity made on the heap.
    Entity* AdoptEntity(std::unique_ptr<Entity> entity);
    virtual std::unique_ptr<GroupBase> NewGroup(const Matcher& matcher) = 0;

private:
    friend class Entity;

    // From the entities.
    void ComponentAddedOrRemoved(Entity* entity, int index, IComponent* component);
    // Inline: every replace runs through it.
    void ComponentReplaced(Entity* entity, int index, IComponent* previous, IComponent* current) {
        std::vector<GroupBase*>& groups = groupsForIndex_[static_cast<size_t>(index)];
        for (size_t i = 0; i < groups.size(); ++i) groups[i]->UpdateEntity(entity, index, previous, current);
    }
    void DestroyEntity(Entity* entity);
    void EntityReleased(Entity* entity);

    std::vector<GroupChange>& AcquireChanges();

    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    ContextInfo info_;
    std::shared_ptr<char> life_;
    std::vector<ComponentPool> pools_;
    // The component slots of entities a factory made, in blocks of consecutive entities (growing
    // to at most kMaxEntitiesPerSlab), so a walk over a group reads them from a few consecutive
    // lines instead of one small allocation per entity. Declared before the entities so that it
    // outlives them.
    static constexpr int kMaxEntitiesPerSlab = 64;
    std::vector<std::unique_ptr<IComponent*[]>> componentSlabs_;
    IComponent** slabNext_ = nullptr;
    int slabLeft_ = 0;  // entities the last block still has room for
    IComponent** TakeComponentSlots();
    // Entities made in place: each in a record of whole pairs of cache lines (the unit the
    // hardware fetches), its component slots first, so that a walk reading an entity's
    // components, and a change reading its owners and events, touch one pair of one record, and
    // the records of consecutive entities lie one after another.
    static constexpr size_t kLinePair = 128;
    static constexpr int kMaxEntitiesPerBlock = 256;
    std::vector<std::unique_ptr<unsigned char[]>> entityBlocks_;
    unsigned char* blockNext_ = nullptr;
    int blockLeft_ = 0;        // records the last block still has room for
    size_t recordBytes_ = 0;   // of one record, slots and entity, fixed by the first
    size_t entityOffset_ = 0;  // the entity's place in its record
    // Every entity made, by dense index; those made on the heap are owned here too.
    std::vector<Entity*> made_;
    std::vector<std::unique_ptr<Entity>> heapMade_;
    EntitySet<Entity*> entities_;
    std::vector<Entity*> reusable_;
    EntitySet<Entity*> retained_;
    std::vector<std::unique_ptr<GroupBase>> groupList_;
    Dictionary<Matcher, GroupBase*, MatcherHash> groups_;
    std::vector<GroupBase*> singleGroups_;                // by index, for one-index all-of matchers
    std::vector<std::vector<GroupBase*>> groupsForIndex_;
    Dictionary<std::string, Ref<IEntityIndex>> indices_;
    std::vector<std::unique_ptr<std::vector<GroupChange>>> changes_;  // one list per nesting level
    int changesDepth_ = 0;
};

using IContext = ContextBase;

// Reading a unique component that no entity carries: a caller's error, loud.
[[noreturn]] void ThrowNoUniqueEntity(const ContextBase& context, const char* component);

template <class TEntity>
class Context : public ContextBase {
public:
    using EntityFactory = std::function<std::unique_ptr<TEntity>()>;

    Context(int totalComponents, int startCreationIndex, ContextInfo info, EntityFactory factory = nullptr)
        : ContextBase(totalComponents, startCreationIndex, std::move(info)), factory_(std::move(factory)) {}

    // A released entity when one waits (latest first), else a new one.
    TEntity* CreateEntity() { return static_cast<TEntity*>(CreateEntityBase()); }

    bool HasEntity(const TEntity* entity) const { return ContextBase::HasEntity(entity); }

    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> r;
        GetEntities(r);
        return r;
    }
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        for (Entity* e : entitiesBase()) buffer.push_back(static_cast<TEntity*>(e));
        return buffer;
    }

    // The one group of this matcher, made and filled on first request.
    Group<TEntity>* GetGroup(const Matcher& matcher) { return static_cast<Group<TEntity>*>(GetGroupBase(matcher)); }

    // Collects additions to the matcher's group.
    Ref<Collector<TEntity>> CreateCollector(const Matcher& matcher) {
        return CreateCollector({matcher.Added()});
    }
    Ref<Collector<TEntity>> CreateCollector(std::initializer_list<TriggerOnEvent> triggers) {
        std::vector<Group<TEntity>*> groups;
        std::vector<GroupEvent> events;
        for (const TriggerOnEvent& t : triggers) {
            groups.push_back(GetGroup(t.matcher));
            events.push_back(t.groupEvent);
        }
        return MakeRef<Collector<TEntity>>(std::move(groups), std::move(events));
    }

protected:
    Entity* NewEntity(IComponent**& slots) override {
        if (factory_) return AdoptEntity(factory_());
        static_assert(alignof(TEntity) <= 128);
        return new (TakeEntityRoom(sizeof(TEntity), alignof(TEntity), slots)) TEntity();
    }
    std::unique_ptr<GroupBase> NewGroup(const Matcher& matcher) override {
        return std::make_unique<Group<TEntity>>(matcher, lifeToken());
    }

private:
    EntityFactory factory_;
};

}  // namespace platform::ecs
