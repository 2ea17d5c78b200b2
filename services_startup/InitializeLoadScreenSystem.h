#pragma once
// Makes the run's only scene loader: an instance of the loading-screen template, kept across
// scene loads, and the Loading over it in the shared context. Later scenes find it there and
// make nothing.

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"

namespace game {

class Contexts;
class LoadingScreen;

class InitializeLoadScreenSystem final : public platform::ecs::IInitializeSystem {
public:
    InitializeLoadScreenSystem(platform::Ref<Contexts> contexts, platform::Handle<LoadingScreen> loadingScreen);

    void Initialize() override;

private:
    platform::Ref<Contexts> _contexts;
    platform::Handle<LoadingScreen> _loadingScreen;
};

}  // namespace game
