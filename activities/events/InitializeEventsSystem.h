#pragma once
// Brings the client's picture of the timed server events up to date when a location starts:
// registers the player in every started event whose condition holds, refreshes or makes the
// saved records, forgets those the server no longer lists, and gives every saved event its
// entity so the status machine runs it. The refresh repeats after each cut-scene.
//
// Server failures are swallowed and the call retried every TimeOut ms on the game clock, without
// limit; the work goes on in the background and stops when the system is destroyed.

#include <cstdint>
#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class InitializeEventsSystem : public platform::ecs::ReactiveSystem<MetaDataEntity>,
                               public platform::ecs::IInitializeSystem {
public:
    static constexpr int32_t TimeOut = 15000;

    explicit InitializeEventsSystem(platform::Ref<Contexts> contexts);
    ~InitializeEventsSystem() override;
    using ReactiveSystem::Execute;

    void Initialize() override;
    // The first full load has finished.
    bool IsInitialized() const;

    struct State;

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    platform::Ref<State> _state;
};

}  // namespace game
