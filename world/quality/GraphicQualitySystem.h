#pragma once
// The graphic quality switch: the level (the shared device-performance value, or the player's
// stored choice) decides which of the scene's decorative presets show. A preset shows only at a
// level above its own, so the Low preset shows from Medium up and the High preset never.

#include <cstdint>
#include <vector>

#include "core/generated/SharedEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class GraphicQualitySystem : public platform::ecs::ReactiveSystem<SharedEntity>,
                             public platform::ecs::IInitializeSystem {
public:
    // The stored preference holding the chosen level.
    static constexpr const char* QualityKey = "QualityKey";

    explicit GraphicQualitySystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;
    // Replaces the device-performance value with the stored level when there is one, which
    // brings the presets in line at the next execute.
    void Initialize() override;
    // Shows or hides every preset of the scene's resource root for `currentQuality`, then stores
    // that level.
    void Apply(int32_t currentQuality);

protected:
    bool Filter(SharedEntity* entity) override {
        (void)entity;
        return true;
    }
    void Execute(std::vector<SharedEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
