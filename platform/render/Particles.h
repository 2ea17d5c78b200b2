#pragma once
// Particle system stand-in: no particles are simulated. A playing system emits for main.duration
// (for ever when looping) after its start delay; once it stops emitting, its last particles live
// on for main.startLifetime; then it stops by itself and its stop action runs. All of it runs at
// main.simulationSpeed on scaled time (or unscaled). particleCount is a readable estimate:
// rate x emitting time, capped by lifetime and maxParticles, plus Emit bursts still alive.

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vectors.h"
#include "platform/render/StandIns.h"
#include "platform/scene/Component.h"

namespace platform {

enum class ParticleSystemStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemStopAction : int32_t { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

class ParticleSystem final : public Behaviour, public IStandIn {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        // Radians about z; kept for readers, nothing is drawn.
        float startRotationZ = 0.0f;
        Color startColor = Color::white();
        // The start colour when it is given as a gradient; kept for readers, nothing is drawn.
        MinMaxGradient startColorGradient;
        float simulationSpeed = 1.0f;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        int32_t maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    // A value given as two constants, the system picking between them; one number sets both.
    struct MinMaxCurve {
        float constantMin = 0.0f;
        float constantMax = 0.0f;
        MinMaxCurve() = default;
        MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
        MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
        friend bool operator==(const MinMaxCurve&, const MinMaxCurve&) = default;
    };
    struct EmissionModule {
        bool enabled = true;
        // Particles per second; the estimate takes the middle of the range.
        MinMaxCurve rateOverTime{10.0f};
    };
    // Where particles are born; kept for readers, nothing is drawn.
    struct ShapeModule {
        bool enabled = true;
        Vector3 scale{1.0f, 1.0f, 1.0f};
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);
    ~ParticleSystem() override;

    // Kept for readers: how much the particles grow along x over their life.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float xMultiplier = 1.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    // withChildren: also the systems on descendant objects.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int32_t count);

    bool isPlaying() const noexcept { return playing_ && !paused_; }
    bool isEmitting() const noexcept { return playing_ && emitting_; }
    bool isStopped() const noexcept { return !playing_ && !paused_; }
    bool isPaused() const noexcept { return paused_; }
    float time() const noexcept { return time_; }
    int32_t particleCount() const;
    // Seconds from Play to the end on its own: delay + duration + lifetime, over the speed.
    float TotalDuration() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void StandInUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Finish();
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);

    bool playing_ = false, paused_ = false, emitting_ = false;
    float time_ = 0.0f;       // emission time since the start delay
    float delayLeft_ = 0.0f;
    float sinceStop_ = 0.0f;  // after emission ended
    float emittedFor_ = 0.0f;
    int32_t burst_ = 0;
    float burstAge_ = 0.0f;
};

}  // namespace platform
