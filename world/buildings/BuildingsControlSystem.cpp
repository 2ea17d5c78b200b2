/*
 * Turns each signalled entity into a call on the building that its id names. A start takes the HUD
 * lock and an important action, moves the camera, and on arrival sends the workers and saves, or
 * gives the locks back when there are too few. A finish completes the building and then destroys
 * its player-data timer. The start outlasts the call that began it, so its callback checks the
 * entity and the workers again.
 */
#include "world/buildings/BuildingsControlSystem.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/DataTypes.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldMatcher.h"
#include "core/helpers/NavigationHelper.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "ui/hud/HUD.h"
#include "world/buildings/IBuilding.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterView.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {

// Keys both the HUD lock and the important action; StartWork takes them and the failure branch of
// CallMignons releases them, so all these calls must use the same text.
constexpr const char* BuildingLock = "Building";
constexpr DataTypes MignonsCalledSave =
    static_cast<DataTypes>(static_cast<int32_t>(DataTypes::Characters) | static_cast<int32_t>(DataTypes::Logic) |
                           static_cast<int32_t>(DataTypes::World) | static_cast<int32_t>(DataTypes::Resources));

platform::Ref<platform::ecs::Collector<WorldEntity>> SignalCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->world()->CreateCollector({WorldMatcher::BuildingSignal().Added()});
}

// Null for a null entity, one without the building component, or one whose target is gone.
IBuilding* BuildingOf(WorldEntity* entity) {
    return entity && entity->hasBuilding() ? entity->building()->target.Get() : nullptr;
}

// Falls back to the origin when the entity has no view object.
platform::Vector3 ObjectPosition(WorldEntity* entity) {
    platform::GameObject* object = entity && entity->hasView() ? entity->view()->value.Get() : nullptr;
    return object ? object->transform()->position() : platform::Vector3{};
}

void HideHud() {
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Hide(BuildingLock);
}

void ShowHud() {
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(BuildingLock);
}

}  // namespace

// The base is built first, so SignalCollector checks and reads contexts before the move empties
// it. A null argument therefore throws before anything is stored.
BuildingsControlSystem::BuildingsControlSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(SignalCollector(contexts)), _contexts(std::move(contexts)) {}

bool BuildingsControlSystem::Filter(WorldEntity* entity) {
    (void)entity;
    // Lets everything through, since Execute tests each entity when its turn comes.
    return true;
}

void BuildingsControlSystem::Activate() {
    ReactiveSystem::Activate();
    // Cleared first so a signal taken here is not handled again by the next run.
    Clear();
    // Works on its own copy of the group, so signals that change during Execute do not disturb the
    // loop. The copy is emptied afterwards so that no entity pointers linger between activations.
    activateBuffer_ = _contexts->world()->GetGroup(WorldMatcher::BuildingSignal())->GetEntities();
    if (!activateBuffer_.empty()) Execute(activateBuffer_);
    activateBuffer_.clear();
}

void BuildingsControlSystem::Execute(std::vector<WorldEntity*>& entities) {
    for (WorldEntity* entity : entities) {
        // Handling an earlier entity of the batch may have disabled this one or removed its
        // signal.
        if (!entity->isEnabled() || !entity->hasBuildingSignal()) continue;
        const std::string id = entity->hasID() ? entity->iD()->value : std::string();
        WorldEntity* building = nullptr;
        // The building is looked up by id, so the entity carrying the signal need not be the one
        // holding the building. An entity without an id searches with an empty one.
        if (!WorldHelper::TryToGetWorldEntity(id, WorldMatcher::AllOf({WorldMatcher::Building(), WorldMatcher::ID()}),
                                              building) ||
            !BuildingOf(building)) {
            // Only this signal is lost: the other buildings of the batch still take their steps.
            platform::Debug::LogWarning("BuildingsControlSystem cann't find " + id);
            continue;
        }
        switch (entity->buildingSignal()->value) {
            case BuildingSignal::StartWork: StartWork(building); break;
            case BuildingSignal::EndWork: {
                IBuilding* target = BuildingOf(building);
                // The state is read when the signal is handled, not when it was set, and passed on
                // as its number.
                target->FinishWork(static_cast<int32_t>(target->BuildingState()));
                break;
            }
            case BuildingSignal::Finish: FinishWork(building); break;
        }
    }
}

bool BuildingsControlSystem::CanStartWork(WorldEntity* building) {
    return !CharacterHelper::MignonsAlreadyStartBuilding(building);
}

// The locks are taken before the camera moves and are still held when this returns. They are given
// back here only if CallMignons finds too few workers.
void BuildingsControlSystem::StartWork(WorldEntity* building) {
    if (!CanStartWork(building)) return;
    HideHud();
    _contexts->metaData()->AddImportantAction(BuildingLock);
    // Kept by value so that the callback can tell this entity from a later one with the same
    // pointer.
    const int32_t creation = building->creationIndex();
    WorldHelper::CameraTo(ObjectPosition(building) + platform::Vector3{0.0f, 0.5f, 0.0f}, 1.0, 1.6f,
                          [building, creation] {
                              // The location may have gone while the camera moved.
                              if (!building->isEnabled() || building->creationIndex() != creation) return;
                              // A repeated start whose first call has already sent the minions
                              // leaves them, and the locks that step holds, alone.
                              if (!CanStartWork(building)) return;
                              CallMignons(building);
                          });
}

// The search starts from the building's position brought onto the navigation mesh. If three
// minions are needed and five are found, the first three are taken; if only two are found, workers
// stays empty and the result is false.
bool BuildingsControlSystem::TryGetWorkers(WorldEntity* building, std::vector<CharacterEntity*>& workers) {
    workers.clear();
    const int32_t count = QuestHelper::GetMignonCountForObject(building);
    if (count <= 0) return false;
    const platform::Vector3 point = NavigationHelper::GetPositionOnNavMesh(ObjectPosition(building), 2.0f);
    std::vector<CharacterEntity*> nearest = CharacterHelper::GetNearestMignons(point);
    if (nearest.size() < static_cast<size_t>(count)) return false;
    workers.assign(nearest.begin(), nearest.begin() + count);
    return true;
}

// Counts straight from the group instead of asking for the nearest minions. Its filter has to
// match theirs, or this test and TryGetWorkers would disagree about the same building.
bool BuildingsControlSystem::HasWorkersFor(WorldEntity* building) {
    const int32_t count = QuestHelper::GetMignonCountForObject(building);
    if (count <= 0) return false;
    int32_t available = 0;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return false;
    for (CharacterEntity* minion : contexts->character()->GetGroup(CharacterMatcher::AllOf({CharacterMatcher::Mignon(), CharacterMatcher::State()}))->GetEntities()) {
        // As the nearest-minion order counts them: free, with a character view.
        if (!CharacterHelper::MignonAvailableForWork(*minion) || !minion->hasView()) continue;
        if (dynamic_cast<Meta::Characters::CharacterView*>(minion->view()->view.Get())) ++available;
    }
    return available >= count;
}

void BuildingsControlSystem::CallMignons(WorldEntity* building) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    const std::string id = building->hasID() ? building->iD()->value : std::string();
    std::vector<CharacterEntity*> workers;
    // Workers are chosen only now, after the camera move, so minions that became busy in the
    // meantime are not taken.
    if (!TryGetWorkers(building, workers)) {
        // Nothing will finish this step: give back what its start took, so hints, activities,
        // scene changes and saves go on.
        platform::Debug::LogWarning("building " + id + " needs " +
                                    std::to_string(QuestHelper::GetMignonCountForObject(building)) +
                                    " free minions; the step does not start");
        ShowHud();
        contexts->metaData()->RemoveImportantAction(BuildingLock);
        contexts->playerData()->UnlockSave(nullptr);
        return;
    }
    for (CharacterEntity* minion : workers) {
        // Copied before the replacement, because the previous state is passed along with the new
        // one.
        const Meta::Characters::State last = minion->state()->value;
        minion->ReplaceState(Meta::Characters::State::ProcessStartWork, last);
        minion->ReplaceBuildingId(id);
    }
    // Saved once after the loop, so the saved data holds all the workers in their new state and
    // not just some of them.
    contexts->playerData()->Save(MignonsCalledSave);
}

// CompleteWork runs first, while the timer still exists. The entity must not be null, since
// DeleteTimer reads it even when no building was found.
void BuildingsControlSystem::FinishWork(WorldEntity* entity) {
    if (IBuilding* building = BuildingOf(entity)) building->CompleteWork();
    DeleteTimer(entity);
}

// Destroys the player-data entity whose cooldown has the building's timer id and stops at the
// first match. The timer component on the world entity is not touched here, and a timer already
// gone leaves nothing to do.
void BuildingsControlSystem::DeleteTimer(WorldEntity* entity) {
    if (!entity->hasBuildingTimer()) return;
    const std::string& id = entity->buildingTimer()->timerId;
    // Looked up, not asked for: asking makes a timer that is missing.
    for (PlayerDataEntity* timer : _contexts->playerData()->GetGroup(PlayerDataMatcher::Cooldown())->GetEntities()) {
        if (timer->cooldown()->value && timer->cooldown()->value->Id() == id) {
            timer->Destroy();
            return;
        }
    }
}

}  // namespace game
