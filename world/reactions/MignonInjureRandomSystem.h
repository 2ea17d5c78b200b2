#pragma once
// After each cut-scene, rolls whether a minion gets hurt: the chance grows after every miss and
// drops to 0 on a hit. A due injury starts on a random idle minion the next time the location's
// systems are activated, once the activity queue lets it run.

#include <memory>
#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class MignonInjureRandomSystem : public platform::ecs::ReactiveSystem<MetaDataEntity> {
public:
    // The activity id the injury start is queued under.
    static constexpr const char* InjureAction = "InjureMinion";
    // The important-action source of a cut-scene.
    static constexpr const char* CutSceneSource = "cs";

    explicit MignonInjureRandomSystem(platform::Ref<Contexts> contexts);
    ~MignonInjureRandomSystem() override;

    using ReactiveSystem::Execute;

    // Queues the start of a due injury.
    void Activate() override;

    bool IsInjured() const noexcept { return _state->isInjured; }
    bool CutSceneRecorded() const noexcept { return _CSSource; }
    int32_t DeltaPercent() const noexcept { return _deltaPercent; }

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    // Shared with the queued action, which may outlive the system.
    struct State {
        bool isInjured = false;
    };

    bool InjureEnabled();
    static void StartInjure(const std::weak_ptr<State>& state);

    platform::Ref<Contexts> _contexts;
    bool _injureEnabled = false;
    int32_t _deltaPercent = 5;
    bool _CSSource = false;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace game
