#pragma once
// The engine's time values, read from the live Runtime. Inside a fixed step deltaTime() is the
// fixed delta and time() the fixed time, as behaviours expect.

#include <cstdint>

namespace platform {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();  // virtual: unscaled time since the runtime started
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float value);
    static float fixedTime();
    static float maximumDeltaTime();
    static void set_maximumDeltaTime(float value);
    static float timeScale();
    static void set_timeScale(float value);
    static int32_t frameCount();
    static bool inFixedTimeStep();

    // Steps a wait of `seconds` takes when each frame at the target frame rate lasts one fixed
    // step: trunc(((seconds / dt) * fps) / (1 / dt)) in single precision; 0 when fps <= 0.
    static int32_t SecondsAsFixedFrames(float seconds);
};

}  // namespace platform
