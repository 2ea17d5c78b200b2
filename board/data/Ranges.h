#pragma once
// Designer-set ranges of effect and scene settings, with the text form "(min,max)".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

namespace game {

class FloatRange {
public:
    float Max = 0.0f;
    float Min = 0.0f;

    FloatRange() = default;
    FloatRange(float min, float max) : Max(max), Min(min) {}
    // A single value is the range (v, v).
    FloatRange(float value) : Max(value), Min(value) {}

    float Interval() const;
    bool IsInRange(float value) const;
    // Min + t * (Max - Min), t clamped to [0, 1].
    float Lerp(float t) const;
    FloatRange GetClone() const { return *this; }
    std::string ToString() const;
    // "(min,max)" with non-negative numbers; anything else throws FormatError.
    static FloatRange Parse(std::string_view raw);

    PLAT_RECORD(FloatRange, F(Max), F(Min))
};

class IntRange {
public:
    int32_t max = 0;
    int32_t min = 0;

    IntRange() = default;
    IntRange(int32_t minValue, int32_t maxValue) : max(maxValue), min(minValue) {}
    // A single value is the range (n, n).
    IntRange(int32_t value) : max(value), min(value) {}

    // The smaller and the larger of the two stored values.
    int32_t Min() const { return min < max ? min : max; }
    int32_t Max() const { return min < max ? max : min; }
    int32_t Interval() const { return Max() - Min(); }
    int32_t Count() const { return Interval() + 1; }
    bool IsInRange(int32_t value) const { return Min() <= value && value <= Max(); }
    // min + t * (max - min) in float, t clamped to [0, 1], rounded half to even.
    int32_t Lerp(float t) const;
    // Every integer from Min to Max, rising.
    std::vector<int32_t> Values() const;
    std::string ToString() const;
    static IntRange Parse(std::string_view raw);

    PLAT_RECORD(IntRange, F(max), F(min))
};

}  // namespace game
