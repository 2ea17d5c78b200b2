#pragma once
// Plays the sounds listed on a scene object: when it is enabled, when it is clicked and when
// its animator enters a named state.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Fwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"
#include "world_ui_audio/TAudio.h"

namespace platform {
class Animator;
}

namespace game {

class ManagerAudio;

class ControllerAudio : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    enum class EventTypes : int32_t { Start = 0, Click = 1, Animation = 2 };

    struct EventsHolder {
        EventTypes type = EventTypes::Start;
        TAudio tAudio = TAudio::None;
        std::string stringValue;  // animation state name
        int32_t intValue = 0;     // animator layer
        platform::Handle<platform::Animator> animatorValue;
    };

    // Designer data.
    std::vector<EventsHolder> events;

    ControllerAudio();
    ControllerAudio(const ControllerAudio& o);
    ~ControllerAudio() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnPointerClick(platform::PointerEventData& e) override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void AnimationSoundCall(TAudio audio);
    void StopLastAnimationAudio();
    // 1 at size 4, 0.5 at size 11, on the object's own source when it has one.
    void ChangeVolumeByZoom(float cameraOrhographicSize);

private:
    // A pool source this object's Start sounds took, with its play count at the time, so a
    // source freed and taken by another caller since is left alone.
    struct StartedSource {
        platform::Handle<platform::AudioSource> source;
        int32_t playCount = 0;
    };

    platform::Handle<ManagerAudio> _managerAudio;
    platform::Handle<platform::AudioSource> hashAudioSource;
    bool hashAudioSourceLooked = false;
    bool isAnimationEvents = false;
    std::string prevAnimationName;
    TAudio prevAnimationTAudio = TAudio::None;
    bool hasPrevAnimation = false;
    platform::Handle<platform::AudioSource> lastAnimationSource;
    bool isInitialized = false;
    std::vector<StartedSource> _startedSources;
};

}  // namespace game
