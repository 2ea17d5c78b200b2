#include "platform/render/Director.h"

#include <cmath>

#include "platform/loop/Guarded.h"

namespace platform {

// Time, play state, graph and listeners are not copied, so a copy starts stopped at 0.
PlayableDirector::PlayableDirector(const PlayableDirector& o)
    : Behaviour(o), IStandIn(o), playableAsset(o.playableAsset), extrapolationMode(o.extrapolationMode),
      timeUpdateMode(o.timeUpdateMode), playOnAwake(o.playOnAwake) {}

PlayableDirector::~PlayableDirector() { StandInService::Remove(this); }

void PlayableDirector::Raise(Event<PlayableDirector&>& e) {
    if (!e.Empty()) Guarded([&] { e.Invoke(*this); });
}

void PlayableDirector::Play() {
    if (!playableAsset) return;
    graph_ = true;
    state_ = PlayState::Playing;
    Evaluate();
    Raise(played);
}

void PlayableDirector::Play(Ref<PlayableAsset> asset) {
    playableAsset = std::move(asset);
    time = 0.0;
    Play();
}

void PlayableDirector::Play(Ref<PlayableAsset> asset, DirectorWrapMode mode) {
    extrapolationMode = mode;
    Play(std::move(asset));
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    Raise(paused);
}

void PlayableDirector::Resume() {
    if (graph_ && state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
        Raise(played);
    }
}

void PlayableDirector::Stop() {
    // Remembered before the reset so that a second Stop raises nothing.
    const bool wasValid = graph_;
    graph_ = false;
    state_ = PlayState::Paused;
    time = 0.0;
    if (wasValid) Raise(stopped);
}

void PlayableDirector::Awake() {
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::OnEnable() { StandInService::Add(this); }

void PlayableDirector::OnDisable() {
    StandInService::Remove(this);
    // A disabled player stops, as the engine's does.
    if (graph_) Stop();
}

void PlayableDirector::StandInUpdate(float dt, float udt) {
    if (state_ != PlayState::Playing || !graph_ || timeUpdateMode == DirectorUpdateMode::Manual) return;
    const double d = duration();
    // Every mode that gets here other than GameTime advances by unscaled time.
    const double step = timeUpdateMode == DirectorUpdateMode::GameTime ? dt : udt;
    // A held timeline is still Playing, so this ends its updates without further evaluations.
    if (extrapolationMode == DirectorWrapMode::Hold && time >= d) return;
    time += step;
    // The tolerance lets a sum of float steps that lands just short of the duration count as the
    // end.
    if (time + 1e-9 >= d) {
        switch (extrapolationMode) {
            case DirectorWrapMode::Hold: time = d; break;
            // With a duration of 2, a time of 2.1 wraps to 0.1; the zero check avoids the NaN of
            // fmod by 0.
            case DirectorWrapMode::Loop: time = d > 0.0 ? std::fmod(time, d) : 0.0; break;
            case DirectorWrapMode::None:
                time = d;
                // Evaluates at the full duration before Stop sets the time back to 0.
                Evaluate();
                Stop();
                return;
        }
    }
    Evaluate();
}

}  // namespace platform
