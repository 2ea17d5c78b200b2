#pragma once
// Audio stand-ins. Nothing sounds: a source "plays" on unscaled time and ends after
// length / |pitch| seconds unless it loops; PlayDelayed waits first; PlayOneShot calls are
// recorded. Mixers keep exposed parameters by name (volumes in dB: 0 loud, -80 silent).

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/loop/FrameService.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace platform {

class Runtime;

struct AudioClip {
    std::string name;
    float length = 1.0f;
    int32_t frequency = 44100;
    int32_t channels = 2;
    static Ref<AudioClip> Make(std::string name, float length) {
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->length = length;
        return c;
    }
};

class AudioMixer;

struct AudioMixerGroup {
    std::string name;
    AudioMixer* audioMixer = nullptr;
};

class AudioMixer {
public:
    explicit AudioMixer(std::string mixerName = "Mixer") : name(std::move(mixerName)) {}
    std::string name;
    // Declares an exposed parameter with its start value.
    void Expose(std::string parameter, float value) { exposed_[std::move(parameter)] = value; }
    // False (and nothing changes) for a name that is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    bool ClearFloat(std::string_view parameter);
    Ref<AudioMixerGroup> AddGroup(std::string groupName);
    std::vector<Ref<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

private:
    Dictionary<std::string, float> exposed_;
    Dictionary<std::string, float> defaults_;
    std::vector<Ref<AudioMixerGroup>> groups_;
};

enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f, maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    int32_t priority = 128;

    // Seconds into the clip.
    float time() const noexcept { return time_; }
    void set_time(float t);
    bool isPlaying() const noexcept { return playing_ && delay_ <= 0.0f && !paused_; }
    // Started with PlayDelayed and still waiting for its delay.
    bool isScheduled() const noexcept { return playing_ && delay_ > 0.0f; }
    void Play();
    void PlayDelayed(float delay);
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    struct OneShot {
        std::string clip;
        float volumeScale;
    };
    const std::vector<OneShot>& OneShots() const noexcept { return oneShots_; }
    int32_t PlayCount() const noexcept { return plays_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Advanced by the audio service.
    void Advance(float unscaledDelta);

private:
    bool playing_ = false, paused_ = false, pauseOnEnable_ = false;
    float time_ = 0.0f, delay_ = 0.0f;
    int32_t plays_ = 0;
    std::vector<OneShot> oneShots_;
};

namespace AudioListener {
float volume();
void set_volume(float v);
// Pauses every source that does not ignore the listener's pause.
bool pause();
void set_pause(bool v);
}  // namespace AudioListener

}  // namespace platform
