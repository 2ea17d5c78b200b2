/*
 * Turns the live runtime's microsecond clocks and its config into float seconds. Nothing is cached
 * here: each getter asks `Runtime::Current()`, so it throws when no runtime exists, and the
 * setters write straight into the runtime's config, where the next frame picks the values up.
 */
#include "platform/loop/Time.h"

#include <cmath>

#include "platform/base/Exception.h"
#include "platform/loop/Runtime.h"

namespace platform {

namespace {
// Divides in double and narrows once at the end, so the result is not rounded twice in single
// precision on a long-running clock.
float Seconds(int64_t us) { return static_cast<float>(static_cast<double>(us) / 1e6); }
}  // namespace

float Time::deltaTime() {
    const Runtime& r = Runtime::Current();
    return r.InFixedStep() ? static_cast<float>(r.Config().fixedDelta) : Seconds(r.DeltaUs());
}
float Time::unscaledDeltaTime() { return Seconds(Runtime::Current().UnscaledDeltaUs()); }
float Time::time() {
    const Runtime& r = Runtime::Current();
    return r.InFixedStep() ? Seconds(r.FixedTimeUs()) : Seconds(r.TimeUs());
}
double Time::timeAsDouble() { return static_cast<double>(Runtime::Current().TimeUs()) / 1e6; }
float Time::unscaledTime() { return Seconds(Runtime::Current().UnscaledTimeUs()); }
float Time::realtimeSinceStartup() { return Seconds(Runtime::Current().UnscaledTimeUs()); }
float Time::fixedDeltaTime() { return static_cast<float>(Runtime::Current().Config().fixedDelta); }
void Time::set_fixedDeltaTime(float value) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(value > 0)) throw ArgumentOutOfRangeError("value", "The fixed delta must be positive.");
    Runtime::Current().Config().fixedDelta = value;
}
float Time::fixedTime() { return Seconds(Runtime::Current().FixedTimeUs()); }
float Time::maximumDeltaTime() { return static_cast<float>(Runtime::Current().Config().maximumDeltaTime); }
void Time::set_maximumDeltaTime(float value) { Runtime::Current().Config().maximumDeltaTime = value; }
float Time::timeScale() { return static_cast<float>(Runtime::Current().Config().timeScale); }
void Time::set_timeScale(float value) {
    // Zero is allowed: scaled time then stands still and no new fixed steps build up, while
    // unscaled time goes on. NaN needs its own test because `value < 0` is false for it.
    if (value < 0 || std::isnan(value)) throw ArgumentOutOfRangeError("value", "The time scale must be zero or positive.");
    Runtime::Current().Config().timeScale = value;
}
int32_t Time::frameCount() { return Runtime::Current().FrameCount(); }
bool Time::inFixedTimeStep() { return Runtime::Current().InFixedStep(); }

int32_t Time::SecondsAsFixedFrames(float seconds) {
    const int32_t fps = Runtime::Current().Config().targetFrameRate;
    if (fps <= 0) return 0;
    const float dt = fixedDeltaTime();
    // Single precision and this order on purpose: board timings depend on the exact count.
    const float a = seconds / dt;
    // For 0.5 seconds, a fixed delta of 0.02 and 60 fps: 25 steps, times 60 is 1500, divided by 50
    // gives 30.
    const float b = a * static_cast<float>(fps);
    const float c = 1.0f / dt;
    const float n = b / c;
    // Also catches NaN and negative waits, which must not reach the integer cast.
    if (!(n > 0)) return 0;
    return static_cast<int32_t>(std::trunc(n));
}

}  // namespace platform
