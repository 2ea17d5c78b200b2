/*
 * Reacts to entities that gain an action and counts them in the saved statistics. One pass over
 * the batch feeds two separate tallies, the totals and the collectors, and raises a completion
 * entity for a collector entry found complete. Both tallies live in the player data's statistics
 * record, which is saved after the batch.
 */
#include "activities/statistics/StatisticSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticData.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/base/Exception.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<PlayerDataEntity>> ActionCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::Action().Added()});
}

}  // namespace

StatisticSystem::StatisticSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(ActionCollector(contexts)), _contexts(std::move(contexts)) {}

bool StatisticSystem::Filter(PlayerDataEntity* entity) {
    (void)entity;
    // The answer depends on the record alone, so either the whole batch passes or none of it does.
    PlayerDataContext& playerData = *_contexts->playerData();
    return playerData.hasStatisticData() && playerData.statisticData()->value;
}

void StatisticSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    PlayerDataContext& playerData = *_contexts->playerData();
    // The record is dereferenced next, so its presence is tested here again and does not rest on
    // Filter.
    if (!playerData.hasStatisticData() || !playerData.statisticData()->value) return;
    StatisticData& statistics = *playerData.statisticData()->value;
    for (PlayerDataEntity* entity : entities) {
        // An entity may have lost its action to an earlier reaction of the frame.
        if (!entity->hasAction()) continue;
        const ActionType type = entity->action()->type;
        const ActionParams& params = entity->action()->data;
        // The flag governs the totals only; an unflagged action still reaches the collectors
        // below.
        if (entity->isStatistic()) {
            statistics.Data[type].Add(params);
            _needSave = true;
        }
        CollectorActionData* collector = statistics.Collectors.Find(type);
        if (!collector) continue;
        // A collector left at its goal by its owner completes again at every further match.
        for (CollectorActionParams& entry : collector->Params) {
            // An entry without parameters takes every action of its type; one with parameters
            // takes only an equal action.
            if (entry.HasParameters() && !entry.Equals(params)) continue;
            entry.Count += params.Count;
            _needSave = true;
            if (entry.IsCompleted()) playerData.CreateEntity()->AddActionCollectorCompleted(entry.ID, type);
        }
    }
    // One save covers the batch, however many counts changed, and a batch that changed nothing
    // writes nothing.
    if (_needSave) {
        _needSave = false;
        playerData.Save(DataTypes::Statistics);
    }
}

}  // namespace game
