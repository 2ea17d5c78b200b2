/*
 * Moves playing sources through their clips on frame time instead of producing sound. Play enters
 * a source in the shared AudioService, which in the update phase calls Advance on its entries;
 * Advance uses up the delay, moves the position, then loops or stops. A stopped or finished source
 * stays listed and is passed over by Advance until it is disabled or destroyed. The listener
 * functions read and write the volume and pause flag of that same service, while mixers stand
 * apart as tables of named floats.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Advances the playing sources in the update phase, after the other stand-ins.
class AudioService final : public IFrameService {
public:
    AudioService() : runtime_(&Runtime::Current()) {
        sources_.reserve(32);
        runtime_->AddFrameService(FramePhase::Update, this, FrameOrder::StandIns + 10);
    }
    // The stored pointer is followed only if it is still the current runtime, so a service that
    // outlives its runtime does not call into it.
    ~AudioService() override {
        if (Runtime::TryCurrent() == runtime_) runtime_->RemoveFrameService(FramePhase::Update, this);
    }
    static AudioService& Get() { return StaticState<AudioService>::Get(); }
    static bool Exists() { return StaticState<AudioService>::Exists(); }
    // Playing a listed source again must not enter it twice, or it would advance twice per frame.
    void Add(AudioSource* s) {
        if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
    }
    void Remove(AudioSource* s) {
        auto it = std::find(sources_.begin(), sources_.end(), s);
        if (it == sources_.end()) return;
        // Erasing during the pass would shift the next source into this index and skip it, so the
        // slot is nulled and swept after the loop.
        if (iterating_) *it = nullptr;
        else sources_.erase(it);
    }
    void OnFramePhase(FramePhase) override {
        const float dt = Time::unscaledDeltaTime();
        iterating_ = true;
        for (size_t i = 0; i < sources_.size(); ++i)
            if (AudioSource* s = sources_[i]) s->Advance(dt);
        iterating_ = false;
        std::erase(sources_, nullptr);
    }
    float volume = 1.0f;
    bool paused = false;

private:
    Runtime* runtime_;
    std::vector<AudioSource*> sources_;
    bool iterating_ = false;
};

}  // namespace

// ---- mixer ----

bool AudioMixer::SetFloat(std::string_view p, float value) {
    float* v = exposed_.Find(std::string(p));
    if (!v) return false;
    // Saved on the first set only: start 0, set to -20, then -80, and ClearFloat still goes back
    // to 0.
    if (!defaults_.ContainsKey(std::string(p))) defaults_[std::string(p)] = *v;
    *v = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view p, float& value) const {
    const float* v = exposed_.Find(std::string(p));
    // An unknown name overwrites the caller's value with 0.
    value = v ? *v : 0.0f;
    return v != nullptr;
}

bool AudioMixer::ClearFloat(std::string_view p) {
    float* v = exposed_.Find(std::string(p));
    if (!v) return false;
    if (const float* d = defaults_.Find(std::string(p))) *v = *d;
    return true;
}

Ref<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName) {
    auto g = std::make_shared<AudioMixerGroup>();
    g->name = std::move(groupName);
    g->audioMixer = this;
    groups_.push_back(g);
    return g;
}

// Case-sensitive substring match; an empty subPath matches every group.
std::vector<Ref<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<Ref<AudioMixerGroup>> out;
    for (const auto& g : groups_)
        if (g->name.find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

// ---- source ----

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop), mute(o.mute), playOnAwake(o.playOnAwake),
      ignoreListenerPause(o.ignoreListenerPause), outputAudioMixerGroup(o.outputAudioMixerGroup), spatialBlend(o.spatialBlend),
      minDistance(o.minDistance), maxDistance(o.maxDistance), rolloffMode(o.rolloffMode), priority(o.priority) {}

AudioSource::~AudioSource() {
    if (AudioService::Exists()) AudioService::Get().Remove(this);
}

void AudioSource::set_time(float t) {
    const float len = clip ? clip->length : 0.0f;
    time_ = std::clamp(t, 0.0f, len);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;  // the engine ignores a disabled source
    playing_ = true;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
    ++plays_;
    AudioService::Get().Add(this);
}

void AudioSource::PlayDelayed(float delay) {
    Play();
    // Play zeroes the delay, so it has to be set afterwards.
    if (playing_) delay_ = std::max(0.0f, delay);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back({oneShot->name, volumeScale});
}

void AudioSource::Stop() {
    playing_ = false;
    // The service list is left alone, so Advance can call this in the middle of a pass.
    paused_ = false;
    time_ = 0.0f;
    delay_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Awake() {
    if (playOnAwake && clip) pauseOnEnable_ = true;
}

void AudioSource::OnEnable() {
    // The second condition restarts a play-on-awake source on re-enable, since OnDisable has
    // cleared playing_.
    if (pauseOnEnable_ || (playOnAwake && clip && !playing_)) {
        pauseOnEnable_ = false;
        Play();
    }
}

void AudioSource::OnDisable() {
    // A disabled source stops; play-on-awake sources start again on enable.
    Stop();
    if (AudioService::Exists()) AudioService::Get().Remove(this);
}

void AudioSource::Advance(float dt) {
    if (!playing_ || paused_) return;
    if (!ignoreListenerPause && AudioService::Get().paused) return;
    if (delay_ > 0.0f) {
        delay_ -= dt;
        if (delay_ > 0.0f) return;
        // The part of the frame past the delay is played: 0.25 s left and a 0.4 s frame give 0.15
        // s of playback.
        dt = -delay_;
        delay_ = 0.0f;
    }
    const float len = clip ? clip->length : 0.0f;
    time_ += dt * std::fabs(pitch);
    if (len <= 0.0f || pitch == 0.0f) return;
    // The small tolerance absorbs rounding from summed frame times.
    if (time_ + 1e-5f >= len) {
        if (loop) {
            // Keeps the overshoot: 2.5 s into a 2 s loop continues at 0.5 s.
            time_ = std::fmod(time_, len);
        } else {
            Stop();
        }
    }
}

namespace AudioListener {
float volume() { return AudioService::Get().volume; }
void set_volume(float v) { AudioService::Get().volume = std::clamp(v, 0.0f, 1.0f); }
bool pause() { return AudioService::Get().paused; }
// Sources keep their own state, so isPlaying stays true during a listener pause.
void set_pause(bool v) { AudioService::Get().paused = v; }
}  // namespace AudioListener

}  // namespace platform
