#pragma once
// Where generators made without a seed take one: the runtime supplies a value read from its
// virtual clock, so an unseeded run is still repeatable. Resets with the runtime.

#include <cstdint>
#include <functional>

namespace platform::SeedSource {

// The seed the next unseeded generator takes.
int32_t Clock();
// A fixed seed for unseeded generators (the default is 0).
void SetClock(int32_t seed);
// A function asked each time an unseeded generator is made; empty restores the fixed seed.
void SetClockSource(std::function<int32_t()> source);

}  // namespace platform::SeedSource
