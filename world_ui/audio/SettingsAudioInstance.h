/*
 * Plain settings of one sound, found by name in ManagerAudioConfig; the defaults give full volume,
 * unshifted pitch, and no loop, fade or delay.
 */
#pragma once
// Stand-in until the sound settings land.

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
    float pitchMin = 1.0f, pitchMax = 1.0f;
    float fadeIn = 0.0f;
    float startTimeMin = 0.0f, startTimeMax = 0.0f;
    float delayTime = 0.0f;
};

}  // namespace game
