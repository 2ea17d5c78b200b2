/*
 * Computes with number ranges and converts them to and from text. Both Parse methods share one
 * template that takes a pattern and a number reader, so bad text fails the same way for either
 * kind. The ends may be stored in either order: membership tests sort them first, whereas
 * interpolation runs from the stored min to the stored max.
 */
#include "board/data/Ranges.h"

#include <cmath>
#include <utility>

#include "platform/base/Exception.h"
#include "platform/math/Mathf.h"
#include "platform/math/Numerics.h"
#include "platform/regex/Regex.h"
#include "platform/text/Number.h"

namespace game {
namespace {

[[noreturn]] void ThrowUnparsable(std::string_view raw) {
    throw platform::FormatError("Can't to parse \"" + std::string(raw) +
                                "\" to FloatRange format. It must have next format: (float,float)");
}

// The first "(min,max)" of the pattern, both parts read by `read`.
template <class N, class Read>
std::pair<N, N> ParseRange(std::string_view raw, const platform::Regex& pattern, Read read) {
    const platform::Match m = pattern.Match(raw);
    N min{}, max{};
    // A match alone is not enough: 99999999999 fits the integer pattern but not an int32_t, so
    // each read is tested too.
    if (!m.Success || !read(m.Groups("min").Value, min) || !read(m.Groups("max").Value, max)) ThrowUnparsable(raw);
    return {min, max};
}

}  // namespace

float FloatRange::Interval() const { return std::fabs(Max - Min); }

bool FloatRange::IsInRange(float value) const {
    const float low = Min < Max ? Min : Max, high = Min < Max ? Max : Min;
    return low <= value && value <= high;
}

float FloatRange::Lerp(float t) const { return Min + platform::Mathf::Clamp01(t) * (Max - Min); }

std::string FloatRange::ToString() const {
    return "(" + platform::ToString(Min) + "," + platform::ToString(Max) + ")";
}

FloatRange FloatRange::Parse(std::string_view raw) {
    // Accepts "12", "1.5" and ".5", but no sign, no space and no trailing point as in "5.".
    static const platform::Regex pattern(R"(\((?<min>\d*\.?\d+)\,(?<max>\d*\.?\d+)\))");
    const auto [min, max] = ParseRange<float>(raw, pattern, [](std::string_view s, float& v) { return platform::TryParseSingle(s, v); });
    return {min, max};
}

int32_t IntRange::Lerp(float t) const {
    // For (1,4) and t = 0.5 this is 1 + 0.5 * 3 = 2.5, which then rounds to the even 2.
    const float v = static_cast<float>(min) + platform::Mathf::Clamp01(t) * static_cast<float>(max - min);
    return platform::TruncToInt32(platform::RoundHalfEven(static_cast<double>(v)));
}

std::vector<int32_t> IntRange::Values() const {
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(Count()));
    // The 64-bit counter can step past a Max of 2147483647 and end the loop, where an int32_t
    // would overflow.
    for (int64_t v = Min(); v <= Max(); ++v) values.push_back(static_cast<int32_t>(v));
    return values;
}

std::string IntRange::ToString() const { return "(" + std::to_string(min) + "," + std::to_string(max) + ")"; }

IntRange IntRange::Parse(std::string_view raw) {
    static const platform::Regex pattern(R"(\((?<min>\d+)\,(?<max>\d+)\))");
    const auto [min, max] = ParseRange<int32_t>(raw, pattern, [](std::string_view s, int32_t& v) { return platform::TryParseInt32(s, v); });
    return {min, max};
}

}  // namespace game
