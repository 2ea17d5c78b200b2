/*
 * Hands out the seed for generators made without one: the result of a settable function when there
 * is one, otherwise a fixed number.
 */
#include "platform/random/SeedSource.h"

#include <utility>

#include "platform/base/StaticState.h"

namespace platform {

namespace {
struct SeedState {
    int32_t fixed = 0;
    std::function<int32_t()> source;
};
}  // namespace

namespace SeedSource {
int32_t Clock() {
    SeedState& s = StaticState<SeedState>::Get();
    return s.source ? s.source() : s.fixed;
}
void SetClock(int32_t seed) {
    SeedState& s = StaticState<SeedState>::Get();
    s.fixed = seed;
    // Clock prefers a source, so the fixed seed takes effect only once the source is gone.
    s.source = nullptr;
}
void SetClockSource(std::function<int32_t()> source) { StaticState<SeedState>::Get().source = std::move(source); }
}  // namespace SeedSource

}  // namespace platform
