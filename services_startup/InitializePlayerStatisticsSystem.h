#pragma once
// One statistics session per location scene: opened from "/Statistics" when the location's
// systems start, with the collectors already at their goal reported again; closed and saved at
// once when the location's systems are torn down.

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class InitializePlayerStatisticsSystem final : public platform::ecs::IInitializeSystem,
                                               public platform::ecs::ITearDownSystem {
public:
    explicit InitializePlayerStatisticsSystem(platform::Ref<Contexts> contexts);

    // Reads the statistics (a new record when there are none), starts the session, sets them in
    // the player data, then CheckCollectors.
    void Initialize() override;
    // A player-data entity with ActionCollectorCompleted for every collector entry at its goal.
    void CheckCollectors();
    // Folds the session into the play time and asks for a forced save of the statistics.
    void TearDown() override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
