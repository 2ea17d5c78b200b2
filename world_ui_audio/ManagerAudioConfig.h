#pragma once
// The sound table and its settings as the designer sets them: every sound's asset, the mixer that
// takes the player's two switches, the music and ambience per story chapter, the board music and
// the sounds per character emotion. The audio manager builds the table when it is created.

#include <string>
#include <vector>

#include "platform/audio/Fwd.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "world_ui_audio/TAudio.h"

namespace platform {
struct TextAsset;
}  // namespace platform

namespace game {

class SettingsAudioInstance;

class ManagerAudioConfig {
public:
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* SoundVolumeKey = "SoundsVolume";

    // Candidates for one chapter (its name in lower case) or one emotion name; one is drawn.
    struct KeyValueMusicWrapper {
        std::string key;
        std::vector<TAudio> tAudio;
    };

    // One entry of the table; a placeholder has no settings and plays nothing.
    class SoundHolder {
    public:
        SoundHolder() = default;
        SoundHolder(TAudio id, platform::Ref<SettingsAudioInstance> settings)
            : tAudio(id), audio(std::move(settings)) {}
        TAudio tAudio = TAudio::None;
        platform::Ref<SettingsAudioInstance> audio;
        const platform::Ref<SettingsAudioInstance>& GetAudio() const noexcept { return audio; }
        void SetAudio(platform::Ref<SettingsAudioInstance> value) { audio = std::move(value); }
    };

    // The audio-files list kept beside the configuration; nothing at run time reads it.
    struct AudioInfo {
        std::string path;
        std::string name;
        std::string extension;
        int32_t index = 0;
    };
    struct AudioList {
        std::vector<AudioInfo> audios;
    };
    // Orders by index; never reports two entries as equal.
    struct AudioInfoComparer {
        int32_t Compare(const AudioInfo& x, const AudioInfo& y) const { return x.index < y.index ? -1 : 1; }
    };

    platform::Ref<platform::TextAsset> audioFilesJson;
    platform::Ref<platform::AudioMixerGroup> audioMixerDefaultGroup;
    platform::Ref<platform::AudioMixer> audioMixer;
    bool IsEnableMusicOnStart = true;
    std::vector<KeyValueMusicWrapper> metaMusic;
    std::vector<TAudio> coreMusic;
    std::vector<KeyValueMusicWrapper> ambientSounds;
    // A null element is an empty slot of the designer's array.
    std::vector<platform::Ref<SettingsAudioInstance>> soundsAssets;
    std::vector<KeyValueMusicWrapper> emotionsSounds;

    // Built at run time: the table in order of entry, and by id name.
    std::vector<platform::Ref<SoundHolder>> sounds;
    platform::Dictionary<std::string, platform::Ref<SoundHolder>> soundsMap;
    bool isManagerAudioEnabled = false;

    // Builds the table; the manager calls it when it is created.
    void InitializeInherit();

    // The sound's settings, or none (None, no entry, or a placeholder).
    platform::Ref<SettingsAudioInstance> GetAudioClip(TAudio tAudio);
    // By name. A valid id name (exact case) without an entry gets a placeholder, so it stays silent.
    platform::Ref<SettingsAudioInstance> GetAudioClip(const std::string& soundId);
    // Drops the id; its next lookup makes a placeholder until the table is built again.
    void UnLoadAudio(TAudio tAudio);

    // The player's switches live in the stored preferences, so they are read and written without
    // a configuration at hand; a write also sets the mixer of the configuration built last.
    // Absent or not an integer = on; a stored number above 0 = on.
    static bool IfSoundEnabled();
    static bool IfMusicEnabled();
    // Stores 1 or 0 and sets the mixer's parameter of the same name to 0 dB or -80 dB.
    static void SetSoundEnabledState(bool value);
    static void SetMusicEnabledState(bool value);

    // The chapter is the Lua variable "Chapter" in lower case. Music: the first entry for it;
    // ambience: the last. None without an entry or candidates.
    TAudio GetMetaMusic() const;
    TAudio GetAmbient() const;
    TAudio GetCoreMusic() const;
    // The first entry whose key is exactly emotionName.
    TAudio GetEmotionSound(const std::string& emotionName) const;
    bool GetEnabledMusicOnStart() const noexcept { return IsEnableMusicOnStart; }
    bool IfManagerAudioEnabled() const noexcept { return isManagerAudioEnabled; }
};

}  // namespace game
