#include "activities/statistics/StatisticCleanUpSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/base/Exception.h"
#include "platform/loop/Routine.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<PlayerDataEntity>> CleanUpCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector(
        {PlayerDataMatcher::Action().Added(), PlayerDataMatcher::ActionCollectorCompleted().Added()});
}

// The batch waiting for its frame. Its entities are retained so that one destroyed and reused
// meanwhile is not destroyed a second time; a batch whose routine never ends lets them go.
struct PendingBatch {
    std::vector<PlayerDataEntity*> entities;

    explicit PendingBatch(const std::vector<PlayerDataEntity*>& batch) : entities(batch) {
        for (PlayerDataEntity* entity : entities) entity->Retain(this);
    }
    PendingBatch(const PendingBatch&) = delete;
    PendingBatch& operator=(const PendingBatch&) = delete;
    ~PendingBatch() {
        for (PlayerDataEntity* entity : entities) entity->Release(this);
    }
};

platform::Routine DestroyNextFrame(platform::Ref<PendingBatch> batch) {
    co_yield nullptr;
    for (PlayerDataEntity* entity : batch->entities)
        if (entity->isEnabled()) entity->Destroy();
}

}  // namespace

StatisticCleanUpSystem::StatisticCleanUpSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(CleanUpCollector(contexts)), _contexts(std::move(contexts)) {}

void StatisticCleanUpSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;  // shutting down: the context goes with the entities
    host->StartCoroutine(DestroyNextFrame(platform::MakeRef<PendingBatch>(entities)));
}

}  // namespace game
