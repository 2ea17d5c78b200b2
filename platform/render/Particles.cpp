/*
 * Runs a particle system as a few timers and flags instead of simulated particles. Play and Emit
 * register the system with StandInService, and StandInUpdate then moves it through delay, emission
 * and the dying-out of the last particles until Finish runs the stop action. playing_ covers that
 * whole span, emitting_ just the delay and emission, and paused_ freezes the timers.
 */
#include "platform/render/Particles.h"

#include <algorithm>

#include "platform/base/Recycled.h"
#include "platform/scene/ComponentsInChildren.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Copies the settings but none of the running state, so a copy starts out stopped even when its
// source is playing.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o), IStandIn(o), main(o.main), emission(o.emission), shape(o.shape), sizeOverLifetime(o.sizeOverLifetime), randomSeed(o.randomSeed),
      useAutoRandomSeed(o.useAutoRandomSeed) {}

// The service was given a raw pointer to this object, so it has to be withdrawn before the object
// goes.
ParticleSystem::~ParticleSystem() { StandInService::Remove(this); }

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // The systems are gathered before the first call because fn may run a stop action that
    // deactivates or destroys objects in the tree.
    ScratchVector<Handle<ParticleSystem>> systems;
    CollectComponentsInChildren(*gameObject(), *systems, true);
    for (const Handle<ParticleSystem>& p : *systems) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        p.burst_ = 0;
        p.emittedFor_ = 0.0f;
        // Counts as a full lifetime since the stop, so a system that is no longer emitting can
        // finish on its next running update.
        p.sinceStop_ = p.main.startLifetime;
    });
}

void ParticleSystem::PlaySelf() {
    // Playing a paused system just resumes it, with its timers where they were.
    if (paused_) {
        paused_ = false;
        return;
    }
    // A system that is still emitting is left alone, but one whose last particles are dying out
    // starts again from the delay.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = main.startDelay;
    sinceStop_ = 0.0f;
    emittedFor_ = 0.0f;
    // On an inactive object or a disabled component playing_ stays set, and OnEnable does the
    // registering later.
    if (gameObject()->activeInHierarchy() && enabled()) StandInService::Add(this);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Cleared before the playing check, so a paused system goes on to let its particles die out.
    paused_ = false;
    if (!playing_) return;
    emitting_ = false;
    sinceStop_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        burst_ = 0;
        emittedFor_ = 0.0f;
        // Clearing leaves nothing to wait for, so the stop action runs inside this call. Otherwise
        // StandInUpdate calls Finish once the lifetime has passed.
        Finish();
    }
}

void ParticleSystem::Emit(int32_t count) {
    burst_ += count < 0 ? 0 : count;
    // All bursts share one age, so a new burst restarts it for the earlier ones as well.
    burstAge_ = 0.0f;
    if (!playing_) {
        // Emitted particles live their lifetime even on a stopped system.
        playing_ = true;
        emitting_ = false;
        sinceStop_ = 0.0f;
        if (gameObject()->activeInHierarchy() && enabled()) StandInService::Add(this);
    }
}

float ParticleSystem::TotalDuration() const {
    // A speed of zero or less is taken as 1 to keep the division valid. With the default settings
    // the result is (0 + 5 + 5) / 1 = 10 seconds.
    const float speed = main.simulationSpeed > 0.0f ? main.simulationSpeed : 1.0f;
    return (main.startDelay + main.duration + main.startLifetime) / speed;
}

int32_t ParticleSystem::particleCount() const {
    if (!playing_) return 0;
    float alive = 0.0f;
    if (emission.enabled) {
        // Particles older than the lifetime are gone, so emission counts for at most that long. At
        // rate 10 and lifetime 5, 8 seconds of emission give 50, and 2 seconds after the stop (5 -
        // 2) * 10 = 30.
        const float window = std::min(emittedFor_, main.startLifetime);
        const float rate = (emission.rateOverTime.constantMin + emission.rateOverTime.constantMax) * 0.5f;
        alive = rate * std::max(0.0f, window - (emitting_ ? 0.0f : sinceStop_));
    }
    int32_t n = static_cast<int32_t>(alive);
    if (burstAge_ < main.startLifetime) n += burst_;
    return std::min(n, main.maxParticles);
}

void ParticleSystem::Finish() {
    // The state is reset before the stop action, so a callback sees a stopped system and can play
    // it again.
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    burst_ = 0;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Object::Destroy(Handle<Object>(gameObject())); break;
        case ParticleSystemStopAction::Callback:
            gameObject()->SendMessage("OnParticleSystemStopped", {}, SendMessageOptions::DontRequireReceiver);
            break;
    }
}

void ParticleSystem::Awake() {
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnEnable() {
    if (playing_) StandInService::Add(this);
}

// Leaves playing_ and the timers untouched, so the system carries on from the same point when
// enabled again.
void ParticleSystem::OnDisable() { StandInService::Remove(this); }

void ParticleSystem::StandInUpdate(float dt, float udt) {
    if (!playing_ || paused_) return;
    const float step = (main.useUnscaledTime ? udt : dt) * main.simulationSpeed;
    burstAge_ += step;
    if (emitting_) {
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= step;
            if (delayLeft_ > 0.0f) return;
        }
        time_ += step;
        emittedFor_ += step;
        if (main.loop) {
            // Keeps the remainder so the loop does not drift: with duration 5, a time of 5.1
            // becomes 0.1. emittedFor_ is not wrapped, as particleCount needs the total.
            if (time_ >= main.duration && main.duration > 0.0f) time_ -= main.duration;
            return;
        }
        // The small tolerance stops rounding in the summed steps from costing an extra update.
        if (time_ + 1e-6f < main.duration) return;
        time_ = main.duration;
        emitting_ = false;
        sinceStop_ = 0.0f;
        return;
    }
    sinceStop_ += step;
    // A late burst holds off the finish. With lifetime 5, an Emit 3 seconds after emission ended
    // keeps the system playing until 8.
    const bool burstAlive = burst_ > 0 && burstAge_ + 1e-6f < main.startLifetime;
    if (sinceStop_ + 1e-6f >= main.startLifetime && !burstAlive) Finish();
}

}  // namespace platform
