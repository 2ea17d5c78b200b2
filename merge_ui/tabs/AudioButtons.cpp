/*
 * Brings the two toggles in line with the stored audio settings on waking, then writes each change
 * back and swaps the matching picture. Music and sound follow the same path but share no state,
 * and either toggle or picture may be absent.
 */
#include "merge_ui/tabs/AudioButtons.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"

namespace game {

void AudioButtons::Awake() {
    const bool music = ManagerAudioConfig::IfMusicEnabled();
    if (Music) {
        // The state is set silently and before the listener is added, so opening the screen plays
        // no click and stores nothing.
        Music->SetIsOnWithoutNotify(music);
        Music->onValueChanged.AddListener(platform::Bind(this, &AudioButtons::OnMusicClick));
    }
    // The picture is set even when there is no toggle.
    ShowMusic(music);
    const bool sound = ManagerAudioConfig::IfSoundEnabled();
    if (Sound) {
        Sound->SetIsOnWithoutNotify(sound);
        Sound->onValueChanged.AddListener(platform::Bind(this, &AudioButtons::OnSoundClick));
    }
    ShowSound(sound);
}

void AudioButtons::OnDestroy() {
    // The toggles may outlive this component.
    if (Music) Music->onValueChanged.RemoveListener(platform::Bind(this, &AudioButtons::OnMusicClick));
    if (Sound) Sound->onValueChanged.RemoveListener(platform::Bind(this, &AudioButtons::OnSoundClick));
}

void AudioButtons::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(Music);
    remap.Remap(Sound);
    remap.Remap(targetMusic);
    remap.Remap(targetSound);
}

void AudioButtons::OnMusicClick(bool isOn) {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    ManagerAudioConfig::SetMusicEnabledState(isOn);
    ShowMusic(isOn);
}

void AudioButtons::OnSoundClick(bool isOn) {
    // The click is requested before the new state is stored, so it is governed by the old setting:
    // switching sound off asks for the click while sound is still on.
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    ManagerAudioConfig::SetSoundEnabledState(isOn);
    ShowSound(isOn);
}

void AudioButtons::ShowMusic(bool isOn) {
    if (targetMusic) targetMusic->sprite = isOn ? targetMusicSpriteEnabled : targetMusicSpriteDisabled;
}

void AudioButtons::ShowSound(bool isOn) {
    if (targetSound) targetSound->sprite = isOn ? targetSoundSpriteEnabled : targetSoundSpriteDisabled;
}

}  // namespace game
