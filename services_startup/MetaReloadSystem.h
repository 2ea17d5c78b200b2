#pragma once
// Reloads the player's location when a meta-data entity asks with MetaReload: clears the
// interface (important actions, dark panel, windows, HUD), makes the next location read the save
// files again, and loads the location under the dark or the default loading screen. A loading
// already under way drops the request.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class MetaDataEntity;

class MetaReloadSystem final : public platform::ecs::ReactiveSystem<MetaDataEntity> {
public:
    explicit MetaReloadSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(MetaDataEntity*) override { return true; }
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
