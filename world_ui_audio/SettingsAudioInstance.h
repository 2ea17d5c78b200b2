#pragma once
// How one sound plays, as the designer sets it. The asset's name is the name of its sound id.

#include <string>

#include "platform/audio/Fwd.h"
#include "platform/base/Ref.h"

namespace game {

class SettingsAudioInstance {
public:
    std::string name;
    platform::Ref<platform::AudioClip> audioClip;
    platform::Ref<platform::AudioMixerGroup> audioMixer;
    float volume = 1.0f;
    bool loop = false;
    // Drawn uniformly between the two at every play.
    float pitchMin = 1.0f, pitchMax = 1.0f;
    // Seconds; 0 = none.
    float fadeIn = 0.0f;
    // When startTimeMax > 0, playback starts at a random position between them (seconds).
    float startTimeMin = 0.0f, startTimeMax = 0.0f;
    // Seconds between the play call and the start.
    float delayTime = 0.0f;
};

}  // namespace game
