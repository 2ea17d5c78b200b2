/*
 * Plays sounds from two sets of sources: a pool on the manager's own object, and records of
 * positional sources added to other objects. A play call checks the master switch, reports through
 * OnCall, looks the sound up in the config, picks a source, sets its clip and applies the
 * settings. Fades and delayed stops are queued as volume changes, which Update works through each
 * frame, and a source that reaches silence this way is stopped. Awake must run before the shared
 * reference gives this manager out.
 */
#include "world_ui_audio/ManagerAudio.h"

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"
#include "platform/audio/Audio.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Time.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Number.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "world_ui_audio/SettingsAudioInstance.h"

namespace game {

using platform::AudioSource;
using platform::GameObject;
using platform::Handle;

namespace {

struct SharedState {
    Handle<ManagerAudio> instance;
};

SharedState& Shared() { return platform::StaticState<SharedState>::Get(); }

// Free again once neither playing nor paused part-way. A source still waiting for its delay is
// busy too: taking it would drop the sound it waits to play.
bool IsFree(const AudioSource& source) {
    if (source.isPlaying() || source.isScheduled()) return false;
    const float time = source.time();
    // Not playing at time 0 means stopped or never started, and at the clip's length means played
    // out. A 3 second clip standing at 1.2 is paused and stays taken.
    return time == 0.0f || (source.clip && time >= source.clip->length);
}

}  // namespace

Handle<ManagerAudio> ManagerAudio::SharedInstance() { return Shared().instance; }

ManagerAudio::ManagerAudio() = default;
// Sources and pending fades stay with the original; a copy builds its own.
ManagerAudio::ManagerAudio(const ManagerAudio& o) : Behaviour(o), managerAudioConfig(o.managerAudioConfig) {}
ManagerAudio::~ManagerAudio() = default;

void ManagerAudio::Awake() {
    Log::Init();
    // A later manager takes the shared reference over; the earlier one stays where it is.
    Shared().instance = Handle<ManagerAudio>(this);
    // Keeps the manager and its pool alive across scene loads, so music can run on.
    platform::Object::DontDestroyOnLoad(Handle<platform::Object>(gameObject()));
    audioSources.clear();
    objectAudioSources.clear();
    audioSourcesVolumeChangeList.clear();
    audioSourcesVolumeChangeList.reserve(32);
    _processed.reserve(32);
    _home = gameObject();
    if (managerAudioConfig) managerAudioConfig->InitializeInherit();
    isDestroyed = false;
}

void ManagerAudio::Start() {
    // Rewrites the stored switches as 0 or 1 and applies them to the mixer.
    ManagerAudioConfig::SetSoundEnabledState(ManagerAudioConfig::IfSoundEnabled());
    ManagerAudioConfig::SetMusicEnabledState(ManagerAudioConfig::IfMusicEnabled());
}

void ManagerAudio::OnDestroy() {
    auto clear = [](const Handle<AudioSource>& source) {
        if (!source) return;
        source->Stop();
        source->clip = nullptr;
        platform::Object::Destroy(Handle<platform::Object>(source));
    };
    // Positional sources sit on other objects and would outlive the manager, so they are destroyed
    // along with the pool.
    for (const auto& source : audioSources) clear(source);
    for (const auto& record : objectAudioSources)
        for (const auto& source : record.audioSources) clear(source);
    audioSources.clear();
    objectAudioSources.clear();
    audioSourcesVolumeChangeList.clear();
    isDestroyed = true;
    // A later manager may have taken the reference over; then it must stay.
    if (Shared().instance.Get() == this) Shared().instance = {};
}

// True implies that a config is set, so the play methods use managerAudioConfig after this check
// without testing it again.
bool ManagerAudio::Enabled() const { return managerAudioConfig && managerAudioConfig->IfManagerAudioEnabled(); }

// The pointer is borrowed and meant for use within the calling method. It is null without a config
// or an entry.
SettingsAudioInstance* ManagerAudio::Lookup(TAudio tAudio) const {
    if (!managerAudioConfig) return nullptr;
    return managerAudioConfig->GetAudioClip(tAudio).get();
}

// ---- sources ----

Handle<AudioSource> ManagerAudio::CreateAudioSource() {
    // Before Awake has set _home, the manager's own object serves.
    GameObject* home = _home ? _home : gameObject();
    Handle<AudioSource> source = home->AddComponent<AudioSource>();
    source->volume = 1.0f;
    source->playOnAwake = false;
    source->maxDistance = 1.0f;
    audioSources.push_back(source);
    return source;
}

// Takes the first free source and adds one when all are busy, so the pool grows to the largest
// number of sounds that overlapped.
Handle<AudioSource> ManagerAudio::GetAudioSource() {
    for (const auto& source : audioSources)
        if (source && IsFree(*source)) return source;
    return CreateAudioSource();
}

// The pointer goes into the vector, so adding or erasing a record makes it invalid.
ManagerAudio::ObjectAudioSources* ManagerAudio::FindObject(GameObject* target) {
    for (auto& record : objectAudioSources)
        if (record.gameObject.Get() == target) return &record;
    return nullptr;
}

const ManagerAudio::ObjectAudioSources* ManagerAudio::FindObject(GameObject* target) const {
    for (const auto& record : objectAudioSources)
        if (record.gameObject.Get() == target) return &record;
    return nullptr;
}

Handle<AudioSource> ManagerAudio::GetAudioSource(GameObject* target) {
    if (!target) return {};
    ObjectAudioSources* record = FindObject(target);
    if (!record) {
        objectAudioSources.push_back({Handle<GameObject>(target), {}});
        // Taken after the push, which may have moved the records.
        record = &objectAudioSources.back();
    }
    for (const auto& source : record->audioSources)
        if (source && !source->isPlaying()) return source;
    Handle<AudioSource> source = target->AddComponent<AudioSource>();
    source->volume = 1.0f;
    source->playOnAwake = false;
    // Positional sources fall off linearly up to 40 units and are partly blended into space,
    // unlike the pool's.
    source->maxDistance = 40.0f;
    source->rolloffMode = platform::AudioRolloffMode::Linear;
    source->spatialBlend = 0.4f;
    record->audioSources.push_back(source);
    return source;
}

// Changes are appended, so the search from the back meets the newest first.
const ManagerAudio::VolumeChange* ManagerAudio::NewestChange(const AudioSource* source) const {
    for (auto it = audioSourcesVolumeChangeList.rbegin(); it != audioSourcesVolumeChangeList.rend(); ++it)
        if (it->audioSource.Get() == source) return &*it;
    return nullptr;
}

// Picks the pool source that a new fade should act on. A playing source with no pending change is
// best, then the first whose newest change leads above 0. With one copy fading out and one fading
// in, the second is returned; with just the one fading out, the result is empty.
Handle<AudioSource> ManagerAudio::FindAudioSources(TAudio tAudio) const {
    SettingsAudioInstance* settings = Lookup(tAudio);
    if (!settings || !settings->audioClip) return {};
    Handle<AudioSource> rising;
    for (const auto& source : audioSources) {
        if (!source || !source->isPlaying() || source->clip != settings->audioClip) continue;
        const VolumeChange* change = NewestChange(source.Get());
        if (!change) return source;
        if (!rising && change->targetValue > 0.0f) rising = source;
    }
    return rising;
}

// Playing is not required here, so a paused source is found too.
Handle<AudioSource> ManagerAudio::FindAudioSources(GameObject* target, TAudio tAudio) const {
    SettingsAudioInstance* settings = Lookup(tAudio);
    const ObjectAudioSources* record = FindObject(target);
    if (!settings || !record) return {};
    for (const auto& source : record->audioSources)
        if (source && source->clip == settings->audioClip) return source;
    return {};
}

// ---- playing ----

void ManagerAudio::PlayAudioClipProcess(AudioSource& source, const SettingsAudioInstance& s,
                                        const OptionalSettings& o, float delayExtra) {
    // A negative override volume means "use the table's". An override of 0 counts and plays
    // silently, while -1 with a table volume of 0.8 gives 0.8. The caller must have set the clip
    // already, because a fade-in remembers it.
    const float volume = (o && o->volume >= 0.0f) ? o->volume : s.volume;
    const float delay = s.delayTime + delayExtra;
    // A bool has no unset value, so when overrides are given their loop flag replaces the table's.
    source.loop = o ? o->loop : s.loop;
    source.pitch = platform::EngineRandom::Range(s.pitchMin, s.pitchMax);
    source.outputAudioMixerGroup = s.audioMixer;

    // Here 0 means unset: an override can change the length of the table's fade-in but not switch
    // it off.
    const float fadeIn = (o && o->fadeIn > 0.0f) ? o->fadeIn : s.fadeIn;
    if (fadeIn > 0.0f) {
        // The fade rises from the current volume, so that has to be 0 first. The delay is passed
        // on as well, so the rise waits together with the sound. A volume of 0.8 with a fade of 2
        // seconds rises by 0.4 a second.
        source.volume = 0.0f;
        ChangeVolume(Handle<AudioSource>(&source), volume, fadeIn, delay);
    } else {
        source.volume = volume;
    }

    // An override of 0 or more wins, and 0 forces the beginning. Otherwise a random position is
    // drawn when the table gives a maximum above 0.
    float startTime = 0.0f;
    if (o && o->startTime >= 0.0f)
        startTime = o->startTime;
    else if (s.startTimeMax > 0.0f)
        startTime = platform::EngineRandom::Range(s.startTimeMin, s.startTimeMax);

    if (delay > 0.0f)
        source.PlayDelayed(delay);
    else
        source.Play();
    // Play rewinds, so the start position goes in afterwards.
    if (startTime > 0.0f) source.set_time(startTime);
}

void ManagerAudio::PlayAudioClip(TAudio tAudio, const OptionalSettings& settings, float delayExtra) {
    if (!Enabled()) return;
    // Reported before the lookup, so listeners also hear of ids that have no entry.
    if (tAudio != TAudio::None) OnCall.Invoke(Call::Play, tAudio);
    SettingsAudioInstance* s = Lookup(tAudio);
    if (!s) return;
    Handle<AudioSource> source = GetAudioSource();
    source->clip = s->audioClip;
    PlayAudioClipProcess(*source, *s, settings, delayExtra);
}

void ManagerAudio::PlayAudioClip(std::string_view soundId, const OptionalSettings& settings, float delayExtra) {
    if (!Enabled()) return;
    // The table holds entries under the ids' own names only: other names play nothing.
    if (TAudio id = TAudio::None; TryParseTAudio(soundId, false, id) && id != TAudio::None)
        OnCall.Invoke(Call::Play, id);
    // Held as a reference through the call, unlike the plain pointer that Lookup gives.
    const platform::Ref<SettingsAudioInstance> s = managerAudioConfig->GetAudioClip(std::string(soundId));
    if (!s) return;
    Handle<AudioSource> source = GetAudioSource();
    source->clip = s->audioClip;
    PlayAudioClipProcess(*source, *s, settings, delayExtra);
}

void ManagerAudio::PlayAudioClip(const std::vector<TAudio>& audios, const OptionalSettings& settings,
                                 float delayExtra) {
    if (audios.empty()) return;
    // The upper bound is excluded: three sounds give an index of 0, 1 or 2.
    const int32_t index = platform::EngineRandom::Range(0, static_cast<int32_t>(audios.size()));
    PlayAudioClip(audios[static_cast<size_t>(index)], settings, delayExtra);
}

void ManagerAudio::PlayAudioClip(const std::vector<std::string>& audios, const OptionalSettings& settings,
                                 float delayExtra) {
    if (audios.empty()) return;
    const int32_t index = platform::EngineRandom::Range(0, static_cast<int32_t>(audios.size()));
    PlayAudioClip(std::string_view(audios[static_cast<size_t>(index)]), settings, delayExtra);
}

Handle<AudioSource> ManagerAudio::PlayAudioClip(GameObject* target, TAudio tAudio, const OptionalSettings& settings,
                                                float delayExtra, bool isSmart) {
    if (!Enabled()) return {};
    if (tAudio != TAudio::None) OnCall.Invoke(Call::Play, tAudio);
    SettingsAudioInstance* s = Lookup(tAudio);
    if (!s) return {};
    // With isSmart the sound takes a pool source and the target is not used. Otherwise it takes a
    // source on the target, and a null target plays nothing.
    Handle<AudioSource> source = isSmart ? GetAudioSource() : GetAudioSource(target);
    if (!source) return {};
    source->clip = s->audioClip;
    // Pool sources are created without a rolloff mode, so it is set here for either kind.
    source->rolloffMode = platform::AudioRolloffMode::Linear;
    PlayAudioClipProcess(*source, *s, settings, delayExtra);
    return source;
}

// ---- music ----

void ManagerAudio::PlayMetaMusic(float fadeIn, float delayExtra) {
    if (!Enabled()) return;
    OnCall.Invoke(Call::MetaMusic, TAudio::None);
    // StopEverySource and not StopAudioAll, so listeners get the music call without a stop-all
    // call as well. fadeIn is the time the old sounds take to fade out; the new music rises by its
    // own table settings.
    StopEverySource(fadeIn, 0.0f);
    PlayAudioClip(managerAudioConfig->GetMetaMusic(), std::nullopt, delayExtra);
    PlayAudioClip(managerAudioConfig->GetAmbient(), std::nullopt, delayExtra);
}

void ManagerAudio::PlayCoreMusic(float fadeIn, float delayExtra) {
    if (!Enabled()) return;
    OnCall.Invoke(Call::CoreMusic, TAudio::None);
    // With a fade the old sources are still playing, so the new music takes other ones and the two
    // overlap for that time.
    StopEverySource(fadeIn, 0.0f);
    PlayAudioClip(managerAudioConfig->GetCoreMusic(), std::nullopt, delayExtra);
}

void ManagerAudio::SwitchAudioClip(TAudio currentClip, TAudio newClip, bool fade, float speed, float delay) {
    // Asks the config's music-on-start setting instead of Enabled, which is checked when the clip
    // has to be played afresh.
    if (!managerAudioConfig || !managerAudioConfig->GetEnabledMusicOnStart()) return;
    Handle<AudioSource> source;
    if (SettingsAudioInstance* current = Lookup(currentClip); current && current->audioClip) {
        for (const auto& candidate : audioSources)
            if (candidate && candidate->isPlaying() && candidate->clip == current->audioClip) {
                source = candidate;
                break;
            }
    }
    // The current clip is not playing, so the new one is started in the usual way and its source
    // looked up for the rise below.
    if (!source) {
        PlayAudioClip(newClip);
        source = FindAudioSources(newClip);
    }
    if (!source) return;
    if (fade) ChangeVolume(source, 0.0f, speed, delay);
    SettingsAudioInstance* next = Lookup(newClip);
    // The clip is replaced before the last ChangeVolume, which records the clip it belongs to; a
    // change queued earlier would be dropped.
    source->clip = next ? next->audioClip : nullptr;
    source->Play();
    // The clip changed, so the fade to 0 above is dropped on its next step; only the rise remains.
    ChangeVolume(source, 1.0f, speed, delay * 2.0f);
}

// ---- stopping and fades ----

void ManagerAudio::ChangeVolume(const Handle<AudioSource>& audioSource, float volume, float speedInSeconds,
                                float delay) {
    if (!audioSource) return;
    VolumeChange change;
    change.audioSource = audioSource;
    // Remembered so that Update can tell when the source has gone over to another sound, which
    // this change must not touch.
    change.audioClip = audioSource->clip;
    change.targetValue = volume;
    change.changeSpeedInSeconds = speedInSeconds;
    change.delayTimer = delay;
    // Even without a delay the first frame only runs the delay out; the volume steps from the
    // frame after.
    change.isCompleteTimer = false;
    // Volume units a second: from 1 to 0.25 over 0.5 seconds is 1.5. A time of 0 gives speed 0,
    // which Update reads as a jump to the target. The value is worked out again when the delay
    // ends.
    change.changeSpeed = speedInSeconds != 0.0f ? std::fabs(volume - audioSource->volume) / speedInSeconds : 0.0f;
    audioSourcesVolumeChangeList.push_back(std::move(change));
}

void ManagerAudio::ChangeVolume(TAudio tAudio, float volume, float speedInSeconds, float delay) {
    // When no source is found the handle is empty and the call does nothing.
    ChangeVolume(FindAudioSources(tAudio), volume, speedInSeconds, delay);
}

void ManagerAudio::ChangeVolume(GameObject* target, TAudio tAudio, float volume, float speedInSeconds, float delay) {
    Handle<AudioSource> source = FindAudioSources(target, tAudio);
    if (!source) {
        Log::MessageWarning("AudioSource Not Found, " + TAudioName(tAudio) + ", volme to:" +
                            platform::ToString(volume));
        return;
    }
    ChangeVolume(source, volume, speedInSeconds, delay);
}

void ManagerAudio::StopAudio(TAudio tAudio, float speedInSeconds, float delay) {
    OnCall.Invoke(Call::Stop, tAudio);
    // Acts on one pool source per call. If two copies play, the first call fades one; a second
    // call passes over it, as it is already going to 0, and takes the other.
    ChangeVolume(tAudio, 0.0f, speedInSeconds, delay);
}

void ManagerAudio::StopAudio(GameObject* target, TAudio tAudio, float speedInSeconds, float delay) {
    OnCall.Invoke(Call::Stop, tAudio);
    ObjectAudioSources* record = FindObject(target);
    if (!record) return;
    SettingsAudioInstance* s = Lookup(tAudio);
    if (s) {
        // The queued changes hold their own source handles, so the fades run on after the record
        // is erased.
        for (const auto& source : record->audioSources)
            if (source && source->clip == s->audioClip) ChangeVolume(source, 0.0f, speedInSeconds, delay);
    }
    // The object's next positional sound starts a new record with new sources.
    objectAudioSources.erase(objectAudioSources.begin() + (record - objectAudioSources.data()));
}

void ManagerAudio::StopAudio(const std::vector<TAudio>& tAudios, GameObject* target, float speedInSeconds,
                             float delay) {
    for (TAudio tAudio : tAudios) StopAudio(target, tAudio, speedInSeconds, delay);
}

void ManagerAudio::StopAudioIfLoop(TAudio tAudio, GameObject* target, float speedInSeconds, float delay,
                                   bool isSmart) {
    SettingsAudioInstance* s = Lookup(tAudio);
    // One-shot sounds are left to play out; just loops need stopping.
    if (!s || !s->loop) return;
    // The pool path queues the fade without reporting a stop, while the other path reports it
    // through StopAudio.
    if (isSmart)
        ChangeVolume(tAudio, 0.0f, speedInSeconds, delay);
    else
        StopAudio(target, tAudio, speedInSeconds, delay);
}

void ManagerAudio::StopAudioAll(float speedInSeconds, float delay) {
    OnCall.Invoke(Call::StopAll, TAudio::None);
    StopEverySource(speedInSeconds, delay);
}

void ManagerAudio::StopEverySource(float speedInSeconds, float delay) {
    auto stop = [&](const Handle<AudioSource>& source) {
        if (!source || !source->isPlaying()) return;
        // Any time or delay goes through the queue. A speed of 0 with a delay of 2 keeps the sound
        // for about 2 seconds, then silences and stops it.
        if (speedInSeconds != 0.0f || delay != 0.0f)
            ChangeVolume(source, 0.0f, speedInSeconds, delay);
        else
            source->Stop();
    };
    for (const auto& source : audioSources) stop(source);
    for (const auto& record : objectAudioSources)
        for (const auto& source : record.audioSources) stop(source);
}

void ManagerAudio::PauseAudioAll() {
    auto pause = [](const Handle<AudioSource>& source) {
        if (source && source->isPlaying()) source->Pause();
    };
    for (const auto& source : audioSources) pause(source);
    for (const auto& record : objectAudioSources)
        for (const auto& source : record.audioSources) pause(source);
}

void ManagerAudio::ResumeAudioAll() {
    auto resume = [](const Handle<AudioSource>& source) {
        // A position other than 0 marks a source that was paused part-way; stopped ones stand at 0
        // and are left alone.
        if (source && !source->isPlaying() && source->time() != 0.0f) source->UnPause();
    };
    for (const auto& source : audioSources) resume(source);
    for (const auto& record : objectAudioSources)
        for (const auto& source : record.audioSources) resume(source);
}

void ManagerAudio::Update() {
    const float dt = platform::Time::deltaTime();
    // Holds the sources already handled in this frame, so that older changes for them can be
    // recognised.
    _processed.clear();
    // Newest first: a source's newest change wins and its older ones are dropped.
    for (size_t i = audioSourcesVolumeChangeList.size(); i-- > 0;) {
        VolumeChange& change = audioSourcesVolumeChangeList[i];
        // A waiting change is skipped before the checks below, so it does not displace an older
        // one. A fade-out queued with a delay of 2 seconds lets a running fade-in go on until
        // those are over.
        if (!change.isCompleteTimer) {
            change.delayTimer -= dt;
            if (change.delayTimer <= 0.0f) change.isCompleteTimer = true;
            continue;
        }
        AudioSource* source = change.audioSource.Get();
        // The volume may have moved during the delay, so the speed is taken from where it is now.
        // A fade to 0 over 2 seconds queued at volume 1 starts as 0.5 a second; if the source has
        // come down to 0.4 it becomes 0.2, and still takes 2 seconds.
        if (!change.isTimerOverProcessed) {
            change.isTimerOverProcessed = true;
            if (source)
                change.changeSpeed = change.changeSpeedInSeconds != 0.0f
                                         ? std::fabs(change.targetValue - source->volume) / change.changeSpeedInSeconds
                                         : 0.0f;
        }
        if (std::find(_processed.begin(), _processed.end(), source) != _processed.end()) {
            // Erasing shifts just the later entries, which the downward walk has already visited,
            // so the index stays right.
            audioSourcesVolumeChangeList.erase(audioSourcesVolumeChangeList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The source is gone or plays another clip. The change is dropped before the source is
        // marked as handled, so an older change can still apply to it.
        if (!source || source->clip != change.audioClip) {
            audioSourcesVolumeChangeList.erase(audioSourcesVolumeChangeList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        _processed.push_back(source);
        if (change.changeSpeed == 0.0f) {
            source->volume = change.targetValue;
        } else {
            // The step is cut off at the target, which makes the exact comparison below work. From
            // 0.95 towards 1 at 2 a second, a frame of 0.05 seconds would reach 1.05 and is held
            // at 1.
            const float step = change.changeSpeed * dt;
            if (source->volume < change.targetValue)
                source->volume = std::min(change.targetValue, source->volume + step);
            else
                source->volume = std::max(change.targetValue, source->volume - step);
        }
        if (source->volume == change.targetValue) {
            // change refers into the vector and is invalid after the erase; from here on just the
            // local values are used.
            const bool silent = source->volume <= 0.0f;
            audioSourcesVolumeChangeList.erase(audioSourcesVolumeChangeList.begin() + static_cast<std::ptrdiff_t>(i));
            // Stopping a silent source makes it free for the pool again.
            if (silent) source->Stop();
        }
    }
}

// ---- queries ----

void ManagerAudio::PreLoadAudio(const std::vector<TAudio>& audios) {
    // The lookup is made for its effect in the config, so the result is discarded. Nothing is
    // played or reported.
    for (TAudio tAudio : audios) (void)Lookup(tAudio);
}

void ManagerAudio::UnLoadAudio(const std::vector<TAudio>& audios) {
    if (!managerAudioConfig) return;
    for (TAudio tAudio : audios) managerAudioConfig->UnLoadAudio(tAudio);
}

// Asks the pool alone; sounds on objects need the overload with a target.
bool ManagerAudio::IfPlaying(TAudio tAudio) const {
    SettingsAudioInstance* s = Lookup(tAudio);
    // Without this check an entry with no clip would match a playing source that has none.
    if (!s || !s->audioClip) return false;
    for (const auto& source : audioSources)
        if (source && source->isPlaying() && source->clip == s->audioClip) return true;
    return false;
}

bool ManagerAudio::IfPlaying(TAudio tAudio, GameObject* target) const {
    SettingsAudioInstance* s = Lookup(tAudio);
    const ObjectAudioSources* record = FindObject(target);
    if (!s || !s->audioClip || !record) return false;
    for (const auto& source : record->audioSources)
        if (source && source->isPlaying() && source->clip == s->audioClip) return true;
    return false;
}

// Also gives the position of a paused sound. A result of 0 can mean the start as well as no source
// found.
float ManagerAudio::GetCurrentTime(GameObject* target, TAudio tAudio) const {
    Handle<AudioSource> source = FindAudioSources(target, tAudio);
    return source ? source->time() : 0.0f;
}

float ManagerAudio::GetCurrentTime(TAudio tAudio, bool isSearchInObjects) const {
    SettingsAudioInstance* s = Lookup(tAudio);
    if (!s || !s->audioClip) return 0.0f;
    // The pool comes first and must be playing, since a freed source keeps its last clip. The
    // search through the objects also accepts sources that are not playing.
    for (const auto& source : audioSources)
        if (source && source->clip == s->audioClip && source->isPlaying()) return source->time();
    if (isSearchInObjects)
        for (const auto& record : objectAudioSources)
            for (const auto& source : record.audioSources)
                if (source && source->clip == s->audioClip) return source->time();
    return 0.0f;
}

}  // namespace game
