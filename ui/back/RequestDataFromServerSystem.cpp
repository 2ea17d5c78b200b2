#include "ui/back/RequestDataFromServerSystem.h"

#include <exception>

#include "core/Contexts.h"
#include "core/generated/InputContext.h"
#include "platform/log/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"

namespace game {

RequestDataFromServerSystem::RequestDataFromServerSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::RequestDataFromServer())),
      _contexts(std::move(contexts)) {}

RequestDataFromServerSystem::~RequestDataFromServerSystem() {
    if (!_delay) return;
    _delay->Dispose();
    // A guard left set by a wait that can no longer end would refuse every later request.
    if (_waiting) _contexts->input()->set_isRequestingData(false);
}

void RequestDataFromServerSystem::Execute(std::vector<InputEntity*>& /*entities*/) {
    InputContext& input = *_contexts->input();
    if (input.isRequestingData()) return;
    input.set_isRequestingData(true);
    if (_delay) _delay->Dispose();
    _waiting = true;
    _delay = platform::Observables::Timer(Delay).Subscribe([this](const int64_t&) { OnDelayPassed(); });
}

void RequestDataFromServerSystem::OnDelayPassed() {
    _waiting = false;
    try {
        platform::Debug::Log("Is Data load successful");
    } catch (const std::exception& error) {
        platform::Debug::LogException(error);
    }
    // The guard is cleared and the load asked for even when the step above failed, so the
    // next request is not locked out for good.
    InputContext& input = *_contexts->input();
    input.set_isRequestingData(false);
    input.CreateEntity()->set_isLoadScene(true);
}

}  // namespace game
