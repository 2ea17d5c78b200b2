#include "ui/ManagerAudio.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {

struct State {
    std::vector<std::string> played;
    std::vector<std::string> music;
    std::vector<std::string> stopped;
};

State& S() { return platform::StaticState<State>::Get(); }

}  // namespace

void ManagerAudio::PlayAudioClip(const std::string& name) { S().played.push_back(name); }

void ManagerAudio::PlayAudioClip(const std::vector<std::string>& names) {
    for (const std::string& name : names) S().played.push_back(name);
}

const std::vector<std::string>& ManagerAudio::Played() { return S().played; }
void ManagerAudio::ClearPlayed() {
    S().played.clear();
    S().music.clear();
    S().stopped.clear();
}

bool ManagerAudio::WasPlayed(const std::string& name) {
    for (const std::string& played : S().played)
        if (played == name) return true;
    return false;
}

void ManagerAudio::StopAudio(const std::string& name) { S().stopped.push_back(name); }
const std::vector<std::string>& ManagerAudio::Stopped() { return S().stopped; }

void ManagerAudio::StopAudioAll(float, float) { S().music.emplace_back("StopAudioAll"); }
void ManagerAudio::PlayMetaMusic(float, float) { S().music.emplace_back("PlayMetaMusic"); }
const std::vector<std::string>& ManagerAudio::MusicCalls() { return S().music; }

}  // namespace game
