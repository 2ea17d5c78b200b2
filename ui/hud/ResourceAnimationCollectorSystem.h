#pragma once
// Hands every new reward fly-in request of the player data to the HUD's fly-in player and, when
// the flight is done, adds the resource, runs the request's callback and destroys the request.
// Pausing the application, or tearing the system down, completes every pending request at
// once, so a granted resource never waits on an animation. A request that cannot fly (a
// negative amount, no HUD player) is completed on the spot.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace platform {
class CompositeDisposable;
class IDisposable;
}  // namespace platform

namespace game {

class Contexts;
class PlayerDataEntity;

class ResourceAnimationCollectorSystem final : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                                               public platform::ecs::IInitializeSystem,
                                               public platform::ecs::ITearDownSystem {
public:
    explicit ResourceAnimationCollectorSystem(Contexts& contexts);
    ~ResourceAnimationCollectorSystem() override;

    using ReactiveSystem::Execute;

    void Initialize() override;
    void TearDown() override;

    // Grants the request (when the entity still holds it), runs its callback and destroys it.
    static void OnComplete(Contexts& contexts, PlayerDataEntity* entity, int32_t creationIndex);

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    struct Life;

    Contexts& _contexts;
    platform::Ref<platform::CompositeDisposable> _disposable;
    platform::Ref<platform::IDisposable> _applicationPauseSub;
    // Outlived by nothing the subscriptions hold: they check it before touching the system.
    platform::Ref<Life> _life;
};

}  // namespace game
