#pragma once
// The .NET runtime's seeded random class: Knuth's subtractive generator over 56 words, seeded
// from a 32-bit integer with the constant 161803398. Draws match the runtime's exactly, which
// makes a seeded run of the game's logic repeatable.
//
// Draws of the state per call: Next(), Next(max), NextDouble() and Next(min, max) one each,
// except Next(min, max) over a range wider than int.MaxValue, which takes two; NextBytes one
// per byte.

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class SubtractiveRandom {
public:
    // Seeded from SeedSource::Clock().
    SubtractiveRandom();
    explicit SubtractiveRandom(int32_t seed);
    virtual ~SubtractiveRandom() = default;
    SubtractiveRandom(const SubtractiveRandom&) = default;
    SubtractiveRandom& operator=(const SubtractiveRandom&) = default;

    // In [0, int.MaxValue).
    int32_t Next();
    // In [0, maxValue); ArgumentOutOfRangeError when maxValue is negative.
    int32_t Next(int32_t maxValue);
    // In [minValue, maxValue), minValue when both are equal; ArgumentOutOfRangeError when
    // minValue > maxValue.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // In [0, 1).
    double NextDouble();
    void NextBytes(std::span<uint8_t> buffer);

    // How many words the generator has drawn since it was seeded.
    int64_t DrawCount() const noexcept { return draws_; }

protected:
    // The runtime's overridable sample: InternalSample() / int.MaxValue.
    virtual double Sample();

private:
    int32_t InternalSample();
    double GetSampleForLargeRange();

    std::array<int32_t, 56> seedArray_{};
    int32_t inext_ = 0;
    int32_t inextp_ = 21;
    int64_t draws_ = 0;
};

}  // namespace platform
