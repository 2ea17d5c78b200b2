/*
 * Creates, prints and parses 16-byte guids. NewGuid takes its bytes from an installed function or,
 * without one, from a splitmix64 generator, then stamps the version and variant bits; the function
 * and the generator state share one StaticState slot, so SetSource affects later calls of NewGuid.
 * ToString and TryParse walk the bytes through the same order table, which is what makes printed
 * text read back to the same guid.
 */
#include "platform/text/Guid.h"

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/text/Char.h"

namespace platform {

namespace {

struct GuidSource {
    std::function<void(std::array<uint8_t, 16>&)> source;
    uint64_t state = 0;  // splitmix64

    uint64_t Next() {
        // The state just moves on by a constant; the mixing below shapes the returned value and is
        // not fed back. Starting from zero, the sequence is the same on each fresh state.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// Text order of the bytes: the first three groups are little-endian numbers.
constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

Guid Guid::NewGuid() {
    GuidSource& s = StaticState<GuidSource>::Get();
    Guid g;
    if (s.source) {
        s.source(g.bytes);
    } else {
        // Two 64-bit draws fill eight bytes each, low byte first by shifting, so the result does
        // not depend on the machine's byte order.
        for (int half = 0; half < 2; ++half) {
            const uint64_t v = s.Next();
            for (int i = 0; i < 8; ++i)
                g.bytes[static_cast<size_t>(half * 8 + i)] = static_cast<uint8_t>(v >> (8 * i));
        }
    }
    // Byte 7 is the high byte of the little-endian third group, so that group's text starts with
    // 4; byte 8 makes the fourth start with 8, 9, a or b. Bytes from an installed function are
    // stamped as well.
    g.bytes[7] = static_cast<uint8_t>((g.bytes[7] & 0x0F) | 0x40);
    g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);
    return g;
}

void Guid::SetSource(std::function<void(std::array<uint8_t, 16>&)> source) {
    StaticState<GuidSource>::Get().source = std::move(source);
}

std::string Guid::ToString(std::string_view format) const {
    static constexpr char kHex[] = "0123456789abcdef";
    const char f = format.empty() ? 'D' : format[0];
    if (format.size() > 1 ||
        !(f == 'D' || f == 'd' || f == 'N' || f == 'n' || f == 'B' || f == 'b' || f == 'P' || f == 'p'))
        throw FormatError(
            "Format String can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", \"X\" or "
            "\"x\".");
    const bool hyphens = f != 'N' && f != 'n';
    std::string out;
    if (f == 'B' || f == 'b') out += '{';
    if (f == 'P' || f == 'p') out += '(';
    for (int i = 0; i < 16; ++i) {
        // Breaks after 4, 6, 8 and 10 bytes give groups of 8-4-4-4-12 digits.
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        const uint8_t b = bytes[static_cast<size_t>(kTextOrder[i])];
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    if (f == 'B' || f == 'b') out += '}';
    if (f == 'P' || f == 'p') out += ')';
    return out;
}

bool Guid::TryParse(std::string_view s, Guid& result) {
    // Cleared first and assigned again only at the end, so a failed parse leaves the empty guid.
    result = Guid{};
    while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r'))) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || (s.back() >= '\t' && s.back() <= '\r'))) s.remove_suffix(1);
    if (s.size() == 38 && ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')')))
        s = s.substr(1, 36);
    // Length alone picks the form. With exactly 32 or 36 characters, the reads of s[pos] and s[pos
    // + 1] below stay in range.
    const bool hyphens = s.size() == 36;
    if (!hyphens && s.size() != 32) return false;
    Guid g;
    size_t pos = 0;
    for (int i = 0; i < 16; ++i) {
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (s[pos] != '-') return false;
            ++pos;
        }
        const int hi = Char::GetHexDigitValue(s[pos]), lo = Char::GetHexDigitValue(s[pos + 1]);
        if (hi < 0 || lo < 0) return false;
        g.bytes[static_cast<size_t>(kTextOrder[i])] = static_cast<uint8_t>(hi * 16 + lo);
        pos += 2;
    }
    result = g;
    return true;
}

Guid Guid::Parse(std::string_view s) {
    Guid g;
    if (!TryParse(s, g)) throw FormatError("Unrecognized Guid format.");
    return g;
}

}  // namespace platform
