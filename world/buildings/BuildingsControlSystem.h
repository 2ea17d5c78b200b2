#pragma once
// Carries a building step by its world entity's BuildingSignal: StartWork calls the minions and
// points the camera, EndWork plays the end of the step, Finish closes it and drops its timer.
// A step that cannot get its minions gives back the locks it took, so the game is not left
// locked.

#include <vector>

#include "core/generated/WorldEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class CharacterEntity;
class Contexts;

class BuildingsControlSystem : public platform::ecs::ReactiveSystem<WorldEntity> {
public:
    explicit BuildingsControlSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    // Collecting again, then every signal set while the systems were paused.
    void Activate() override;

    // True unless all minions of the step have already started.
    static bool CanStartWork(WorldEntity* building);
    // The minions a step of `building` would take: the first of the nearest available ones, as
    // many as its quest needs. False (and none) when it needs none or too few are available.
    static bool TryGetWorkers(WorldEntity* building, std::vector<CharacterEntity*>& workers);
    // The same test without choosing, so no minion's navigation is touched: the step needs some
    // minions and as many are available with a view.
    static bool HasWorkersFor(WorldEntity* building);
    // Sends the minions of `building` to work; too few gives back the step's locks.
    static void CallMignons(WorldEntity* building);
    void FinishWork(WorldEntity* entity);
    void DeleteTimer(WorldEntity* entity);

protected:
    bool Filter(WorldEntity* entity) override;
    void Execute(std::vector<WorldEntity*>& entities) override;

private:
    void StartWork(WorldEntity* building);

    platform::Ref<Contexts> _contexts;
    std::vector<WorldEntity*> activateBuffer_;
};

}  // namespace game
