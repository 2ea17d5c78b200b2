#pragma once
// Starts the outside services once per run, from the start scene: the social login manager, the
// analytics dispatcher and the rewarded-ads controller. The location and board scenes build it
// with isStartScreen false, which does nothing.

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class InitializePluginsSystem final : public platform::ecs::IInitializeSystem {
public:
    InitializePluginsSystem(platform::Ref<Contexts> contexts, bool isStartScreen);

    void Initialize() override;

private:
    platform::Ref<Contexts> _contexts;
    bool _isStartScreen;
};

}  // namespace game
