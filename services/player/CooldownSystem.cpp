/*
 * Keeps one repeating subscription per running cooldown id and turns its end into a completed flag
 * on the entity. The constructor scans the cooldowns already present; later changes arrive through
 * the collector and Execute, and both routes meet in CheckCooldown. That method either starts a
 * subscription or flags the entity and drops the one it had. A subscription that reaches its end
 * goes through OnCooldownFinished, which first verifies that the entity it was started for still
 * exists.
 */
#include "services/player/CooldownSystem.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/base/Exception.h"
#include "platform/rx/Streams.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<PlayerDataEntity>> ChangeCollector(const platform::Ref<Contexts>& contexts) {
    // Runs while the base class is being constructed, before the member is set, so a null root is
    // rejected here before its first use.
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::CooldownChange().Added()});
}

// Null covers both a missing component and an empty reference. The result points into the
// component, so copy the reference before running code that may replace it.
const platform::Ref<Cooldown>* CooldownOf(PlayerDataEntity* entity) {
    if (!entity->hasCooldown()) return nullptr;
    const platform::Ref<Cooldown>& cooldown = entity->cooldown()->value;
    return cooldown ? &cooldown : nullptr;
}

// The entity a subscription was started for, told apart from a later reuse of its pooled slot
// and from the entities of a root that has gone.
struct WatchedEntity {
    // Weak, so that a running timer does not keep the whole root alive.
    std::weak_ptr<Contexts> contexts;
    PlayerDataContext* context = nullptr;
    PlayerDataEntity* entity = nullptr;
    int creationIndex = 0;

    PlayerDataEntity* Get() const {
        const platform::Ref<Contexts> root = contexts.lock();
        if (!root || root->playerData() != context) return nullptr;
        // If the watched entity had index 7 and its slot is now in use again with index 12, the
        // slot is enabled but the indices differ, so the result is null.
        if (!entity->isEnabled() || entity->creationIndex() != creationIndex) return nullptr;
        return entity;
    }
};

void OnCooldownFinished(const WatchedEntity& watched) {
    PlayerDataEntity* entity = watched.Get();
    if (!entity) return;
    const platform::Ref<Cooldown>* cooldown = CooldownOf(entity);
    // A cooldown frozen at this moment neither calls its listeners nor gets the completed flag.
    if (!cooldown || (*cooldown)->IsFreeze()) return;
    // Keep our own reference: a listener may replace the entity's cooldown.
    const platform::Ref<Cooldown> current = *cooldown;
    try {
        current->OnTimerComplete.Invoke();
    } catch (...) {
        // A listener's failure must not keep the timer from being marked completed.
    }
    // Looked up again because a listener may have destroyed the entity or the root.
    if (watched.Get()) entity->set_isCooldownCompleted(true);
}

}  // namespace

CooldownSystem::CooldownSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(ChangeCollector(contexts)), _contexts(std::move(contexts)) {
    Initialize();
}

void CooldownSystem::Initialize() {
    std::vector<PlayerDataEntity*> entities;
    _contexts->playerData()->GetGroup(PlayerDataMatcher::Cooldown())->GetEntities(entities);
    for (PlayerDataEntity* entity : entities) {
        RemoveCooldown(entity);
        CheckCooldown(entity);
    }
}

void CooldownSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    for (PlayerDataEntity* entity : entities) CheckCooldown(entity);
}

void CooldownSystem::CheckCooldown(PlayerDataEntity* entity) {
    if (const platform::Ref<Cooldown>* cooldown = CooldownOf(entity)) {
        // A cooldown already over at this check is flagged without calling OnTimerComplete here;
        // that call belongs to a subscription running to its end.
        if ((*cooldown)->IsComplete()) {
            entity->set_isCooldownCompleted(true);
            RemoveCooldown(entity);
        } else {
            entity->set_isCooldownCompleted(false);
            AddCooldown(entity);
        }
    }
    // Clearing the flag lets the next change add it again, which is the event the collector
    // watches for.
    entity->set_isCooldownChange(false);
}

void CooldownSystem::AddCooldown(PlayerDataEntity* entity) {
    const platform::Ref<Cooldown>* found = CooldownOf(entity);
    if (!found) return;
    const platform::Ref<Cooldown> cooldown = *found;
    const std::string id = cooldown->Id();
    if (std::find(_timersIds.begin(), _timersIds.end(), id) != _timersIds.end()) RemoveCooldown(entity);
    // The first tick comes a full second later, so the text is refreshed now.
    cooldown->TimerUpdated();

    WatchedEntity watched{_contexts, _contexts->playerData(), entity, entity->creationIndex()};
    // The end is noticed on a tick, so up to a second late: with 2.5 seconds left, ticks 1 and 2
    // refresh the text and tick 3 ends the stream and runs OnCooldownFinished. Disposing the
    // subscription earlier does not run it.
    platform::Ref<platform::IDisposable> subscription =
        platform::Observables::Interval(1.0f)
            .TakeWhile([cooldown](const int64_t&) { return !cooldown->IsComplete(); })
            .Subscribe([cooldown](const int64_t&) { cooldown->TimerUpdated(); },
                       [](std::exception_ptr) {},
                       [watched]() { OnCooldownFinished(watched); });
    _timers.push_back(std::move(subscription));
    _timersIds.push_back(id);
}

void CooldownSystem::RemoveCooldown(PlayerDataEntity* entity) {
    const platform::Ref<Cooldown>* cooldown = CooldownOf(entity);
    if (!cooldown) return;
    const auto it = std::find(_timersIds.begin(), _timersIds.end(), (*cooldown)->Id());
    if (it == _timersIds.end()) return;
    const auto index = it - _timersIds.begin();
    // Dropped from the lists before disposing, so a disposal that reaches back here finds it gone.
    platform::Ref<platform::IDisposable> subscription = std::move(_timers[static_cast<size_t>(index)]);
    // Both lists lose the same index, which keeps ids and subscriptions paired.
    _timers.erase(_timers.begin() + index);
    _timersIds.erase(it);
    if (subscription) subscription->Dispose();
}

}  // namespace game
