/*
 * Runs the story's audio commands, which forward to the shared audio calls and stop at once
 * without waiting for the sound. The typewriter effect listens to a typewriter while enabled and
 * plays its typing sounds through the same id lookup as the commands.
 */
#include "world/sequencer/SequencerAudioCommands.h"

#include "platform/loop/Time.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// The only calls this file makes to the audio manager, so a new manager is one edit away.
void PlayIfKnown(const std::string& id) {
    TAudio sound = TAudio::None;
    // An id that does not parse, or parses to None, is silently ignored.
    if (TryParseTAudio(id, false, sound) && sound != TAudio::None) SharedAudioCalls::PlayAudioClip(sound);
}
void PlayLocationMusic(float fadeIn) { SharedAudioCalls::PlayMetaMusic(fadeIn, 0.0f); }
void StopAllAudio(float fade) { SharedAudioCalls::StopAudioAll(fade, 0.0f); }

}  // namespace


void SequencerCommandPlaySound::Start() {
    PlayIfKnown(GetParameter(0));
    Stop();
}

void SequencerCommandSetMusic::Start() {
    PlayLocationMusic(0.5f);
    Stop();
}

void SequencerCommandPlayMusic::Start() {
    const std::string id = GetParameter(0, "default");
    const std::string kind = GetParameter(1, "music");
    const float fadeIn = GetParameterAsFloat(2, 0.5f);
    // The match is exact, so "Random" counts as another kind and plays the id. The fade applies to
    // the location music only.
    if (kind == "random")
        PlayLocationMusic(fadeIn);
    else
        PlayIfKnown(id);
    Stop();
}

void SequencerCommandStopMusic::Start() {
    StopAllAudio(GetParameterAsFloat(0, 0.5f));
    Stop();
}

void CustomTypewriterEffect::OnEnable() {
    // Remembers the typewriter actually used, so OnDisable unsubscribes from that one even if the
    // public field has changed since.
    subscribed_ = typewriter ? typewriter : GetComponent<platform::Typewriter>();
    if (subscribed_) subscribed_->characterShown() += platform::Bind(this, &CustomTypewriterEffect::OnCharacterShown);
}

void CustomTypewriterEffect::OnDisable() {
    if (subscribed_) subscribed_->characterShown() -= platform::Bind(this, &CustomTypewriterEffect::OnCharacterShown);
    subscribed_ = {};
}

void CustomTypewriterEffect::OnCharacterShown(int32_t index) {
    (void)index;
    const int32_t frame = platform::Time::frameCount();
    if (frame == lastSoundFrame_) return;
    lastSoundFrame_ = frame;
    // The upper bound is exclusive: the draw gives 1 or 2.
    PlayIfKnown(platform::Format("{0}{1}", TypingSoundPrefix, platform::EngineRandom::Range(1, 3)));
}

}  // namespace game
