/*
 * Draws numbers for game logic from one shared stream and reports each draw to listeners. The
 * integer and double draws advance the stream themselves, and the float helpers go through
 * NextDouble, so one call raises one event. Stream and listeners share one state holder, but
 * seeding or restoring replaces the stream alone and keeps the listeners.
 */
#include "board/engine/ConsequentRandom.h"

#include "platform/base/StaticState.h"
#include "platform/random/SubtractiveRandom.h"

namespace game::ConsequentRandom {
namespace {

struct State {
    // Seeded from the clock when first used.
    platform::SubtractiveRandom stream;
    platform::Event<double> valueGenerated;
};

State& S() { return platform::StaticState<State>::Get(); }

}  // namespace

void Init(int32_t seed) { S().stream = platform::SubtractiveRandom(seed); }

platform::SubtractiveRandom SaveState() { return S().stream; }

void RestoreState(const platform::SubtractiveRandom& state) { S().stream = state; }

int32_t Next() {
    State& s = S();
    const int32_t v = s.stream.Next();
    // Raised after the draw is stored in v, so a listener that draws too advances the stream
    // without changing this result.
    s.valueGenerated.Invoke(static_cast<double>(v));
    return v;
}

int32_t Next(int32_t min, int32_t max) {
    State& s = S();
    const int32_t v = s.stream.Next(min, max);
    s.valueGenerated.Invoke(static_cast<double>(v));
    return v;
}

double NextDouble() {
    State& s = S();
    const double v = s.stream.NextDouble();
    s.valueGenerated.Invoke(v);
    return v;
}

float Value() { return static_cast<float>(NextDouble()); }

float Range(float min, float max) {
    const float span = max - min;
    return static_cast<float>(NextDouble() * static_cast<double>(span) + static_cast<double>(min));
}

// The bound is inclusive: with maxVal 1, a chance of 0.25 wins on a draw of exactly 0.25.
bool Roll(float chance, float maxVal) { return chance >= Range(0.0f, maxVal); }

platform::Event<double>& ValueGenerated() { return S().valueGenerated; }

}  // namespace game::ConsequentRandom
