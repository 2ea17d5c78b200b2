#pragma once
// Collectors: the entities that entered (or left) some groups since the collector was last
// cleared. A collected entity is retained until cleared, so it is not reused meanwhile.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/ecs/EntitySet.h"
#include "platform/ecs/Group.h"

namespace platform::ecs {

template <class TEntity>
class Collector {
public:
    using GroupType = Group<TEntity>;

    // Starts collecting at once. Misuse error when the two lists differ in length.
    Collector(std::vector<GroupType*> groups, std::vector<GroupEvent> groupEvents)
        : groups_(std::move(groups)), events_(std::move(groupEvents)) {
        if (groups_.size() != events_.size())
            throw MisuseError("Unbalanced count with groups (" + std::to_string(groups_.size()) +
                                  ") and group events (" + std::to_string(events_.size()) + ").",
                              "Group and group events count must be equal.");
        for (GroupType* g : groups_)
            if (!g) throw ArgumentNullError("groups");
        if (!groups_.empty()) life_ = groups_.front()->lifeToken();
        Activate();
    }
    Collector(GroupType* group, GroupEvent groupEvent)
        : Collector(std::vector<GroupType*>{group}, std::vector<GroupEvent>{groupEvent}) {}
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    ~Collector() {
        // After its context is gone there is nothing left to detach from or release.
        if (!groups_.empty() && !life_.expired()) Deactivate();
    }

    const EntitySet<TEntity*>& collectedEntities() const noexcept { return collected_; }
    int count() const noexcept { return collected_.Count(); }

    void Activate() {
        for (size_t i = 0; i < groups_.size(); ++i) {
            GroupType* g = groups_[i];
            const GroupEvent ev = events_[i];
            if (ev == GroupEvent::Added || ev == GroupEvent::AddedOrRemoved) {
                g->OnEntityAdded.Disconnect(this, &Collector::Collect);
                g->OnEntityAdded.Connect(this, &Collector::Collect);
            }
            if (ev == GroupEvent::Removed || ev == GroupEvent::AddedOrRemoved) {
                g->OnEntityRemoved.Disconnect(this, &Collector::Collect);
                g->OnEntityRemoved.Connect(this, &Collector::Collect);
            }
        }
    }

    // Stops collecting and forgets what was collected.
    void Deactivate() {
        for (GroupType* g : groups_) {
            g->OnEntityAdded.Disconnect(this, &Collector::Collect);
            g->OnEntityRemoved.Disconnect(this, &Collector::Collect);
        }
        ClearCollectedEntities();
    }

    void ClearCollectedEntities() {
        if (collected_.Empty()) return;
        // By position, reading the slots afresh each step: a released handler may change the set.
        constexpr size_t kAhead = 8;
        for (size_t i = 0; i < Slots(); ++i) {
            if (i + kAhead < Slots())
                if (const TEntity* next = collected_.slotsBegin()[i + kAhead]) next->PrefetchOwners();
            if (TEntity* e = collected_.slotsBegin()[i]) e->Release(this);
        }
        collected_.Clear();
    }

    // "Collector(Group(AllOf(A)), Group(AllOf(B)))".
    std::string ToString() const {
        std::string s = "Collector(";
        for (size_t i = 0; i < groups_.size(); ++i) {
            if (i) s += ", ";
            s += groups_[i]->ToString();
        }
        return s + ")";
    }

private:
    friend GroupType;

    size_t Slots() const noexcept { return static_cast<size_t>(collected_.slotsEnd() - collected_.slotsBegin()); }

    // Connected to the groups' events directly: it runs on every change they see.
    [[gnu::always_inline]] static void Collect(void* self, GroupType*, TEntity* entity, int, IComponent*) {
        Collector* c = static_cast<Collector*>(self);
        if (c->collected_.Add(entity)) entity->Retain(c);
    }

    std::vector<GroupType*> groups_;
    std::vector<GroupEvent> events_;
    EntitySet<TEntity*> collected_;
    std::weak_ptr<char> life_;  // of the groups' context
};

}  // namespace platform::ecs
