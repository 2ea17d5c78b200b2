/*
 * Draws integers, floats and points from one shared stream kept in four 32-bit words. A public
 * draw first looks in the queue of forced results for its type and advances the stream only when
 * that queue is empty. Seeding happens on the first draw unless InitState came earlier. Since all
 * callers share the stream, adding or removing one draw shifts the results of those after it.
 */
#include "platform/random/EngineRandom.h"

#include <cmath>
#include <deque>
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/random/SeedSource.h"

namespace platform {

namespace {

// The queues need no seed, so the functions that fill, count or clear them reach this state
// directly and leave seeded alone.
struct EngineRandomState {
    bool seeded = false;
    uint32_t x = 0, y = 0, z = 0, w = 0;
    std::deque<int32_t> ints;
    std::deque<float> floats;
    std::deque<Vector2> vectors2;
    std::deque<Vector3> vectors3;
};

// The clock is asked as late as the first draw, so a seed source set before then still counts.
// InitState writes to the same object that s refers to. A forced draw passes through here too and
// so also seeds.
EngineRandomState& State() {
    EngineRandomState& s = StaticState<EngineRandomState>::Get();
    if (!s.seeded) {
        const int32_t seed = SeedSource::Clock();
        EngineRandom::InitState(seed);
    }
    return s;
}

// Mixes the oldest word into the newest and moves the others down. Four zero words would stay zero
// for good; InitState rules that out, since x = 0 makes y = 1.
uint32_t NextUInt() {
    EngineRandomState& s = State();
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

// Keeps 23 bits, and 8388607 is 2^23 - 1, so both 0 and 1 can come out. A float holds each of
// these integers exactly.
float NextUnit() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

// The result leaves its queue before the caller checks it, so one that does not fit throws once
// and does not block the next draw.
template <class T>
bool TakeForced(std::deque<T>& queue, T& out) {
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    return true;
}

[[noreturn]] void ForcedOutOfRange(const std::string& what) {
    throw MisuseError("A forced random result does not fit the draw: " + what,
                      "Queue only results the drawing code can produce.");
}

}  // namespace

namespace EngineRandom {

// Unsigned arithmetic wraps by definition, so any seed works: seed 0 gives x = 0, y = 1, z =
// 1812433254. Forced results stay queued.
void InitState(int32_t seed) {
    EngineRandomState& s = StaticState<EngineRandomState>::Get();
    s.seeded = true;
    s.x = static_cast<uint32_t>(seed);
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
}

int32_t Range(int32_t min, int32_t max) {
    int32_t forced;
    if (TakeForced(State().ints, forced)) {
        // The excluded end is max in both directions: Range(2, 5) accepts 2 to 4, Range(5, 2)
        // accepts 3 to 5.
        const bool fits = min == max ? forced == min : (min < max ? forced >= min && forced < max : forced > max && forced <= min);
        if (!fits)
            ForcedOutOfRange(std::to_string(forced) + " for Range(" + std::to_string(min) + ", " + std::to_string(max) + ")");
        return forced;
    }
    // Returns without advancing the stream, and keeps a span of zero away from the remainder
    // below.
    if (min == max) return min;
    const uint32_t r = NextUInt();
    if (min < max) {
        // Unsigned, because the difference may not fit an int32: the full range gives 4294967295.
        const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + r % span);
    }
    // Counts down from min: Range(5, 2) has a span of 3 and gives 5, 4 or 3.
    const uint32_t span = static_cast<uint32_t>(min) - static_cast<uint32_t>(max);
    return static_cast<int32_t>(static_cast<uint32_t>(min) - r % span);
}

float Range(float min, float max) {
    float forced;
    if (TakeForced(State().floats, forced)) {
        const float lo = min < max ? min : max, hi = min < max ? max : min;
        // Written as a negated test so that NaN is refused as well.
        if (!(forced >= lo && forced <= hi))
            ForcedOutOfRange(std::to_string(forced) + " for Range(" + std::to_string(min) + ", " + std::to_string(max) + ")");
        return forced;
    }
    const float t = NextUnit();
    // Weighted on both ends so that t = 0 and t = 1 give min and max exactly.
    return (1.0f - t) * min + t * max;
}

float value() {
    float forced;
    if (TakeForced(State().floats, forced)) {
        if (!(forced >= 0.0f && forced <= 1.0f)) ForcedOutOfRange(std::to_string(forced) + " for value");
        return forced;
    }
    return NextUnit();
}

Vector2 insideUnitCircle() {
    Vector2 forced;
    if (TakeForced(State().vectors2, forced)) {
        if (forced.sqrMagnitude() > 1.0f) ForcedOutOfRange("a point outside the unit circle");
        return forced;
    }
    // The root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, and that
    // inner circle holds a quarter of the area.
    const double radius = std::sqrt(static_cast<double>(NextUnit()));
    const double angle = static_cast<double>(NextUnit()) * 2.0 * 3.141592653589793;
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

Vector3 insideUnitSphere() {
    Vector3 forced;
    if (TakeForced(State().vectors3, forced)) {
        if (forced.sqrMagnitude() > 1.0f) ForcedOutOfRange("a point outside the unit sphere");
        return forced;
    }
    // Draws from the enclosing cube until a point falls inside the sphere, so the number of stream
    // steps varies from call to call.
    for (;;) {
        const Vector3 p(NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 onUnitSphere() {
    Vector3 forced;
    if (TakeForced(State().vectors3, forced)) {
        if (std::fabs(forced.magnitude() - 1.0f) > 1e-5f) ForcedOutOfRange("a point off the unit sphere");
        return forced;
    }
    for (;;) {
        const Vector3 p(NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f);
        const float sq = p.sqrMagnitude();
        // The lower bound keeps out points so near the centre that dividing by their length would
        // be inexact or a division by zero.
        if (sq <= 1.0f && sq > 1e-6f) return p / p.magnitude();
    }
}

// Nothing is checked here, because the range is known only when the result is drawn.
void ForceInt(int32_t result) { StaticState<EngineRandomState>::Get().ints.push_back(result); }
void ForceFloat(float result) { StaticState<EngineRandomState>::Get().floats.push_back(result); }
void ForceVector2(Vector2 result) { StaticState<EngineRandomState>::Get().vectors2.push_back(result); }
void ForceVector3(Vector3 result) { StaticState<EngineRandomState>::Get().vectors3.push_back(result); }

int PendingForced() {
    const EngineRandomState& s = StaticState<EngineRandomState>::Get();
    return static_cast<int>(s.ints.size() + s.floats.size() + s.vectors2.size() + s.vectors3.size());
}

// Leaves the seed and the stream's position as they are.
void ClearForced() {
    EngineRandomState& s = StaticState<EngineRandomState>::Get();
    s.ints.clear();
    s.floats.clear();
    s.vectors2.clear();
    s.vectors3.clear();
}

}  // namespace EngineRandom

}  // namespace platform
