/*
 * Builds the sample audio configuration from a small table of sounds and publishes it on a
 * ManagerAudio template in the content registry. BuildConfig turns each table row into a settings
 * asset, then groups the sound ids by chapter, board and emotion. SampleAudioManagerTemplate
 * registers the template when it is missing and hands back the manager component on it.
 */
#include "content/world/SampleAudio.h"

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "world_ui_audio/SettingsAudioInstance.h"
#include "world_ui_audio/TAudio.h"

namespace game::samples {

namespace {

// One table row. The defaults describe a one-shot sound at full volume with no fade, so short
// effects need only an id and a length.
struct Sound {
    TAudio id;
    float length;
    bool loop = false;
    float volume = 1.0f;
    float fadeIn = 0.0f;
};

platform::Ref<ManagerAudioConfig> BuildConfig() {
    auto config = platform::MakeRef<ManagerAudioConfig>();
    config->audioMixer = platform::MakeRef<platform::AudioMixer>("Master");
    config->audioMixer->Expose(ManagerAudioConfig::SoundVolumeKey, 0.0f);
    config->audioMixer->Expose(ManagerAudioConfig::MusicVolumeKey, 0.0f);
    const platform::Ref<platform::AudioMixerGroup> effects = config->audioMixer->AddGroup("Sounds");
    const platform::Ref<platform::AudioMixerGroup> music = config->audioMixer->AddGroup("Music");
    const Sound sounds[] = {
        {TAudio::click, 0.2f},
        {TAudio::chest_open, 1.5f},
        {TAudio::vexa_happy_1, 0.8f},
        {TAudio::vexa_sad_1, 0.8f},
        {TAudio::music_gameplay_loop_1, 60.0f, true, 0.6f},
        {TAudio::music_castle, 60.0f, true, 0.6f},
        {TAudio::amb_castle, 30.0f, true, 0.4f, 1.0f},
        {TAudio::music_garden, 60.0f, true, 0.6f},
        {TAudio::amb_garden, 30.0f, true, 0.4f, 1.0f},
    };
    for (const Sound& sound : sounds) {
        auto asset = platform::MakeRef<SettingsAudioInstance>();
        asset->name = TAudioName(sound.id);
        asset->audioClip = platform::AudioClip::Make(asset->name, sound.length);
        // The loop flag also chooses the mixer group: "amb_castle" loops and joins "Music" with
        // the music tracks, while "click" joins "Sounds".
        asset->audioMixer = sound.loop ? music : effects;
        asset->volume = sound.volume;
        asset->loop = sound.loop;
        asset->fadeIn = sound.fadeIn;
        config->soundsAssets.push_back(asset);
    }
    // The lists below refer to sounds by id alone, so an id used here needs its own row in the
    // table above.
    config->metaMusic = {{"ch0", {TAudio::music_castle}}, {"ch1", {TAudio::music_garden}}};
    config->ambientSounds = {{"ch0", {TAudio::amb_castle}}, {"ch1", {TAudio::amb_garden}}};
    config->coreMusic = {TAudio::music_gameplay_loop_1};
    config->emotionsSounds = {{"Happy", {TAudio::vexa_happy_1}}, {"Sad", {TAudio::vexa_sad_1}}};
    return config;
}

}  // namespace

platform::Handle<ManagerAudio> SampleAudioManagerTemplate() {
    // The check makes repeated calls reuse the registered template; once the registry has lost it,
    // the next call registers it again.
    if (!platform::Content::Contains(SampleAudioManagerName))
        platform::Content::RegisterTemplate(SampleAudioManagerName, [] {
            platform::Handle<platform::GameObject> root = platform::GameObject::Create(SampleAudioManagerName);
            root->AddComponent<ManagerAudio>()->managerAudioConfig = BuildConfig();
            return root;
        });
    const platform::Handle<platform::GameObject> root = platform::Content::GetTemplate(SampleAudioManagerName);
    // If no template comes back, the caller receives an empty handle and should test it before
    // use.
    return root ? root->GetComponent<ManagerAudio>() : platform::Handle<ManagerAudio>();
}

}  // namespace game::samples
