// Feeds the records of the by-name stand-in (ui/ManagerAudio.h) from the one audio manager, so
// the demos that still read those records see the sounds every other caller now plays through
// the manager. Kept apart from ui/ManagerAudio.cpp: the stand-in's id names clash with TAudio.

#include <string>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "world_ui/audio/ManagerAudio.h"
#include "world_ui/audio/ManagerAudioConfig.h"

namespace game::ManagerAudioFeed {

using Sink = void (*)(bool music, const std::string& name);

namespace {

struct State {
    Sink sink = nullptr;
};

State& S() { return platform::StaticState<State>::Get(); }

void OnCall(ManagerAudio::Call call, TAudio id) {
    Sink sink = S().sink;
    if (!sink) return;
    switch (call) {
        case ManagerAudio::Call::Play: sink(false, TAudioName(id)); break;
        case ManagerAudio::Call::StopAll: sink(true, "StopAudioAll"); break;
        case ManagerAudio::Call::MetaMusic: sink(true, "PlayMetaMusic"); break;
        case ManagerAudio::Call::Stop:
        case ManagerAudio::Call::CoreMusic: break;
    }
}

}  // namespace

// Makes sure a shared manager lives (one with an empty table, which plays nothing, when there
// was none) and reports its calls to `sink`.
void Listen(Sink sink) {
    S().sink = sink;
    platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance();
    if (!audio) {
        platform::Handle<platform::GameObject> home = platform::GameObject::Create("ManagerAudio");
        home->SetActive(false);
        audio = home->AddComponent<ManagerAudio>();
        audio->managerAudioConfig = platform::MakeRef<ManagerAudioConfig>();
        home->SetActive(true);
    }
    audio->OnCall -= &OnCall;
    audio->OnCall += &OnCall;
}

}  // namespace game::ManagerAudioFeed
