#include "ui/ManagerAudio.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {

struct State {
    std::vector<std::string> played;
    std::vector<std::string> music;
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
}

void ManagerAudio::StopAudioAll(float, float) { S().music.emplace_back("StopAudioAll"); }
void ManagerAudio::PlayMetaMusic(float, float) { S().music.emplace_back("PlayMetaMusic"); }
const std::vector<std::string>& ManagerAudio::MusicCalls() { return S().music; }

}  // namespace game
