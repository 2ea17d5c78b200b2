#pragma once
// The engine's general random source, one class-wide stream (xorshift128) that resets with the
// runtime. Seeded from SeedSource::Clock() on first use unless InitState was called. Tests can
// queue forced results; each call takes the oldest forced result of its kind before drawing.

#include <cstdint>

#include "platform/math/Vectors.h"

namespace platform::EngineRandom {

void InitState(int32_t seed);

// In [min, max); min when both are equal; in (max, min] when min > max. Any pair of int32
// values works, the full range included.
int32_t Range(int32_t min, int32_t max);
// In [min, max], both ends included.
float Range(float min, float max);
inline float Range(int32_t min, float max) { return Range(static_cast<float>(min), max); }
inline float Range(float min, int32_t max) { return Range(min, static_cast<float>(max)); }
// In [0, 1], both ends included.
float value();
// A point inside the unit circle or on its rim.
Vector2 insideUnitCircle();
// A point inside the unit sphere or on its surface.
Vector3 insideUnitSphere();
// A point on the unit sphere.
Vector3 onUnitSphere();

// Forced results, taken first-in first-out. Ints serve Range(int, int); floats serve value()
// and Range(float, float); 2-vectors serve insideUnitCircle; 3-vectors the sphere draws.
// A forced result outside the asked range is a test's mistake and throws MisuseError.
void ForceInt(int32_t result);
void ForceFloat(float result);
void ForceVector2(Vector2 result);
void ForceVector3(Vector3 result);
// Forced results not yet taken.
int PendingForced();
void ClearForced();

}  // namespace platform::EngineRandom
