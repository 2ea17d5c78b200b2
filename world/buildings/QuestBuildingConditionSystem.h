#pragma once
// Tells the quest log that a building step is done: on a building's Finish every quest whose
// building condition names it succeeds. It runs after the control system in the same frame and
// removes the signals both have seen.

#include <vector>

#include "core/generated/WorldEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class QuestBuildingConditionSystem : public platform::ecs::ReactiveSystem<WorldEntity> {
public:
    explicit QuestBuildingConditionSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    // Collecting again, then every signal present: a Finish handled by the control system's own
    // activation still completes its quests, and the signals it saw are removed.
    void Activate() override;

protected:
    bool Filter(WorldEntity* entity) override;
    void Execute(std::vector<WorldEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    std::vector<WorldEntity*> activateBuffer_;
};

}  // namespace game
