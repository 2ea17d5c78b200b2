/*
 * Orders two texts by walking them side by side as UTF-16, comparing digit runs as whole numbers
 * and other units one by one. The pointer overload settles null first and hands on to the view
 * overload. If the walk finds no difference, length decides: "a01" sorts after "a1", since both
 * runs are worth 1 and 3 - 2 is positive.
 */
#include "core/extensions/NaturalComparer.h"

#include <cstdint>

#include "platform/text/Char.h"
#include "platform/text/Utf16.h"

namespace game {

namespace {
// The run's value, wrapping as unchecked 64-bit arithmetic does.
int64_t ReadRun(const std::u16string& s, size_t& i) {
    uint64_t v = 0;
    while (i < s.size() && platform::Char::IsDigit(s[i])) {
        v = v * 10 + static_cast<uint64_t>(static_cast<int64_t>(s[i]) - 48);
        ++i;
    }
    return static_cast<int64_t>(v);
}
}  // namespace

int NaturalComparer::Compare(const std::string* x, const std::string* y) const {
    if (!x) return y ? -1 : 0;
    if (!y) return 1;
    return Compare(std::string_view(*x), std::string_view(*y));
}

int NaturalComparer::Compare(std::string_view xs, std::string_view ys) const {
    const std::u16string x = platform::utf16::ToUtf16(xs);
    const std::u16string y = platform::utf16::ToUtf16(ys);
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (platform::Char::IsDigit(x[i]) && platform::Char::IsDigit(y[j])) {
            const int64_t v = ReadRun(x, i);
            const int64_t w = ReadRun(y, j);
            if (v != w) return v > w ? 1 : -1;
        }
        // Equal runs leave both indices just past their digits, possibly at an end, so the bounds
        // are tested again.
        if (i < x.size() && j < y.size() && x[i] != y[j]) return x[i] > y[j] ? 1 : -1;
        ++i;
        ++j;
    }
    const int64_t diff = static_cast<int64_t>(x.size()) - static_cast<int64_t>(y.size());
    return static_cast<int>(diff);
}

}  // namespace game
