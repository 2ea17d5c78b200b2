/*
 * Holds an entity's components and owners and reports each change to its context. Adding, removing
 * and replacing all write the slot first, then let the context update its groups, and then invoke
 * the entity's own listeners. Instances taken out return to the context's pool for their index,
 * where CreateComponent finds them again. Owners are tracked by address, and when the last one
 * releases the entity, the context is told so that it can reuse it. Initialize must run before any
 * of this.
 */
#include "platform/ecs/Entity.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/ecs/Context.h"

namespace platform::ecs {

// Runs once for each entity object, and later lives go through Reactivate alone. The pointers
// refer to members of the context, so they are valid as long as it is, and the slots stay the same
// for good.
void Entity::Initialize(ContextBase* context, int creationIndex, IComponent** components) {
    context_ = context;
    contextInfo_ = &context->contextInfo();
    componentPools_ = &context->componentPools();
    totalComponents_ = context->totalComponents();
    components_ = components;
    Reactivate(creationIndex);
}

void Entity::ThrowBadIndex(int index, const char* action) const {
    throw IndexOutOfRangeError(std::string("Cannot ") + action + " component at index " + std::to_string(index) +
                                   " of " + ToString() + ": the context has " + std::to_string(totalComponents_) +
                                   " components.");
}

// The index must have been checked already, as it is used on the name list directly.
void Entity::ThrowNotEnabled(const char* action, int index) const {
    throw MisuseError(std::string("Cannot ") + action + " component '" + contextInfo_->componentNames[index] +
                          "' on " + ToString() + "!",
                      "The entity is not enabled: it was destroyed.");
}

namespace {
// When the pool cannot grow, the instance is dropped instead.
[[gnu::always_inline]] inline void ReturnToPool(ComponentPool& pool, IComponent* component) noexcept {
    try {
        pool.push_back(component);
    } catch (...) {
        if (!component->isSharedInstance()) delete component;
    }
}
}  // namespace

// Takes back an instance the entity refused. One that already sits in this slot is left alone,
// since pooling it would let CreateComponent hand out an instance still in use.
void Entity::Recycle(int index, IComponent* component) noexcept {
    if (!component || component == components_[index]) return;
    ReturnToPool((*componentPools_)[static_cast<size_t>(index)], component);
}

// Swaps the instance in an occupied slot, or empties the slot when the replacement is null.
inline void Entity::ReplaceInternal(int index, IComponent* replacement) {
    IComponent* previous = components_[index];
    // Putting the same instance back still notifies, so fields changed in place can be announced
    // this way. Nothing is pooled, as the instance stays in the slot.
    if (replacement == previous) {
        context_->ComponentReplaced(this, index, previous, replacement);
        OnComponentReplaced.Invoke(this, index, previous, replacement);
        return;
    }
    components_[index] = replacement;
    // The previous instance goes back to the pool after every listener has seen it, even when
    // one of them throws.
    ComponentPool& pool = (*componentPools_)[static_cast<size_t>(index)];
    try {
        if (replacement) {
            context_->ComponentReplaced(this, index, previous, replacement);
            OnComponentReplaced.Invoke(this, index, previous, replacement);
        } else {
            // The slot is empty and the count lowered before anyone is told, so groups judge the
            // entity without the component. Listeners still receive the removed instance.
            --componentCount_;
            context_->ComponentAddedOrRemoved(this, index, previous);
            OnComponentRemoved.Invoke(this, index, previous);
        }
    } catch (...) {
        // The change itself is not undone: the slot keeps its new content and the exception goes
        // on to the caller.
        ReturnToPool(pool, previous);
        throw;
    }
    ReturnToPool(pool, previous);
}

// With a valid index, an instance that cannot be added goes back to the pool before the error is
// thrown, so the caller must not use it afterwards.
void Entity::AddComponent(int index, IComponent* component) {
    CheckIndex(index, "add");
    if (!component) throw ArgumentNullError("component");
    if (!isEnabled_) {
        Recycle(index, component);
        ThrowNotEnabled("add", index);
    }
    if (components_[index]) {
        Recycle(index, component);
        throw MisuseError("Cannot add component '" + contextInfo_->componentNames[index] + "' to " + ToString() + "!",
                          "You should check if an entity already has the component before adding it or use "
                          "entity.ReplaceComponent().");
    }
    components_[index] = component;
    ++componentCount_;
    // Group handlers run before the entity's own listeners, and both already find the component in
    // its slot.
    context_->ComponentAddedOrRemoved(this, index, component);
    OnComponentAdded.Invoke(this, index, component);
}

void Entity::RemoveComponent(int index) {
    CheckIndex(index, "remove");
    if (!isEnabled_)
        throw MisuseError("Cannot remove component '" + contextInfo_->componentNames[index] + "' from " + ToString() +
                              "!",
                          "The entity is not enabled: it was destroyed.");
    if (!components_[index])
        throw MisuseError("Cannot remove component '" + contextInfo_->componentNames[index] + "' from " + ToString() +
                              "!",
                          "You should check if an entity has the component before removing it.");
    // A null replacement takes the removal path, which also pools the old instance.
    ReplaceInternal(index, nullptr);
}

// Covers four cases: an occupied slot is swapped, or emptied if component is null; an empty slot
// is filled, or left alone if component is null. The last case raises no event.
void Entity::ReplaceComponent(int index, IComponent* component) {
    CheckIndex(index, "replace");
    if (!isEnabled_) {
        Recycle(index, component);
        ThrowNotEnabled("replace", index);
    }
    if (components_[index]) ReplaceInternal(index, component);
    else if (component) AddComponent(index, component);
}

void Entity::ThrowCannotGet(int index) const {
    // A bad index gets its own error here, before it could be used on the name list.
    CheckIndex(index, "get");
    throw MisuseError("Cannot get component '" + contextInfo_->componentNames[index] + "' from " + ToString() +
                              "!",
                          "You should check if an entity has the component before getting it.");
}

// The result is a new list in ascending index order, the same order as GetComponentIndices gives.
// The pointers still belong to the entity.
std::vector<IComponent*> Entity::GetComponents() const {
    std::vector<IComponent*> r;
    r.reserve(static_cast<size_t>(componentCount_));
    for (int i = 0; i < totalComponents_; ++i)
        if (components_[i]) r.push_back(components_[i]);
    return r;
}

std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> r;
    r.reserve(static_cast<size_t>(componentCount_));
    for (int i = 0; i < totalComponents_; ++i)
        if (components_[i]) r.push_back(i);
    return r;
}

void Entity::RemoveAllComponents() {
    // Stops as soon as the count reaches 0. With 50 component types and components at 1 and 3, the
    // loop ends after index 3. Each removal notifies groups and listeners separately.
    for (int i = 0; i < totalComponents_ && componentCount_ > 0; ++i)
        if (components_[i]) ReplaceInternal(i, nullptr);
}

// Takes the instance pooled last, or makes one when the pool is empty. A pooled instance is not
// reset here and may carry values from its former use, so the caller must set its fields. It is
// not attached to the entity until it is passed to AddComponent or ReplaceComponent.
IComponent* Entity::CreateComponent(int index, const ComponentType& type) {
    ComponentPool& pool = GetComponentPool(index);
    if (!pool.empty()) {
        IComponent* c = pool.back();
        pool.pop_back();
        return c;
    }
    if (!type.create) throw ArgumentError("type", "The component type '" + type.fullName + "' cannot be created.");
    return type.create();
}

void Entity::ThrowAlreadyRetained() const {
    throw MisuseError("Cannot retain " + ToString() + "!\nEntity is already retained by this owner!",
                      "The entity must be released by this owner first.");
}

// Each owner may hold the entity once. Up to kInlineOwners owners sit inside the entity; one more
// moves the whole list to moreOwners_, so that the owners always form one continuous array to
// search.
void Entity::RetainSlow(const void* owner) {
    const void* const* owners = Owners();
    if (std::find(owners, owners + ownerCount_, owner) != owners + ownerCount_) ThrowAlreadyRetained();
    if (Spilled()) {
        moreOwners_.push_back(owner);
    } else if (ownerCount_ < kInlineOwners) {
        inlineOwners_[ownerCount_] = owner;
    } else {
        moreOwners_.assign(inlineOwners_, inlineOwners_ + ownerCount_);
        moreOwners_.push_back(owner);
    }
    // Raised last, so a vector that fails to grow leaves the count as it was.
    ++ownerCount_;
}

void Entity::ReleaseSlow(const void* owner) {
    const bool spilled = Spilled();
    const void** owners = spilled ? moreOwners_.data() : inlineOwners_;
    const void** it = std::find(owners, owners + ownerCount_, owner);
    if (it == owners + ownerCount_)
        throw MisuseError("Cannot release " + ToString() + "!\nEntity is not retained by this owner!",
                          "An entity can only be released from owners it was retained by.");
    // Closes the gap and keeps the order: owners A, B, C without B become A, C. The context, which
    // retains first, thus stays in first place, where DestroyEntity looks for it.
    std::copy(it + 1, owners + ownerCount_, it);
    --ownerCount_;
    if (spilled) {
        moreOwners_.pop_back();
        if (!Spilled()) {  // back in the entity; the vector keeps its capacity
            std::copy(moreOwners_.begin(), moreOwners_.end(), inlineOwners_);
            moreOwners_.clear();
        }
    }
    // Runs after the owner list is in order again, since handlers may look at the entity or retain
    // it.
    if (ownerCount_ == 0) Released();
}

void Entity::Released() {
    // Handlers come first, because the context clears them when it queues the entity for reuse.
    OnEntityReleased.Invoke(this);
    if (context_) context_->EntityReleased(this);
}

void Entity::ThrowAlreadyDestroyed() const {
    throw MisuseError("Cannot destroy " + ToString() + "!", "The entity is already destroyed.");
}

void Entity::DestroyInContext() { context_->DestroyEntity(this); }

// Gives for example "Entity_7(A, B)", or "Entity_7()" without components. An index that has no
// name is written as its number.
std::string Entity::ToString() const {
    std::string s = "Entity_" + std::to_string(creationIndex_) + "(";
    bool first = true;
    for (int i = 0; i < totalComponents_; ++i) {
        if (!components_[i]) continue;
        if (!first) s += ", ";
        first = false;
        s += static_cast<size_t>(i) < contextInfo_->componentNames.size() ? contextInfo_->componentNames[i]
                                                                          : std::to_string(i);
    }
    return s + ")";
}

}  // namespace platform::ecs
