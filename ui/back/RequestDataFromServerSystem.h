#pragma once
// Turns a request for the player's data into a location load half a second later, one request
// at a time. It makes no server call, and no scene loop installs it.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace platform {
class IDisposable;
}

namespace game {

class Contexts;
class InputEntity;

class RequestDataFromServerSystem final : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    static constexpr float Delay = 0.5f;

    explicit RequestDataFromServerSystem(platform::Ref<Contexts> contexts);
    ~RequestDataFromServerSystem() override;

    using ReactiveSystem::Execute;

protected:
    bool Filter(InputEntity*) override { return true; }
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    void OnDelayPassed();

    platform::Ref<Contexts> _contexts;
    // The pending half-second wait; dropped with the system.
    platform::Ref<platform::IDisposable> _delay;
    bool _waiting = false;
};

}  // namespace game
