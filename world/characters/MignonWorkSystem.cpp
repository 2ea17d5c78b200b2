/*
 * Drives a minion's job at a building through its State. ProcessStartWork makes StartWork order
 * the walk; the walk's end calls Arrive, which plays the arrival and then sets InWork. That change
 * is collected by this same system, so the next step, CheckBuilders, counts the workers and starts
 * the building when the number is right. Walks and animations end later through callbacks, which
 * therefore check that their entities are still the same ones.
 */
#include "world/characters/MignonWorkSystem.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/text/Format.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/config/ObjectView.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/MovementBuilder.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {

using Meta::Characters::State;

// In seconds; a walk that takes longer is ended by the movement's timer, which places the minion
// at its destination.
constexpr float WalkTimeout = 6.0f;
constexpr DataTypes WorkStartSave =
    static_cast<DataTypes>(static_cast<int32_t>(DataTypes::Characters) | static_cast<int32_t>(DataTypes::World) |
                           static_cast<int32_t>(DataTypes::Resources));

// Any of the three components may arrive last, so each one triggers a look at the minion.
platform::Ref<platform::ecs::Collector<CharacterEntity>> WorkCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->character()->CreateCollector(
        {CharacterMatcher::Mignon().Added(), CharacterMatcher::State().Added(), CharacterMatcher::BuildingId().Added()});
}

std::string NameOf(const CharacterEntity& minion) { return minion.hasName() ? minion.name()->value : std::string(); }

// The matcher demands both Building and ID, so code that gets an entity from here may read its ID
// without a check.
WorldEntity* FindBuilding(const std::string& id) {
    WorldEntity* building = nullptr;
    if (!WorldHelper::TryToGetWorldEntity(id, WorldMatcher::AllOf({WorldMatcher::Building(), WorldMatcher::ID()}), building))
        return nullptr;
    return building;
}

IBuilding* BuildingOf(WorldEntity* entity) {
    return entity && entity->hasBuilding() ? entity->building()->target.Get() : nullptr;
}

// Null passes through the whole chain: no entity, no Building component, an empty target or no
// effector all give null.
IBuildingEffector* EffectorOf(WorldEntity* entity) {
    IBuilding* building = BuildingOf(entity);
    return building ? building->BuildingEffector().Get() : nullptr;
}

// Whether the entity is still the one that was seen: entities are reused once destroyed.
bool Alive(const platform::ecs::Entity* entity, int creation) {
    return entity->isEnabled() && entity->creationIndex() == creation;
}

}  // namespace

MignonWorkSystem::MignonWorkSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(WorkCollector(contexts)), _contexts(std::move(contexts)) {}

// State and BuildingId also occur on other characters, whose changes are dropped here.
bool MignonWorkSystem::Filter(CharacterEntity* entity) { return entity->isMignon(); }

void MignonWorkSystem::Execute(std::vector<CharacterEntity*>& entities) {
    for (CharacterEntity* minion : entities) {
        if (!minion->isEnabled() || !minion->hasState()) continue;
        switch (minion->state()->value) {
            case State::ProcessStartWork: StartWork(minion); break;
            case State::InWork: CheckBuilders(minion); break;
            default: break;
        }
    }
}

// Without a building or its effector the method leaves early, and the minion stays in
// ProcessStartWork with no walk ordered.
void MignonWorkSystem::StartWork(CharacterEntity* minion) {
    if (!minion->hasBuildingId()) return;
    const std::string id = minion->buildingId()->value;
    const std::string name = NameOf(*minion);
    if (platform::Application::isEditor())
        platform::Debug::Log("complete work for mignon " + name + " in building " + id);
    WorldEntity* building = FindBuilding(id);
    IBuildingEffector* effector = EffectorOf(building);
    if (!effector) return;

    const platform::Vector3 position = effector->GetNextMignonPosition();
    if (platform::Application::isEditor())
        platform::Debug::Log(platform::Format("move mignon {0} to {1}", name, platform::VectorText({position.x, position.y, position.z})));
    effector->PrepareWorkAnimation();

    PlayerDataContext& playerData = *_contexts->playerData();
    // The location is stored under the minion's name, so an unnamed one is skipped; with no active
    // location an empty string is stored.
    if (!name.empty())
        CharacterHelper::SetLocation(name, playerData.hasActiveLocation() ? playerData.activeLocation()->value : std::string());
    // Activates the object directly, which leaves the view's enable sources as they are.
    if (minion->hasView())
        if (ObjectView* view = minion->view()->view.Get()) view->gameObject()->SetActive(true);

    // The callback may run seconds later, when these pointers could refer to reused entities; the
    // creation indices captured here tell the difference.
    const int buildingCreation = building->creationIndex();
    const int minionCreation = minion->creationIndex();
    CharacterNavigationExtensions::CreateMovement(minion, position)
        ->WarpToViewport(true, false)
        .WithTimeout(WalkTimeout)
        .OnMoveComplete([building, buildingCreation, minion, minionCreation](MoveCompleteStatus) {
            // However the walk ended, the minion is there.
            if (!Alive(building, buildingCreation) || !Alive(minion, minionCreation)) return;
            Arrive(building, minion);
        })
        .Move();
    playerData.Save(DataTypes::Characters);
}

// The state may have changed during the walk, or an earlier completion may already have led to
// InWork, so only a minion still in ProcessStartWork goes on.
void MignonWorkSystem::Arrive(WorldEntity* building, CharacterEntity* minion) {
    if (!minion->hasState() || minion->state()->value != State::ProcessStartWork) {
        platform::Debug::LogWarning("WORKER " + NameOf(*minion) + " try start work after finish!");
        return;
    }
    IBuildingEffector* effector = EffectorOf(building);
    if (!effector) return;
    const int creation = minion->creationIndex();
    // InWork is set only when the effector calls back, so a minion does not count as working
    // before its arrival has played.
    effector->StartBuildingMignonAnimation(minion, [minion, creation] {
        if (!Alive(minion, creation)) return;
        minion->ReplaceState(State::InWork, State::ProcessStartWork);
    });
}

// Runs for each minion that enters InWork. If the quest needs 3, the first two arrivals count 1
// and 2 and only play the work animation; the third gives 3 == 3 and starts the timer and the
// work. Once the building reports InWork, later calls return early.
void MignonWorkSystem::CheckBuilders(CharacterEntity* minion) {
    if (!minion->hasBuildingId()) return;
    WorldEntity* building = FindBuilding(minion->buildingId()->value);
    IBuilding* target = BuildingOf(building);
    if (!target || target->InWork()) return;
    const int32_t needed = QuestHelper::GetMignonCountForObject(building);
    const int32_t working = CharacterHelper::GetWorkedMignons(building);
    if (IBuildingEffector* effector = target->BuildingEffector().Get()) effector->StartAnimationWork();
    if (working != needed) return;
    SharedAudioCalls::PlayAudioClip(TAudio::building_start);
    // The timer is made from the building's state as it stands before StartWork; saving comes last
    // so that it follows both steps.
    StartBuildingTimer(building);
    target->StartWork();
    _contexts->playerData()->Save(WorkStartSave);
}

// Expects a building whose target the caller has already found non-null. If no timer is created,
// neither the timer component nor the trigger entity is added.
void MignonWorkSystem::StartBuildingTimer(WorldEntity* building) {
    IBuilding* target = BuildingOf(building);
    const std::string id = building->iD()->value;
    std::string timerId;
    if (!BuildingHelper::TryCreateTimer(id, target->BuildingState(), timerId)) return;
    building->ReplaceBuildingTimer(timerId);
    _contexts->metaData()->CreateEntity()->AddStartBuildingTrigger(id);
}

}  // namespace game
