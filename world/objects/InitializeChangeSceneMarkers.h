#pragma once
// The markers that lead to the neighbouring locations: one for each unlocked neighbour, made
// when the location loop starts and destroyed when it ends. A locked neighbour gets none.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class Contexts;

class InitializeChangeSceneMarkers : public platform::ecs::IInitializeSystem, public platform::ecs::ITearDownSystem {
public:
    explicit InitializeChangeSceneMarkers(platform::Ref<Contexts> contexts);

    void Initialize() override;
    void TearDown() override;

    const std::vector<platform::Handle<platform::GameObject>>& Icons() const { return icons; }

private:
    std::vector<platform::Handle<platform::GameObject>> icons;
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
