#pragma once
// Keeps the location's list of indicators current: rebuilt when the loop starts and in every
// frame in which an indicator appeared. A removal alone leaves the list as it is; the list
// skips indicators that are gone.

#include <vector>

#include "core/generated/GameUIEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class IndicatorsView;

class IndicatorUpdateSystem : public platform::ecs::ReactiveSystem<GameUIEntity>,
                              public platform::ecs::IInitializeSystem {
public:
    explicit IndicatorUpdateSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    void Initialize() override;

    // The location's indicators view, or null when the location has none.
    static IndicatorsView* LocationIndicatorsView(Contexts& contexts);

protected:
    bool Filter(GameUIEntity* entity) override;
    void Execute(std::vector<GameUIEntity*>& entities) override;

private:
    void Refresh();

    platform::Ref<Contexts> _contexts;
};

}  // namespace game
