#include "ui/ManagerAudio.h"

#include "platform/base/StaticState.h"
#include "world_ui/audio/SharedAudioCalls.h"

namespace game {

namespace {

struct State {
    std::vector<std::string> played;
    std::vector<std::string> music;
    std::vector<std::string> stopped;
};

State& S() { return platform::StaticState<State>::Get(); }

}  // namespace

void ManagerAudioStandIn::PlayAudioClip(const std::string& name) {
    S().played.push_back(name);
    SharedAudioCalls::PlayAudioClip(name);
}

void ManagerAudioStandIn::PlayAudioClip(const std::vector<std::string>& names) {
    for (const std::string& name : names) S().played.push_back(name);
    SharedAudioCalls::PlayAudioClip(names);
}

const std::vector<std::string>& ManagerAudioStandIn::Played() { return S().played; }
void ManagerAudioStandIn::ClearPlayed() {
    S().played.clear();
    S().music.clear();
    S().stopped.clear();
}

bool ManagerAudioStandIn::WasPlayed(const std::string& name) {
    for (const std::string& played : S().played)
        if (played == name) return true;
    return false;
}

void ManagerAudioStandIn::StopAudio(const std::string& name) {
    S().stopped.push_back(name);
    SharedAudioCalls::StopAudio(name);
}
const std::vector<std::string>& ManagerAudioStandIn::Stopped() { return S().stopped; }

void ManagerAudioStandIn::StopAudioAll(float fadeDuration, float delay) {
    S().music.emplace_back("StopAudioAll");
    SharedAudioCalls::StopAudioAll(fadeDuration, delay);
}
void ManagerAudioStandIn::PlayMetaMusic(float fadeDuration, float delay) {
    S().music.emplace_back("PlayMetaMusic");
    SharedAudioCalls::PlayMetaMusic(fadeDuration, delay);
}
const std::vector<std::string>& ManagerAudioStandIn::MusicCalls() { return S().music; }

}  // namespace game
