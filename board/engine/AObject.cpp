/*
 * Gives board objects their way to the RunTime registry and, through it, to the managers of the
 * board. Each object keeps its own link, filled on waking, on validation or at first use from a
 * link that all board objects share. The accessors read the managers from the registry on each
 * call, except for the content pool, which is cached per object. Most of them dereference the
 * registry unchecked, so one must be findable before they are called.
 */
#include "board/engine/AObject.h"

#include "board/contents/ContentPool.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Routine.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

// The registry found last by any board object.
struct SharedLink {
    platform::Handle<RunTime> runtimeRef;
};

platform::Handle<RunTime>& RuntimeRef() { return platform::StaticState<SharedLink>::Get().runtimeRef; }

}  // namespace

void AObject::UpdateRuntimeLink() {
    // An object that already has a link keeps it, even if the shared one has changed since.
    if (_runtimeData) return;
    platform::Handle<RunTime>& shared = RuntimeRef();
    if (RunTime::SharedInstance() && !shared) shared = RunTime::SharedInstance();
    // The scene is searched only when neither the shared link nor SharedInstance gives a registry;
    // the result is stored in the shared link, which spares other objects the search.
    if (!shared) shared = platform::Object::FindObjectOfType<RunTime>();
    if (shared) _runtimeData = shared;
}

platform::Handle<RunTime> AObject::RunTimeInstance() {
    if (!_runtimeData) UpdateRuntimeLink();
    return _runtimeData;
}

// Null while no session exists, which IsOutOfSession tests; the raw pointer does not keep the
// session alive, so fetch it anew instead of storing it.
SessionInfo* AObject::Current() { return RunTimeInstance()->SessionAssistant->CurrentSession().get(); }

platform::Handle<game::SessionAssistant> AObject::SessionAssistant() { return RunTimeInstance()->SessionAssistant; }
platform::Handle<game::FieldAssistant> AObject::FieldAssistant() { return RunTimeInstance()->FieldAssistant; }
platform::Ref<game::SlotManager> AObject::SlotManager() { return RunTimeInstance()->SlotManager; }
platform::Handle<game::Info> AObject::Info() { return RunTimeInstance()->Info; }
platform::Handle<game::GameCamera> AObject::GameCamera() { return RunTimeInstance()->GameCamera; }
platform::Handle<game::BoosterAssistant> AObject::BoosterAssistant() { return RunTimeInstance()->BoosterAssistant; }
platform::Handle<game::EffectManager> AObject::EffectManager() { return RunTimeInstance()->EffectManager; }
platform::Handle<game::ControlAssistant> AObject::ControlAssistant() { return RunTimeInstance()->ControlAssistant; }

platform::Handle<IBoardTutorials> AObject::BoardTutorials() { return RunTimeInstance()->TutorialManager; }
platform::Handle<game::CoinsAssistant> AObject::CoinsAssistant() { return RunTimeInstance()->CoinsAssistant; }

platform::Handle<ContentPool> AObject::Content() {
    // An empty result is not final: the next call asks the registry again.
    if (!_contentPool) _contentPool = RunTimeInstance()->Content;
    return _contentPool;
}

platform::Ref<game::RuntimeContentManager> AObject::RuntimeContentManager() {
    platform::Handle<RunTime> runtime = RunTimeInstance();
    // Unlike the accessors above, this one returns none when no registry is found.
    return runtime ? runtime->RuntimeContentManager : nullptr;
}

bool AObject::IsOutOfSession() {
    platform::Handle<game::SessionAssistant> assistant = SessionAssistant();
    return !assistant || !assistant->CurrentSession();
}

// The order matters: Current() may be dereferenced only once IsOutOfSession has ruled out a
// missing session.
bool AObject::IsPreparing() { return IsOutOfSession() || !Current()->IsPlaying(); }

platform::Routine AObject::WaitForSecondsAsFixedFrames(float seconds) {
    return platform::WaitForSecondsAsFixedFrames(seconds);
}

platform::Routine AObject::WaitFixedFrame() { return platform::WaitFixedFrame(); }

void AObject::Validate() {
    // Linking comes first so that OnAdditionalValidate can already use a registry that was found.
    UpdateRuntimeLink();
    OnAdditionalValidate();
}

void AObject::Awake() { UpdateRuntimeLink(); }

}  // namespace game
