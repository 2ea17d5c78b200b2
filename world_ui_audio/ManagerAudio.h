#pragma once
// The one player of every sound: a pool of plain sources on its own object that grows as needed,
// positional sources per scene object, and the fades and stops that advance once a frame.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Fwd.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "world_ui_audio/TAudio.h"

namespace platform {
class GameObject;
}

namespace game {

class ManagerAudioConfig;
class SettingsAudioInstance;

class ManagerAudio : public platform::Behaviour {
public:
    struct ObjectAudioSources {
        platform::Handle<platform::GameObject> gameObject;
        std::vector<platform::Handle<platform::AudioSource>> audioSources;  // in creation order
    };

    // One fade of one source.
    struct VolumeChange {
        platform::Handle<platform::AudioSource> audioSource;
        platform::Ref<platform::AudioClip> audioClip;  // the source's clip when the change was made
        float changeSpeedInSeconds = 0.0f;
        float targetValue = 0.0f;
        float changeSpeed = 0.0f;  // volume units per second
        float delayTimer = 0.0f;
        bool isCompleteTimer = false;
        bool isTimerOverProcessed = false;
    };

    // Per-call overrides of a sound's own settings.
    struct Settings {
        float fadeIn = 0.0f;
        bool loop = false;
        float startTime = -1.0f;
        float volume = -1.0f;
    };
    using OptionalSettings = std::optional<Settings>;

    // What a caller asked for: a sound that started playing, a stop by id, a stop of everything,
    // a location's or the board's music.
    enum class Call { Play, Stop, StopAll, MetaMusic, CoreMusic };

    // The live instance callers use; none before the first manager woke or after it was destroyed.
    static platform::Handle<ManagerAudio> SharedInstance();

    platform::Ref<ManagerAudioConfig> managerAudioConfig;
    std::vector<platform::Handle<platform::AudioSource>> audioSources;
    std::vector<ObjectAudioSources> objectAudioSources;
    std::vector<VolumeChange> audioSourcesVolumeChangeList;  // oldest first
    bool isDestroyed = false;
    // Raised, in order, for each play, stop and music call as asked for, whether or not the
    // table has the id (plays and music only while the manager is switched on; None and names
    // that are no id raise nothing); the id is None for the calls without one. Lets an observer
    // (a test, a debug view) follow the sound.
    platform::Event<Call, TAudio> OnCall;

    ManagerAudio();
    ManagerAudio(const ManagerAudio& o);
    ~ManagerAudio() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayAudioClip(TAudio tAudio, const OptionalSettings& settings = std::nullopt, float delayExtra = 0.0f);
    void PlayAudioClip(std::string_view soundId, const OptionalSettings& settings = std::nullopt, float delayExtra = 0.0f);
    void PlayAudioClip(const std::vector<TAudio>& audios, const OptionalSettings& settings = std::nullopt,
                       float delayExtra = 0.0f);
    void PlayAudioClip(const std::vector<std::string>& audios, const OptionalSettings& settings = std::nullopt,
                       float delayExtra = 0.0f);
    // isSmart: a pool source; otherwise a positional source of `target`. Gives the source it
    // played on (none when nothing played).
    platform::Handle<platform::AudioSource> PlayAudioClip(platform::GameObject* target, TAudio tAudio,
                                                          const OptionalSettings& settings = std::nullopt,
                                                          float delayExtra = 0.0f, bool isSmart = false);

    void PlayMetaMusic(float fadeIn = 0.0f, float delayExtra = 0.0f);
    void PlayCoreMusic(float fadeIn = 0.0f, float delayExtra = 0.0f);

    void StopAudio(TAudio tAudio, float speedInSeconds = 0.0f, float delay = 0.0f);
    void StopAudio(platform::GameObject* target, TAudio tAudio, float speedInSeconds = 0.0f, float delay = 0.0f);
    void StopAudio(const std::vector<TAudio>& tAudios, platform::GameObject* target, float speedInSeconds = 0.0f,
                   float delay = 0.0f);
    void StopAudioIfLoop(TAudio tAudio, platform::GameObject* target, float speedInSeconds = 0.0f, float delay = 0.0f,
                         bool isSmart = false);
    void StopAudioAll(float speedInSeconds = 0.0f, float delay = 0.0f);

    void ChangeVolume(TAudio tAudio, float volume, float speedInSeconds = 0.0f, float delay = 0.0f);
    void ChangeVolume(platform::GameObject* target, TAudio tAudio, float volume, float speedInSeconds = 0.0f,
                      float delay = 0.0f);
    // Queues a fade of one source; nothing for a missing source.
    void ChangeVolume(const platform::Handle<platform::AudioSource>& audioSource, float volume, float speedInSeconds,
                      float delay);

    void SwitchAudioClip(TAudio currentClip, TAudio newClip, bool fade = false, float speed = 0.0f, float delay = 0.0f);

    void PauseAudioAll();
    void ResumeAudioAll();

    void PreLoadAudio(const std::vector<TAudio>& audios);
    void UnLoadAudio(const std::vector<TAudio>& audios);

    bool IfPlaying(TAudio tAudio) const;
    bool IfPlaying(TAudio tAudio, platform::GameObject* target) const;
    float GetCurrentTime(platform::GameObject* target, TAudio tAudio) const;
    float GetCurrentTime(TAudio tAudio, bool isSearchInObjects = true) const;

    platform::Ref<ManagerAudioConfig> GetConfig() const { return managerAudioConfig; }
    bool IfDestroyed() const { return isDestroyed; }
    bool IfDestroyFinalized() const { return isDestroyed; }

    // A free pool source, created when every one is busy.
    platform::Handle<platform::AudioSource> GetAudioSource();
    // A free positional source of `target`, created when every one of its sources is busy.
    platform::Handle<platform::AudioSource> GetAudioSource(platform::GameObject* target);
    // The first pool source playing the id without a pending fade; failing that, one whose
    // pending fade rises, so a stop still reaches a sound that is fading in.
    platform::Handle<platform::AudioSource> FindAudioSources(TAudio tAudio) const;
    platform::Handle<platform::AudioSource> FindAudioSources(platform::GameObject* target, TAudio tAudio) const;

    void PlayAudioClipProcess(platform::AudioSource& source, const SettingsAudioInstance& settings,
                              const OptionalSettings& overrides, float delayExtra);

private:
    platform::Handle<platform::AudioSource> CreateAudioSource();
    void StopEverySource(float speedInSeconds, float delay);
    SettingsAudioInstance* Lookup(TAudio tAudio) const;
    bool Enabled() const;
    const VolumeChange* NewestChange(const platform::AudioSource* source) const;
    ObjectAudioSources* FindObject(platform::GameObject* target);
    const ObjectAudioSources* FindObject(platform::GameObject* target) const;

    platform::GameObject* _home = nullptr;
    // Sources whose newest change was stepped in the current frame; kept to reuse its storage.
    std::vector<const platform::AudioSource*> _processed;
};

}  // namespace game
