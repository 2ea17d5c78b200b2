/*
 * Turns Finish signals on buildings into quest successes. For each quest whose name yields a
 * building condition, the batch of signalled entities is searched for a finished one with the
 * wanted building id. The signals of the whole batch are removed at the end, so whatever else
 * reads them has to run earlier.
 */
#include "world/buildings/QuestBuildingConditionSystem.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/WorldMatcher.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {

// Checked here because the base class needs the collector before the constructor can store the
// contexts.
platform::Ref<platform::ecs::Collector<WorldEntity>> SignalCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->world()->CreateCollector({WorldMatcher::BuildingSignal().Added()});
}

bool Finished(const WorldEntity& entity) {
    return entity.hasBuildingSignal() && entity.buildingSignal()->value == BuildingSignal::Finish;
}

}  // namespace

QuestBuildingConditionSystem::QuestBuildingConditionSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(SignalCollector(contexts)), _contexts(std::move(contexts)) {}

// Lets signals other than Finish through as well, since Execute is also what removes them.
bool QuestBuildingConditionSystem::Filter(WorldEntity* entity) {
    (void)entity;
    return true;
}

void QuestBuildingConditionSystem::Activate() {
    ReactiveSystem::Activate();
    Clear();
    // Kept as a copy: Execute removes the signals, which changes the group it was read from.
    activateBuffer_ = _contexts->world()->GetGroup(WorldMatcher::BuildingSignal())->GetEntities();
    if (!activateBuffer_.empty()) Execute(activateBuffer_);
    activateBuffer_.clear();
}

void QuestBuildingConditionSystem::Execute(std::vector<WorldEntity*>& entities) {
    platform::dialogue::QuestLog& log = platform::dialogue::DialogueManager::Instance().questLog();
    for (MetaDataEntity* quest : _contexts->metaData()->GetGroup(MetaDataMatcher::QuestName())->GetEntities()) {
        if (!quest->isEnabled() || !quest->hasQuestName()) continue;
        const std::string questName = quest->questName()->value;
        QuestBuildingCondition condition;
        if (!QuestHelper::TryGetBuildingCondition(questName, condition)) continue;
        for (WorldEntity* entity : entities) {
            // Only a finished step completes a quest; a signal taken away meanwhile is none.
            if (!entity->isEnabled() || !Finished(*entity)) continue;
            if (entity->hasID() && entity->iD()->value == condition.buildingId) {
                log.SetQuestState(questName, platform::dialogue::QuestState::Success);
                // One finished building is enough for this quest; the outer loop goes on, so the
                // same building can complete several quests.
                break;
            }
        }
    }
    // Removal waits until the quests are done, because each quest scans the same batch and needs
    // the Finish signals still in place.
    for (WorldEntity* entity : entities)
        if (entity->isEnabled() && entity->hasBuildingSignal()) entity->RemoveBuildingSignal();
}

}  // namespace game
