#pragma once
// The board scene's registry: the slot grid, the live-content registry and the scene's board
// services. Code outside the board reaches it through SharedInstance.

#include "board/Fwd.h"
#include "board/engine/AObject.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace game {

class RunTime : public platform::Behaviour {
public:
    // Makes the slot grid and the live-content registry, so no service ever finds them missing.
    RunTime();
    ~RunTime() override;

    // Plain objects made together with the registry.
    platform::Ref<game::SlotManager> SlotManager;
    platform::Ref<game::RuntimeContentManager> RuntimeContentManager;
    // Scene references, set when the board scene is assembled.
    platform::Handle<game::FieldAssistant> FieldAssistant;
    platform::Handle<game::SessionAssistant> SessionAssistant;
    platform::Handle<ContentPool> Content;
    platform::Handle<game::Info> Info;
    platform::Handle<game::GameCamera> GameCamera;
    platform::Handle<game::BoosterAssistant> BoosterAssistant;
    platform::Handle<game::EffectManager> EffectManager;
    platform::Handle<game::ControlAssistant> ControlAssistant;
    // The scene's tutorial coordinator, as far as the board calls it.
    platform::Handle<IBoardTutorials> TutorialManager;
    platform::Handle<game::CoinsAssistant> CoinsAssistant;

    // Reads as none once its scene object is destroyed.
    static platform::Handle<RunTime> SharedInstance();
    static void set_SharedInstance(platform::Handle<RunTime> value);
    // The shared registry exists and has a current session.
    static bool IsRunning();
    // The current session of this registry, or none between sessions.
    SessionInfo* Current() const;

    // Takes the shared place unless a live registry holds it.
    void Awake() override;
};

}  // namespace game
