/*
 * Carries the state of player-data timers over to the cooldown flag of MiniGameLoop entities,
 * matching the two by ID. A full scan on Initialize and Activate can set or clear the flag, while
 * Execute, driven by completed cooldowns, only clears it.
 */
#include "world/objects/MiniGamesIconSystem.h"

#include "core/Contexts.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldMatcher.h"
#include "platform/base/Exception.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<PlayerDataEntity>> CompletedCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::CooldownCompleted().Added()});
}

}  // namespace

// The base is built before the member, so contexts_ is still filled when the collector reads it
// and is moved from only afterwards.
MiniGamesIconSystem::MiniGamesIconSystem(platform::Ref<Contexts> contexts_)
    : ReactiveSystem(CompletedCollector(contexts_)), contexts(std::move(contexts_)) {}

void MiniGamesIconSystem::Initialize() { UpdateCooldownFlags(); }

void MiniGamesIconSystem::Activate() {
    ReactiveSystem::Activate();
    // Rescanning brings the flags back in line with whatever the timers did while the system was
    // inactive.
    UpdateCooldownFlags();
}

void MiniGamesIconSystem::UpdateCooldownFlags() {
    for (WorldEntity* entity : contexts->world()->GetGroup(WorldMatcher::MiniGameLoop())->GetEntities()) {
        if (!entity->hasID()) continue;
        PlayerDataEntity* timer = contexts->playerData()->GetTimer(entity->iD()->value);
        // An object with no timer, or whose timer has no cooldown, counts as ready.
        entity->set_isMiniGameCooldown(timer && timer->hasCooldown() && timer->cooldown()->IsActual());
    }
}

bool MiniGamesIconSystem::Filter(PlayerDataEntity* entity) {
    (void)entity;
    return true;
}

void MiniGamesIconSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    for (PlayerDataEntity* timer : entities) {
        // The cooldown can be gone by the time the collected entity is handled.
        if (!timer->hasCooldown() || !timer->cooldown()->value) continue;
        const std::string& id = timer->cooldown()->value->Id();
        for (WorldEntity* entity : contexts->world()->GetGroup(WorldMatcher::MiniGameLoop())->GetEntities()) {
            if (entity->hasID() && entity->iD()->value == id) {
                entity->set_isMiniGameCooldown(false);
                break;
            }
        }
    }
}

}  // namespace game
