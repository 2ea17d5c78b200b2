/*
 * Forwards sound requests from anywhere in the game to the one live ManagerAudio. The handle is
 * fetched anew on every call and nothing is kept between calls, so a manager that appears or goes
 * away later is noticed at the next call. Names to play are passed on as they are, while a name to
 * stop is first turned into an id here.
 */
#include "world_ui_audio/SharedAudioCalls.h"

#include "world_ui_audio/ManagerAudio.h"

namespace game::SharedAudioCalls {

void PlayAudioClip(TAudio tAudio) {
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) audio->PlayAudioClip(tAudio);
}

void PlayAudioClip(std::string_view soundId) {
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) audio->PlayAudioClip(soundId);
}

void PlayAudioClip(const std::vector<std::string>& soundIds) {
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) audio->PlayAudioClip(soundIds);
}

void StopAudio(TAudio tAudio) {
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) audio->StopAudio(tAudio);
}

void StopAudio(std::string_view soundId) {
    platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance();
    if (!audio) return;
    TAudio id = TAudio::None;
    // The case must match: "click_play" becomes id 2, "Click_Play" stops nothing.
    if (TryParseTAudio(soundId, false, id)) audio->StopAudio(id);
}

void StopAudioAll(float speedInSeconds, float delay) {
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) audio->StopAudioAll(speedInSeconds, delay);
}

void PlayMetaMusic(float fadeIn, float delayExtra) {
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) audio->PlayMetaMusic(fadeIn, delayExtra);
}

}  // namespace game::SharedAudioCalls
