/*
 * Holds the board scene's registry and the static handle through which other code finds it.
 */
#include "board/engine/RunTime.h"

#include "board/contents/RuntimeContentManager.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/SlotManager.h"
#include "platform/base/StaticState.h"

namespace game {
namespace {

struct Shared {
    platform::Handle<RunTime> instance;
};

}  // namespace

// The members share their types' names and hide them inside the class, hence the game::
// qualification.
RunTime::RunTime()
    : SlotManager(platform::MakeRef<game::SlotManager>()),
      RuntimeContentManager(platform::MakeRef<game::RuntimeContentManager>()) {}

RunTime::~RunTime() = default;

platform::Handle<RunTime> RunTime::SharedInstance() { return platform::StaticState<Shared>::Get().instance; }

void RunTime::set_SharedInstance(platform::Handle<RunTime> value) { platform::StaticState<Shared>::Get().instance = value; }

bool RunTime::IsRunning() {
    platform::Handle<RunTime> shared = SharedInstance();
    // Tested from left to right, so a missing registry or assistant gives false before anything is
    // read through it.
    return shared && shared->SessionAssistant && shared->SessionAssistant->CurrentSession();
}

// SessionAssistant must be set before this call; the returned pointer carries no ownership.
SessionInfo* RunTime::Current() const { return SessionAssistant->CurrentSession().get(); }

void RunTime::Awake() {
    if (!SharedInstance()) set_SharedInstance(platform::Handle<RunTime>(this));
}

}  // namespace game
