/*
 * Turns completed cooldowns in the player data into EndWork signals on buildings. The collector
 * gathers entities as CooldownCompleted is added, Filter checks them again, and Execute matches
 * each one to a building by timer id. Activate covers what the collector could not see: cooldowns
 * that were already complete, and buildings in work whose timer is gone. Both routes end in
 * EndWork, which informs the meta data and the building.
 */
#include "world/buildings/BuildingCooldownSystem.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "world/buildings/IBuilding.h"

namespace game {

namespace {

// Runs while the base class is being initialised, before the constructor moves the contexts into
// the member, so a null context throws here before anything uses it.
platform::Ref<platform::ecs::Collector<PlayerDataEntity>> CompletedCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::CooldownCompleted().Added()});
}

// Gives null for a missing entity, a missing component or an empty value, so callers need one
// test.
const Cooldown* CooldownOf(PlayerDataEntity* entity) {
    return entity && entity->hasCooldown() ? entity->cooldown()->value.get() : nullptr;
}

}  // namespace

BuildingCooldownSystem::BuildingCooldownSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(CompletedCollector(contexts)), _contexts(std::move(contexts)) {}

bool BuildingCooldownSystem::Filter(PlayerDataEntity* entity) {
    // An entity may have changed between being collected and being executed, so both components
    // are tested again.
    return entity->hasCooldown() && entity->isCooldownCompleted();
}

void BuildingCooldownSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    const std::vector<WorldEntity*> buildings = GetWorldObjects();
    for (PlayerDataEntity* entity : entities) CheckCooldown(buildings, entity);
}

void BuildingCooldownSystem::Activate() {
    ReactiveSystem::Activate();
    // Drops what was collected so far. The loop below reads every completed cooldown from the
    // group itself, and a leftover entry would be handled a second time by Execute.
    Clear();
    const std::vector<WorldEntity*> buildings = GetWorldObjects();
    for (PlayerDataEntity* entity :
         _contexts->playerData()
             ->GetGroup(PlayerDataMatcher::AllOf({PlayerDataMatcher::Cooldown(), PlayerDataMatcher::CooldownCompleted()}))
             ->GetEntities())
        CheckCooldown(buildings, entity);
    // Runs after the completed cooldowns. Those are still in the Cooldown group and count as held,
    // so a building signalled by the loop above is not signalled again here.
    EndLostTimers(buildings);
}

std::vector<WorldEntity*> BuildingCooldownSystem::GetWorldObjects() const {
    return _contexts->world()->GetGroup(WorldMatcher::AllOf({WorldMatcher::Building(), WorldMatcher::BuildingTimer()}))->GetEntities();
}

void BuildingCooldownSystem::CheckCooldown(const std::vector<WorldEntity*>& buildings, PlayerDataEntity* cooldownEntity) {
    const Cooldown* cooldown = CooldownOf(cooldownEntity);
    if (!cooldown) return;
    for (WorldEntity* building : buildings) {
        // The list was read once for the whole batch, and handling an earlier cooldown may have
        // changed a building since, so its state is checked before the timer is read.
        if (!building->isEnabled() || !building->hasBuildingTimer()) continue;
        if (building->buildingTimer()->timerId != cooldown->Id()) continue;
        EndWork(building);
        return;
    }
}

void BuildingCooldownSystem::EndWork(WorldEntity* building) {
    const std::string id = building->hasID() ? building->iD()->value : std::string();
    // The trigger is a new meta data entity of its own and carries the building's id, which is
    // empty for a building without an ID component.
    _contexts->metaData()->CreateEntity()->AddFinishBuildingTimerTrigger(id);
    building->ReplaceBuildingSignal(BuildingSignal::EndWork);
}

void BuildingCooldownSystem::EndLostTimers(const std::vector<WorldEntity*>& buildings) {
    const std::vector<PlayerDataEntity*> timers = _contexts->playerData()->GetGroup(PlayerDataMatcher::Cooldown())->GetEntities();
    for (WorldEntity* building : buildings) {
        if (!building->isEnabled() || !building->hasBuilding()) continue;
        IBuilding* target = building->building()->target.Get();
        // A building that is not in work may keep a timer id with no cooldown behind it; that is
        // no lost timer.
        if (!target || !target->InWork()) continue;
        const std::string& timerId = building->buildingTimer()->timerId;
        bool held = false;
        for (PlayerDataEntity* timer : timers)
            if (const Cooldown* cooldown = CooldownOf(timer); cooldown && cooldown->Id() == timerId) held = true;
        if (held) continue;
        // Without its timer the step would never end: it ends now, so its minions come back.
        platform::Debug::LogWarning("building " + (building->hasID() ? building->iD()->value : std::string()) +
                                    " is in work without its timer " + timerId + "; its work ends now");
        EndWork(building);
    }
}

}  // namespace game
