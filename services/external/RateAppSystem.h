#pragma once
// Runs the store's in-app review flow whenever the input context's RateApp is set to true, and
// falls back to the requester's action when the flow fails.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"

namespace platform::services {
class IReview;
}  // namespace platform::services

namespace game {

class Contexts;
class InputEntity;

class RateAppSystem final : public platform::ecs::ReactiveSystem<InputEntity>, public platform::ecs::IInitializeSystem {
public:
    explicit RateAppSystem(platform::Ref<Contexts> contexts);
    ~RateAppSystem() override;

    using ReactiveSystem::Execute;
    void Initialize() override;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    // Shared with the running routines, which may outlive the system.
    struct State {
        platform::Ref<platform::services::IReview> reviewManager;
        bool hasReviewInfo = false;  // a requested flow waits for its launch
    };

    static platform::Routine Review(platform::Ref<Contexts> contexts, platform::Ref<State> state);
    // The requester's fallback, then RateApp back to (false, no action), then the log line.
    static void Fail(Contexts& contexts, const char* what, int32_t error);

    platform::Ref<Contexts> _contexts;
    platform::Ref<State> _state;
};

}  // namespace game
