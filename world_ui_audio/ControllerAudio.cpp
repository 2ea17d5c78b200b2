/*
 * Turns events of a scene object into calls to the shared audio manager. Start entries play on
 * enable and are stopped on disable, click entries play on a pointer click, and animation entries
 * are found by polling the animators on each fixed step. Everything is played with the smart flag,
 * so the sounds use the manager's pool and not sources on the object. The manager is taken once in
 * Awake, and without it no sound is played.
 */
#include "world_ui_audio/ControllerAudio.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "world_ui_audio/ManagerAudio.h"

namespace game {

using platform::AudioSource;
using platform::Handle;

ControllerAudio::ControllerAudio() = default;
// The designer's list is copied; the remembered state, the sources and the initialised flag start
// afresh.
ControllerAudio::ControllerAudio(const ControllerAudio& o) : Behaviour(o), events(o.events) {}
ControllerAudio::~ControllerAudio() = default;

// A copy listens to its own animators.
void ControllerAudio::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    for (EventsHolder& e : events) remap.Remap(e.animatorValue);
}

void ControllerAudio::Awake() { _managerAudio = ManagerAudio::SharedInstance(); }

void ControllerAudio::Start() {
    if (events.empty()) {
        set_enabled(false);
        return;
    }
    isAnimationEvents = std::any_of(events.begin(), events.end(),
                                    [](const EventsHolder& e) { return e.type == EventTypes::Animation; });
    // An OnEnable that comes before Start returns early because this flag is false, so Start makes
    // the call itself once the flag is set.
    isInitialized = true;
    OnEnable();
}

void ControllerAudio::OnEnable() {
    if (!isInitialized || !_managerAudio) return;
    for (const EventsHolder& e : events) {
        if (e.type != EventTypes::Start) continue;
        Handle<AudioSource> source = _managerAudio->PlayAudioClip(gameObject(), e.tAudio, std::nullopt, 0.0f, true);
        // The pool may give this source to another sound later; the play count tells the two uses
        // apart.
        if (source) _startedSources.push_back({source, source->PlayCount()});
    }
}

void ControllerAudio::OnDisable() {
    if (!isInitialized || !_managerAudio) return;
    // This call reaches sources held on the object itself; the pool ones follow below.
    for (const EventsHolder& e : events)
        if (e.type == EventTypes::Start) _managerAudio->StopAudio(gameObject(), e.tAudio, 0.0f, 0.0f);
    // The Start sounds played on pool sources: stop those still playing for this object.
    for (const StartedSource& started : _startedSources)
        if (started.source && started.source->PlayCount() == started.playCount && started.source->isPlaying())
            _managerAudio->ChangeVolume(started.source, 0.0f, 0.0f, 0.0f);
    _startedSources.clear();
}

void ControllerAudio::OnPointerClick(platform::PointerEventData&) {
    if (!_managerAudio) return;
    for (const EventsHolder& e : events)
        if (e.type == EventTypes::Click) _managerAudio->PlayAudioClip(gameObject(), e.tAudio, std::nullopt, 0.0f, true);
}

void ControllerAudio::FixedUpdate() {
    if (!isAnimationEvents || !_managerAudio) return;
    bool holds = false;
    for (const EventsHolder& e : events) {
        if (e.type != EventTypes::Animation || !e.animatorValue) continue;
        const platform::AnimatorStateInfo state = e.animatorValue->GetCurrentAnimatorStateInfo(e.intValue);
        if (!state.IsName(e.stringValue)) continue;
        // Plays on the change of state, not on each step that the state lasts. Going from idle to
        // walk fades idle's sound out over 0.1 seconds if it loops, then starts walk's.
        if (e.stringValue != prevAnimationName || !hasPrevAnimation) {
            if (hasPrevAnimation) _managerAudio->StopAudioIfLoop(prevAnimationTAudio, gameObject(), 0.1f, 0.0f, true);
            prevAnimationName = e.stringValue;
            prevAnimationTAudio = e.tAudio;
            hasPrevAnimation = true;
            AnimationSoundCall(e.tAudio);
            return;
        }
        holds = true;
    }
    // No listed state holds any more. Forgetting the name lets the same state play its sound again
    // when it is next entered.
    if (!holds && hasPrevAnimation) {
        _managerAudio->StopAudioIfLoop(prevAnimationTAudio, gameObject(), 0.1f, 0.0f, true);
        prevAnimationName.clear();
        hasPrevAnimation = false;
    }
}

void ControllerAudio::AnimationSoundCall(TAudio audio) {
    if (!_managerAudio) return;
    lastAnimationSource = _managerAudio->PlayAudioClip(gameObject(), audio, std::nullopt, 0.0f, true);
}

void ControllerAudio::StopLastAnimationAudio() {
    // Silences the source without stopping it, so it stays taken until its clip ends.
    if (lastAnimationSource) lastAnimationSource->volume = 0.0f;
}

void ControllerAudio::ChangeVolumeByZoom(float cameraOrhographicSize) {
    if (!hashAudioSourceLooked) {
        hashAudioSource = GetComponent<AudioSource>();
        // Set even when nothing was found, so an object without a source is searched once and not
        // at every zoom change.
        hashAudioSourceLooked = true;
    }
    if (!hashAudioSource) return;
    // A size of 7.5 gives (1 - 0.5) * 0.5 + 0.5 = 0.75. A size of 2 would give about 1.14 and is
    // held at 1.
    const float volume = (1.0f - (cameraOrhographicSize - 4.0f) / 7.0f) * 0.5f + 0.5f;
    // A source's volume runs from 0 to 1.
    hashAudioSource->volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace game
