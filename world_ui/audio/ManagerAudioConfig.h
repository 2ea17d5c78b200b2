/*
 * Keeps the sound assets with the ids of the meta, ambient and core music, and answers lookups
 * from these fields. The sound and music switches answer true whatever state is set.
 */
#pragma once
// Stand-in until the sound table lands.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "world_ui/audio/TAudio.h"

namespace game {

class SettingsAudioInstance;

class ManagerAudioConfig {
public:
    std::vector<platform::Ref<SettingsAudioInstance>> soundsAssets;
    std::vector<TAudio> coreMusic;
    TAudio meta = TAudio::None, ambient = TAudio::None;
    bool IsEnableMusicOnStart = true;
    bool isManagerAudioEnabled = false;

    // Until this runs, IfManagerAudioEnabled() answers false, unless the public flag is set
    // directly.
    void InitializeInherit() { isManagerAudioEnabled = true; }
    platform::Ref<SettingsAudioInstance> GetAudioClip(TAudio tAudio);
    platform::Ref<SettingsAudioInstance> GetAudioClip(const std::string& soundId);
    void UnLoadAudio(TAudio) {}
    bool IfSoundEnabled() { return true; }
    bool IfMusicEnabled() { return true; }
    void SetSoundEnabledState(bool) {}
    void SetMusicEnabledState(bool) {}
    TAudio GetMetaMusic() { return meta; }
    TAudio GetAmbient() { return ambient; }
    // The first entry stands for the whole list; an empty list gives None, which the lookup by id
    // answers with null.
    TAudio GetCoreMusic() { return coreMusic.empty() ? TAudio::None : coreMusic.front(); }
    bool GetEnabledMusicOnStart() const { return IsEnableMusicOnStart; }
    bool IfManagerAudioEnabled() const { return isManagerAudioEnabled; }
};

}  // namespace game
