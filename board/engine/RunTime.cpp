#include "board/engine/RunTime.h"

#include "board/engine/SessionAssistant.h"
#include "platform/base/StaticState.h"

namespace game {
namespace {

struct Shared {
    platform::Handle<RunTime> instance;
};

}  // namespace

platform::Handle<RunTime> RunTime::SharedInstance() { return platform::StaticState<Shared>::Get().instance; }

void RunTime::set_SharedInstance(platform::Handle<RunTime> value) { platform::StaticState<Shared>::Get().instance = value; }

bool RunTime::IsRunning() {
    platform::Handle<RunTime> shared = SharedInstance();
    return shared && shared->SessionAssistant && shared->SessionAssistant->CurrentSession();
}

SessionInfo* RunTime::Current() const { return SessionAssistant->CurrentSession().get(); }

void RunTime::Awake() {
    if (!SharedInstance()) set_SharedInstance(platform::Handle<RunTime>(this));
}

}  // namespace game
