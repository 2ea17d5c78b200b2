/*
 * Produces a repeatable sequence in which each number is the difference of two older ones kept in
 * a table. The constructor fills and mixes the table, InternalSample alone advances it and counts
 * the draw, and the public methods scale or cut what it returns.
 */
#include "platform/random/SubtractiveRandom.h"

#include <limits>
#include <string>

#include "platform/base/Exception.h"
#include "platform/math/Numerics.h"
#include "platform/random/SeedSource.h"

namespace platform {

namespace {
constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kMSeed = 161803398;
}  // namespace

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(SeedSource::Clock()) {}

// The runtime's arithmetic is unchecked: with a seed above the constant the words go negative
// and the subtractions wrap, and the draws depend on that.
SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The smallest int32 has no positive counterpart, so it is mapped to the largest value. Seeds
    // 5 and -5 give the same sequence.
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
    int32_t mj = WrapSub(kMSeed, subtraction);
    seedArray_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so this visits each index from 1 to 54 once. Index 0 stays
        // unused.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kMBig);
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // The second index wraps within 1 to 55: i = 25 gives 1.
            seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] = WrapAdd(seedArray_[i], kMBig);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int32_t SubtractiveRandom::InternalSample() {
    // Both positions step before use, so the first draw subtracts word 22 from word 1.
    int32_t locINext = inext_ + 1;
    int32_t locINextp = inextp_ + 1;
    if (locINext >= 56) locINext = 1;
    if (locINextp >= 56) locINextp = 1;
    int32_t retVal = WrapSub(seedArray_[locINext], seedArray_[locINextp]);
    // Keeps the result below kMBig, and so Sample below 1.
    if (retVal == kMBig) --retVal;
    if (retVal < 0) retVal = WrapAdd(retVal, kMBig);
    seedArray_[locINext] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    ++draws_;
    return retVal;
}

double SubtractiveRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

// Takes two draws, one for the size and one whose parity gives the sign. The largest result, kMBig
// - 1, becomes (2 * kMBig - 2) / (2 * kMBig - 1), still below 1.
double SubtractiveRandom::GetSampleForLargeRange() {
    int32_t result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += kMBig - 1;
    d /= 2.0 * static_cast<uint32_t>(kMBig) - 1;
    return d;
}

// Goes past Sample, so an override of Sample does not affect this method or NextBytes.
int32_t SubtractiveRandom::Next() { return InternalSample(); }

int32_t SubtractiveRandom::Next(int32_t maxValue) {
    if (maxValue < 0) throw ArgumentOutOfRangeError("maxValue", "'maxValue' must be greater than zero.");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SubtractiveRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue)
        throw ArgumentOutOfRangeError("minValue", "'minValue' cannot be greater than maxValue.");
    // Computed in 64 bits because the distance between two int32 values can exceed an int32.
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    if (range <= kMBig) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return WrapToInt32(static_cast<int64_t>(GetSampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SubtractiveRandom::NextDouble() { return Sample(); }

void SubtractiveRandom::NextBytes(std::span<uint8_t> buffer) {
    for (uint8_t& b : buffer) b = static_cast<uint8_t>(InternalSample() % 256);
}

}  // namespace platform
