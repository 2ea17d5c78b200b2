#pragma once
// Timeline player stand-in. A timeline is a named asset with a duration. Playing advances
// `time` (scaled game time unless set otherwise); at the duration the wrap mode decides: None
// stops (time back to 0, `stopped` raised), Hold stays at the duration still playing and raises
// nothing, Loop wraps. Stop raises `stopped` when it ends a playing or paused graph.

#include <string>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/render/StandIns.h"
#include "platform/scene/Component.h"

namespace platform {

struct PlayableAsset {
    std::string name;
    double duration = 1.0;
    static Ref<PlayableAsset> Make(std::string name, double duration) {
        auto a = std::make_shared<PlayableAsset>();
        a->name = std::move(name);
        a->duration = duration;
        return a;
    }
};
using TimelineAsset = PlayableAsset;

enum class DirectorWrapMode : int32_t { Hold = 0, Loop = 1, None = 2 };
enum class PlayState : int32_t { Paused = 0, Playing = 1 };
enum class DirectorUpdateMode : int32_t { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

class PlayableDirector final : public Behaviour, public IStandIn {
public:
    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& o);
    ~PlayableDirector() override;

    Ref<PlayableAsset> playableAsset;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    bool playOnAwake = false;
    double time = 0.0;

    double duration() const { return playableAsset ? playableAsset->duration : 0.0; }
    PlayState state() const noexcept { return state_; }
    bool IsGraphValid() const noexcept { return graph_; }

    // From the current time (0 after a stop); Play(asset) always starts the asset from 0.
    void Play();
    void Play(Ref<PlayableAsset> asset);
    void Play(Ref<PlayableAsset> asset, DirectorWrapMode mode);
    void Pause();
    void Resume();
    void Stop();
    // Applies the current time now.
    void Evaluate() { ++evaluations_; }
    int32_t EvaluationCount() const noexcept { return evaluations_; }

    Event<PlayableDirector&> played, paused, stopped;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void StandInUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    void Raise(Event<PlayableDirector&>& e);
    PlayState state_ = PlayState::Paused;
    bool graph_ = false;
    int32_t evaluations_ = 0;
};

}  // namespace platform
