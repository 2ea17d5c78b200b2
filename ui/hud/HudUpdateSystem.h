#pragma once
// Keeps the HUD in step with the loading screen and the kind of scene: every panel is locked
// while a scene loads; a board scene shows only the top panel, in board mode; a location shows
// every panel in location mode.

#include <vector>

#include "core/generated/SharedEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class HudUpdateSystem : public platform::ecs::ReactiveSystem<SharedEntity>,
                        public platform::ecs::IInitializeSystem {
public:
    static constexpr const char* LoadingKey = "Loading";
    static constexpr const char* CoreKey = "Core";

    explicit HudUpdateSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;
    void Initialize() override { RefreshHUDState(); }
    // Does nothing while the contexts have no HUD.
    void RefreshHUDState();

protected:
    bool Filter(SharedEntity* entity) override {
        (void)entity;
        return true;
    }
    void Execute(std::vector<SharedEntity*>& entities) override {
        (void)entities;
        RefreshHUDState();
    }

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
