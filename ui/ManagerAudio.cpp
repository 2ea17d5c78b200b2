#include "ui/ManagerAudio.h"

#include <string_view>

#include "platform/base/StaticState.h"

// The by-name calls of world_ui/audio/SharedAudioCalls.h, declared here because that header's
// TAudio ids clash with the id names above.
namespace game::SharedAudioCalls {
void PlayAudioClip(std::string_view soundId);
void StopAudioAll(float speedInSeconds, float delay);
void PlayMetaMusic(float fadeIn, float delayExtra);
}  // namespace game::SharedAudioCalls

// ui/ManagerAudioFeed.cpp, for the same reason.
namespace game::ManagerAudioFeed {
void Listen(void (*sink)(bool music, const std::string& name));
}  // namespace game::ManagerAudioFeed

namespace game {

namespace {

struct State {
    std::vector<std::string> played;
    std::vector<std::string> music;
    // Set while a call of the stand-in goes on to the manager, which reports it back.
    bool forwarding = false;
};

State& S() { return platform::StaticState<State>::Get(); }

// What the manager reports of its other callers.
void Record(bool music, const std::string& name) {
    if (S().forwarding) return;
    (music ? S().music : S().played).push_back(name);
}

template <class F>
void Forward(F&& call) {
    S().forwarding = true;
    call();
    S().forwarding = false;
}

}  // namespace

void ManagerAudioStandIn::PlayAudioClip(const std::string& name) {
    S().played.push_back(name);
    Forward([&] { SharedAudioCalls::PlayAudioClip(name); });
}

// Reading or clearing the records starts listening to the manager from then on.
const std::vector<std::string>& ManagerAudioStandIn::Played() {
    ManagerAudioFeed::Listen(&Record);
    return S().played;
}
void ManagerAudioStandIn::ClearPlayed() {
    S().played.clear();
    S().music.clear();
    ManagerAudioFeed::Listen(&Record);
}

void ManagerAudioStandIn::StopAudioAll(float fadeDuration, float delay) {
    S().music.emplace_back("StopAudioAll");
    Forward([&] { SharedAudioCalls::StopAudioAll(fadeDuration, delay); });
}
void ManagerAudioStandIn::PlayMetaMusic(float fadeDuration, float delay) {
    S().music.emplace_back("PlayMetaMusic");
    Forward([&] { SharedAudioCalls::PlayMetaMusic(fadeDuration, delay); });
}
const std::vector<std::string>& ManagerAudioStandIn::MusicCalls() {
    ManagerAudioFeed::Listen(&Record);
    return S().music;
}

}  // namespace game
