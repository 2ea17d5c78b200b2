/*
 * Turns the designer's asset list into a sound table and answers lookups by id, name, chapter or
 * emotion. InitializeInherit must run before lookups can return settings; it fills a list and a
 * map that share the same holders, and later lookups and unloads change both together. The two
 * player switches bypass the table: they go through stored preferences to a mixer held in static
 * state, which each build replaces. Music and ambience choices read the current chapter from the
 * dialogue Lua state at call time, so nothing has to be refreshed when the story advances.
 */
#include "world_ui_audio/ManagerAudioConfig.h"

#include "core/extensions/ICollectionExtensions.h"
#include "platform/audio/Audio.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "world_ui_audio/SettingsAudioInstance.h"

namespace game {

namespace {

// Decibels, not linear volume: 0 leaves the level unchanged, while -80 scales amplitude by
// 10^(-80/20) = 0.0001, practically silent.
constexpr float MixerOn = 0.0f;
constexpr float MixerOff = -80.0f;

// The mixer the switches go to: the one of the configuration built last.
struct SwitchMixer {
    platform::Ref<platform::AudioMixer> mixer;
};

// Without a mixer this does nothing, so a switch can be written before any configuration is built;
// the preference is kept regardless.
void ApplyToMixer(const char* parameter, bool on) {
    if (const platform::Ref<platform::AudioMixer>& mixer = platform::StaticState<SwitchMixer>::Get().mixer)
        mixer->SetFloat(parameter, on ? MixerOn : MixerOff);
}

// Another kind of stored value reads as the default, so a switch that is not an integer is on.
bool ReadSwitch(const char* key) { return platform::PlayerPrefs::GetInt(key, 1) > 0; }

// The key serves both as preference name and mixer parameter name, so renaming one without the
// other breaks the switch.
void WriteSwitch(const char* key, bool value) {
    platform::PlayerPrefs::SetInt(key, value ? 1 : 0);
    platform::PlayerPrefs::Save();
    ApplyToMixer(key, value);
}

// Only the Lua value is lowered here, so an entry keyed "Forest" never matches the chapter
// "Forest", while "forest" does.
std::string CurrentChapter() {
    if (!platform::dialogue::DialogueManager::HasInstance()) return {};
    return platform::Strings::ToLowerInvariant(
        platform::dialogue::DialogueManager::Instance().lua().GetVariable("Chapter").asString());
}

TAudio PickFrom(const ManagerAudioConfig::KeyValueMusicWrapper* entry) {
    return entry ? ICollectionExtensions::GetRandom(entry->tAudio) : TAudio::None;
}

}  // namespace

void ManagerAudioConfig::InitializeInherit() {
    isManagerAudioEnabled = true;
    // Must precede the ApplyToMixer calls below, which read the mixer from this static state.
    platform::StaticState<SwitchMixer>::Get().mixer = audioMixer;
    // Only the presence of the list matters; without it the mixer keeps its current levels until a
    // switch is written.
    if (audioFilesJson) {
        ApplyToMixer(SoundVolumeKey, IfSoundEnabled());
        ApplyToMixer(MusicVolumeKey, IfMusicEnabled());
    }

    sounds.clear();
    soundsMap.Clear();
    for (size_t i = 0; i < soundsAssets.size(); ++i) {
        const platform::Ref<SettingsAudioInstance>& asset = soundsAssets[i];
        if (!asset) {
            platform::Debug::LogError(
                platform::Format("RepositoryManagerAudio. There is an empty element in array. Remove it, index: {0}.",
                                 static_cast<int32_t>(i)) +
                "\r\n\r\n");
            continue;
        }
        TAudio id = TAudio::None;
        // Case is ignored here, but the map key is the id's own name, so an asset's odd casing
        // does not affect later exact-case lookups.
        TryParseTAudio(asset->name, true, id);
        if (id == TAudio::None) continue;
        const std::string idName = TAudioName(id);
        if (const platform::Ref<SoundHolder>* first = soundsMap.Find(idName)) {
            // One entry per id: a later asset would silently replace the sound the designer saw first.
            platform::Debug::LogWarning(platform::Format(
                "RepositoryManagerAudio. Two sound assets for {0}: keeping \"{1}\", skipping \"{2}\" at index {3}.",
                idName, (*first)->audio ? (*first)->audio->name : std::string(), asset->name,
                static_cast<int32_t>(i)));
            continue;
        }
        auto holder = platform::MakeRef<SoundHolder>(id, asset);
        sounds.push_back(holder);
        soundsMap[idName] = holder;
    }
}

platform::Ref<SettingsAudioInstance> ManagerAudioConfig::GetAudioClip(TAudio tAudio) {
    // Returning early keeps None from gaining a placeholder entry.
    if (tAudio == TAudio::None) return nullptr;
    return GetAudioClip(TAudioName(tAudio));
}

platform::Ref<SettingsAudioInstance> ManagerAudioConfig::GetAudioClip(const std::string& soundId) {
    if (const platform::Ref<SoundHolder>* holder = soundsMap.Find(soundId)) return (*holder)->GetAudio();
    TAudio id = TAudio::None;
    // This lookup can grow the sounds list, so don't call it while iterating over that list.
    if (TryParseTAudio(soundId, false, id)) {
        auto placeholder = platform::MakeRef<SoundHolder>(id, nullptr);
        sounds.push_back(placeholder);
        soundsMap[soundId] = placeholder;
    }
    return nullptr;
}

void ManagerAudioConfig::UnLoadAudio(TAudio tAudio) {
    // Walking backwards keeps erasing safe for the index: removing element 1 of 3 moves element 2
    // into its place, already visited, and the loop goes on to 0.
    for (size_t i = sounds.size(); i-- > 0;) {
        if (sounds[i]->tAudio != tAudio) continue;
        sounds.erase(sounds.begin() + static_cast<std::ptrdiff_t>(i));
        soundsMap.Remove(TAudioName(tAudio));
    }
}

bool ManagerAudioConfig::IfSoundEnabled() { return ReadSwitch(SoundVolumeKey); }
bool ManagerAudioConfig::IfMusicEnabled() { return ReadSwitch(MusicVolumeKey); }
void ManagerAudioConfig::SetSoundEnabledState(bool value) { WriteSwitch(SoundVolumeKey, value); }
void ManagerAudioConfig::SetMusicEnabledState(bool value) { WriteSwitch(MusicVolumeKey, value); }

TAudio ManagerAudioConfig::GetMetaMusic() const {
    const std::string chapter = CurrentChapter();
    // The first match decides even when its candidate list is empty; later entries for the chapter
    // are not tried.
    for (const KeyValueMusicWrapper& entry : metaMusic)
        if (entry.key == chapter) return PickFrom(&entry);
    return TAudio::None;
}

TAudio ManagerAudioConfig::GetAmbient() const {
    const std::string chapter = CurrentChapter();
    // Overwritten on every match, so with entries for one chapter at 0 and 2, the candidates come
    // from 2 alone.
    const KeyValueMusicWrapper* last = nullptr;
    for (const KeyValueMusicWrapper& entry : ambientSounds)
        if (entry.key == chapter) last = &entry;
    return PickFrom(last);
}

TAudio ManagerAudioConfig::GetCoreMusic() const { return ICollectionExtensions::GetRandom(coreMusic); }

TAudio ManagerAudioConfig::GetEmotionSound(const std::string& emotionName) const {
    for (const KeyValueMusicWrapper& entry : emotionsSounds)
        if (entry.key == emotionName) return PickFrom(&entry);
    return TAudio::None;
}

}  // namespace game
