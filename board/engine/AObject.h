#pragma once
// The base of every board object: finds the board's registry on its own and gives short
// access to its services, plus waits measured in fixed physics steps.

#include "board/Fwd.h"
#include "board/engine/IBoardTutorials.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"

namespace game {

class AObject : public platform::Behaviour {
public:
    // The object's own link to its registry; linked first when absent, and may still be none.
    platform::Handle<RunTime> RunTimeInstance();
    // The current session, or none between sessions.
    SessionInfo* Current();
    // The registry's services; these require a linked registry.
    platform::Handle<game::SessionAssistant> SessionAssistant();
    platform::Handle<game::FieldAssistant> FieldAssistant();
    platform::Ref<game::SlotManager> SlotManager();
    platform::Handle<game::Info> Info();
    platform::Handle<game::GameCamera> GameCamera();
    platform::Handle<game::BoosterAssistant> BoosterAssistant();
    platform::Handle<game::EffectManager> EffectManager();
    platform::Handle<game::ControlAssistant> ControlAssistant();
    // The same coordinator as the board's rules see it; none when the registry has none.
    platform::Handle<IBoardTutorials> BoardTutorials();
    platform::Handle<game::CoinsAssistant> CoinsAssistant();
    // The registry's content pool, cached on first use.
    platform::Handle<ContentPool> Content();
    // None when the object has no registry.
    platform::Ref<game::RuntimeContentManager> RuntimeContentManager();
    bool IsOutOfSession();
    // Out of session, or the session's rule is not playing yet.
    bool IsPreparing();

    // Keeps a link to a live registry; else takes the shared one (or the first found) and
    // remembers it for every board object.
    void UpdateRuntimeLink();
    void SetContentPool(platform::Handle<ContentPool> pool) { _contentPool = pool; }
    void SetRuntimeData(platform::Handle<RunTime> runtime) { _runtimeData = runtime; }

    // n fixed steps, n = trunc(((seconds / dt) * fps) / (1 / dt)) in single precision: a time
    // converted to frames at the target frame rate, each lasting one fixed step.
    static platform::Routine WaitForSecondsAsFixedFrames(float seconds);
    static platform::Routine WaitFixedFrame();

    // The editor's validation: links the object, then the subclass's own checks.
    void Validate();
    virtual void OnAdditionalValidate() {}
    // Links the object to its registry when it is created.
    void Awake() override;

protected:
    platform::Handle<ContentPool> _contentPool;
    platform::Handle<RunTime> _runtimeData;
};

}  // namespace game
