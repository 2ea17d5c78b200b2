/*
 * Makes and recycles entities for one context and keeps its groups in step with their components.
 * A new entity takes its memory from blocks or slabs that live as long as the context. A destroyed
 * one waits in reusable_, or in retained_ while other owners still hold it, and EntityReleased
 * moves it on when the last of them lets go. Component changes arrive from Entity through
 * ComponentAddedOrRemoved, which updates the groups listed in groupsForIndex_ and then raises
 * their events. GetGroupBase fills that table, so a group must be registered there before it can
 * follow changes.
 */
#include "platform/ecs/Context.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/Exception.h"

namespace platform::ecs {

void GroupBase::ThrowSingleEntity(int count) const {
    throw MisuseError("Cannot get the single entity from " + ToString() + "!\nGroup contains " +
                          std::to_string(count) + " entities.",
                      "A unique component must sit on one entity only.");
}

void GroupBase::ThrowModified() const {
    throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
}

void ThrowNoUniqueEntity(const ContextBase& context, const char* component) {
    throw NullReferenceError(std::string("Object reference not set to an instance of an object: ") +
                             context.ToString() + " has no " + component + " entity.");
}

// The per-index tables get their full size here, so later code can use a checked component index
// on them directly. life_ carries no data: groups receive a weak copy, and its expiry tells a
// collector that the context is gone.
ContextBase::ContextBase(int totalComponents, int startCreationIndex, ContextInfo info)
    : totalComponents_(totalComponents),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      info_(std::move(info)),
      life_(std::make_shared<char>(0)),
      pools_(static_cast<size_t>(totalComponents)),
      singleGroups_(static_cast<size_t>(totalComponents), nullptr),
      groupsForIndex_(static_cast<size_t>(totalComponents)) {
    if (totalComponents < 0) throw ArgumentOutOfRangeError("totalComponents");
    // Error texts in Entity look names up by component index, so the list needs one name per
    // component.
    if (info_.componentNames.size() != static_cast<size_t>(totalComponents))
        throw MisuseError("Invalid context info for '" + info_.name + "'! Expected " +
                              std::to_string(totalComponents) + " component name(s) but got " +
                              std::to_string(info_.componentNames.size()) + ".",
                          "The context info must name every component.");
}

ContextBase::~ContextBase() {
    // Collectors and indexes outliving the context see the token expire and leave it alone.
    life_.reset();
    indices_.Clear();
    groups_.Clear();
    groupList_.clear();
    // Components still sitting in a slot are freed here, pooled ones by ClearComponentPools below.
    // A shared flag instance may sit in many slots at once and is never deleted.
    for (Entity* e : made_) {
        for (int i = 0; i < totalComponents_; ++i) {
            IComponent* c = e->components_[i];
            if (c && !c->isSharedInstance()) delete c;
            e->components_[i] = nullptr;
        }
    }
    ClearComponentPools();
    // Entities made in place live in raw byte blocks, which run no destructors, so each is
    // destroyed by hand. Heap-made ones are destroyed by their owning pointers in heapMade_. A
    // Context makes all its entities one way or the other, depending on whether it has a factory.
    if (heapMade_.empty()) {
        for (Entity* e : made_) e->~Entity();
    }
    heapMade_.clear();
    made_.clear();
}

// Reuses the entity released last, or makes a new one. Each creation takes a fresh creation index,
// while the dense index and component slots stay with the object for good. With a start index of
// 0, two creations get 0 and 1; if the first entity is then destroyed and reused, it gets creation
// index 2 but keeps dense index 0.
Entity* ContextBase::CreateEntityBase() {
    Entity* e;
    if (!reusable_.empty()) {
        e = reusable_.back();
        reusable_.pop_back();
        e->Reactivate(creationIndex_++);
    } else {
        // Room first, so that the entity, once made, is recorded.
        if (made_.size() == made_.capacity()) made_.reserve(std::max<size_t>(16, made_.capacity() * 2));
        IComponent** slots = nullptr;
        e = NewEntity(slots);
        made_.push_back(e);
        e->denseIndex_ = static_cast<int>(made_.size()) - 1;
        // A null slots means that the entity came from the heap without slots of its own, so it
        // takes some from a slab.
        e->Initialize(this, creationIndex_++, slots ? slots : TakeComponentSlots());
    }
    entities_.Add(e);
    // The context is the first owner, before any handler of OnEntityCreated can retain the entity.
    // DestroyEntity relies on this when it looks for the context in the first owner place.
    e->Retain(this);
    OnEntityCreated.Invoke(this, e);
    return e;
}

Entity* ContextBase::AdoptEntity(std::unique_ptr<Entity> entity) {
    if (!entity) throw MisuseError("'" + info_.name + "' cannot create an entity!", "The entity factory made none.");
    heapMade_.push_back(std::move(entity));
    return heapMade_.back().get();
}

// Hands out the next record of a block, slots first and the entity after them. The first call
// fixes the record layout, so later calls must pass the same size and alignment.
void* ContextBase::TakeEntityRoom(size_t bytes, size_t align, IComponent**& slots) {
    if (recordBytes_ == 0) {
        const size_t slotBytes = static_cast<size_t>(totalComponents_) * sizeof(IComponent*);
        // Rounds up twice, first the slots to the entity's alignment, then the record to whole
        // line pairs. With 5 components, 8-byte pointers, alignment 16 and a 200-byte entity, 40
        // becomes offset 48, and 248 becomes a record of 256 bytes.
        entityOffset_ = (slotBytes + align - 1) / align * align;
        recordBytes_ = (entityOffset_ + bytes + kLinePair - 1) / kLinePair * kLinePair;
    }
    if (blockLeft_ == 0) {
        // Doubling with the entities made so far, so a context of few entities stays small.
        const int records = std::clamp(static_cast<int>(made_.size()), 4, kMaxEntitiesPerBlock);
        // Zeroed, so every record's slots start empty; one pair more to align the first record.
        entityBlocks_.push_back(
            std::make_unique<unsigned char[]>(static_cast<size_t>(records) * recordBytes_ + kLinePair));
        const auto base = reinterpret_cast<uintptr_t>(entityBlocks_.back().get());
        // Skips to the next multiple of kLinePair: a base 16 bytes past one moves on by 112. The
        // outer remainder turns a full 128 into 0 when the base is already aligned.
        blockNext_ = entityBlocks_.back().get() + ((kLinePair - base % kLinePair) % kLinePair);
        blockLeft_ = records;
    }
    unsigned char* record = blockNext_;
    blockNext_ += recordBytes_;
    --blockLeft_;
    slots = reinterpret_cast<IComponent**>(record);
    return record + entityOffset_;
}

// The array is value-initialized, so the slots start null. Blocks hold 4, 4, 8, 16 entities and so
// on up to the limit, as the size follows the number already made.
IComponent** ContextBase::TakeComponentSlots() {
    if (slabLeft_ == 0) {
        // Doubling with the entities made so far, so a context of few entities stays small.
        const int entities = std::clamp(static_cast<int>(made_.size()), 4, kMaxEntitiesPerSlab);
        componentSlabs_.push_back(
            std::make_unique<IComponent*[]>(static_cast<size_t>(entities) * static_cast<size_t>(totalComponents_)));
        slabNext_ = componentSlabs_.back().get();
        slabLeft_ = entities;
    }
    IComponent** slots = slabNext_;
    slabNext_ += totalComponents_;
    --slabLeft_;
    return slots;
}

// Leaves entities_ first, so handlers of both destroy events no longer find the entity in the
// context. The first event comes before InternalDestroy, the second after it.
void ContextBase::DestroyEntity(Entity* e) {
    if (!entities_.Remove(e))
        throw MisuseError("'" + info_.name + "' cannot destroy " + e->ToString() + "!",
                          "The entity does not belong to this context.");
    OnEntityWillBeDestroyed.Invoke(this, e);
    e->InternalDestroy();
    OnEntityDestroyed.Invoke(this, e);
    // A count of 1 leaves just the context's own hold, so the entity can be reused at once. It
    // never enters retained_, which makes EntityReleased return early and keeps it from being
    // queued twice.
    if (e->retainCount() == 1) {
        reusable_.push_back(e);
        if (!e->Spilled() && e->inlineOwners_[0] == this) {
            // The context was the last owner: released here, without looking for the entity
            // among the retained ones, where it never went.
            e->ownerCount_ = 0;
            e->OnEntityReleased.Invoke(e);
        } else {
            e->Release(this);
        }
        e->OnEntityReleased.Clear();
    } else {
        // Others still hold the entity. It waits here until the last release brings it to
        // EntityReleased.
        retained_.Add(e);
        e->Release(this);
    }
}

void ContextBase::EntityReleased(Entity* e) {
    // Releasing an enabled entity changes nothing here, and one missing from retained_ has already
    // been queued by DestroyEntity.
    if (e->isEnabled() || !retained_.Remove(e)) return;
    e->OnEntityReleased.Clear();
    reusable_.push_back(e);
}

void ContextBase::DestroyAllEntities() {
    std::vector<Entity*> batch;
    // Walks a copy because each destroy takes an entity out of entities_. The pointers stay valid,
    // as entity objects are freed only with the context.
    entities_.CopyTo(batch);
    // A destroy handler may destroy others of the batch first.
    for (Entity* e : batch)
        if (e->isEnabled() && entities_.Contains(e)) e->Destroy();
}

void ContextBase::ClearComponentPool(int index) {
    // The unsigned comparison also catches negative indices, since -1 turns into the largest
    // unsigned value.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(totalComponents_))
        throw IndexOutOfRangeError("Component index " + std::to_string(index) + " is out of range.");
    ComponentPool& pool = pools_[static_cast<size_t>(index)];
    for (IComponent* c : pool)
        if (!c->isSharedInstance()) delete c;
    pool.clear();
}

void ContextBase::ClearComponentPools() {
    for (int i = 0; i < totalComponents_; ++i) ClearComponentPool(i);
}

// The index restarts last, so entities that destroy handlers create still take numbers from the
// old run.
void ContextBase::Reset() {
    DestroyAllEntities();
    ResetCreationIndex();
}

void ContextBase::AddEntityIndex(Ref<IEntityIndex> index) {
    if (!index) throw ArgumentNullError("entityIndex");
    if (indices_.ContainsKey(index->name()))
        throw MisuseError("Cannot add EntityIndex '" + index->name() + "' to context '" + info_.name + "'!",
                          "An EntityIndex with this name has already been added.");
    // The name is copied first because the index is moved away in the same call that needs it as a
    // key.
    const std::string name = index->name();
    indices_.Add(name, std::move(index));
}

IEntityIndex* ContextBase::GetEntityIndex(const std::string& name) const {
    const Ref<IEntityIndex>* index = indices_.Find(name);
    if (!index)
        throw MisuseError("Cannot get EntityIndex '" + name + "' from context '" + info_.name + "'!",
                          "No EntityIndex with this name has been added.");
    return index->get();
}

// Looks in the table of single-index groups, then in the dictionary, and makes the group if
// neither has it. Indices are checked just for a new matcher, as a registered one has already
// passed.
GroupBase* ContextBase::GetGroupBase(const Matcher& matcher) {
    const int single = matcher.singleIndex();
    if (single >= 0 && single < totalComponents_ && singleGroups_[static_cast<size_t>(single)])
        return singleGroups_[static_cast<size_t>(single)];
    if (GroupBase* const* found = groups_.Find(matcher)) return *found;

    for (int i : matcher.indices())
        if (i < 0 || i >= totalComponents_)
            throw IndexOutOfRangeError("Matcher " + matcher.ToString() + " names component index " +
                                       std::to_string(i) + " but '" + info_.name + "' has " +
                                       std::to_string(totalComponents_) + " components.");
    groupList_.push_back(NewGroup(matcher));
    GroupBase* g = groupList_.back().get();
    // Existing entities are sorted in before the group is registered or announced, so handlers of
    // OnGroupCreated receive a filled group.
    for (Entity* e : entities_) g->HandleEntitySilently(e);
    groups_.Add(matcher, g);
    if (single >= 0) singleGroups_[static_cast<size_t>(single)] = g;
    // A matcher naming indices 2 and 5 is listed under both, and changes at other indices never
    // reach its group.
    for (int i : matcher.indices()) groupsForIndex_[static_cast<size_t>(i)].push_back(g);
    OnGroupCreated.Invoke(this, g);
    return g;
}

// Gives each nesting level its own list, because a handler may change another component while an
// outer call is still raising events. The lists are held by pointer, so the outer reference
// survives growth of changes_. The caller must lower changesDepth_ when done.
std::vector<GroupChange>& ContextBase::AcquireChanges() {
    if (changesDepth_ == static_cast<int>(changes_.size()))
        changes_.push_back(std::make_unique<std::vector<GroupChange>>());
    std::vector<GroupChange>& list = *changes_[static_cast<size_t>(changesDepth_++)];
    list.clear();
    return list;
}

void ContextBase::ComponentAddedOrRemoved(Entity* e, int index, IComponent* component) {
    std::vector<GroupBase*>& groups = groupsForIndex_[static_cast<size_t>(index)];
    if (groups.empty()) return;
    // With one group there is no other membership to bring up to date first, so no list is needed.
    if (groups.size() == 1) {
        GroupBase* g = groups[0];
        const GroupChange change = g->HandleEntity(e);
        if (change != GroupChange::None) g->Raise(change, e, index, component);
        return;
    }
    // Every group's membership first, then the events, so a handler sees all groups current.
    std::vector<GroupChange>& changes = AcquireChanges();
    // Lowers the depth on every way out, including a handler that throws.
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{changesDepth_};
    for (size_t i = 0; i < groups.size(); ++i) changes.push_back(groups[i]->HandleEntity(e));
    // Runs over the recorded changes, not the groups: a handler may create a group for this index,
    // which is appended to the list already filled and has no change to report. Groups are not
    // removed from the list, so position i still names the same group.
    for (size_t i = 0; i < changes.size(); ++i)
        if (changes[i] != GroupChange::None) groups[i]->Raise(changes[i], e, index, component);
}


}  // namespace platform::ecs
