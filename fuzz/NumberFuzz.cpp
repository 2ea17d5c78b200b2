// Number parsing as level parameters and other stored texts use it ("$f:0.25", "$c:3").
//
// Each parse either gives a value or fails the documented way (FormatError, OverflowError), the
// Try form agreeing with it; a number read back from its "R" text (or an integer from its text)
// is the same number, bit for bit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/text/Number.h"

namespace {

using platform::NumberStyles;

constexpr NumberStyles kIntegerStyles[] = {NumberStyles::Integer, NumberStyles::HexNumber,
                                           NumberStyles::Number, NumberStyles::None};
constexpr NumberStyles kFloatStyles[] = {NumberStyles::FloatAndThousands, NumberStyles::Float,
                                         NumberStyles::Number, NumberStyles::None};

template <class T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The Try form and the throwing form agree; the result reads back from its own text.
template <class T, class TryParse, class Parse>
void CheckOne(std::string_view text, NumberStyles style, TryParse tryParse, Parse parse, const char* what) {
    // Integers' Try forms promise 0 on failure, so start from something else.
    T tried = std::is_integral_v<T> ? T{1} : T{};
    const bool ok = tryParse(text, tried, style);
    bool threw = false;
    T parsed{};
    try {
        parsed = parse(text, style);
    } catch (const platform::FormatError&) {
        threw = true;
    } catch (const platform::OverflowError&) {
        threw = true;
    }
    fuzz::Check(ok != threw,
                std::string(what) + ": the Try form and the throwing form disagree on " + std::string(text));
    if (!ok) {
        fuzz::Check(SameBits(tried, T{}), std::string(what) + ": a failed Try form leaves a value");
        return;
    }
    fuzz::Check(SameBits(tried, parsed), std::string(what) + ": the two forms read different values");
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(tried)) return;
        const std::string written = platform::ToString(tried, "R");
        T back{};
        fuzz::Check(tryParse(written, back, NumberStyles::FloatAndThousands) && SameBits(back, tried),
                    std::string(what) + ": does not read back from its R text " + written);
    } else {
        const std::string written = platform::ToString(tried);
        T back{};
        fuzz::Check(tryParse(written, back, NumberStyles::Integer) && back == tried,
                    std::string(what) + ": does not read back from its text " + written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (NumberStyles style : kIntegerStyles) {
        CheckOne<int32_t>(text, style, platform::TryParseInt32, platform::ParseInt32, "int32");
        CheckOne<int64_t>(text, style, platform::TryParseInt64, platform::ParseInt64, "int64");
        CheckOne<uint32_t>(text, style, platform::TryParseUInt32, platform::ParseUInt32, "uint32");
        CheckOne<uint64_t>(text, style, platform::TryParseUInt64, platform::ParseUInt64, "uint64");
    }
    for (NumberStyles style : kFloatStyles) {
        CheckOne<float>(text, style, platform::TryParseSingle, platform::ParseSingle, "float");
        CheckOne<double>(text, style, platform::TryParseDouble, platform::ParseDouble, "double");
    }
    bool b = false;
    (void)platform::TryParseBool(text, b);
    return 0;
}
