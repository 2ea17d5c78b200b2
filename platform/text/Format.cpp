/*
 * Expands a composite pattern in one pass from left to right. Literal characters go straight to
 * the output; a braced item is parsed into an index, a width and a format, then the indexed
 * argument renders itself through FormatArg::ToText and the text is padded. ToText switches on the
 * argument's kind and hands the value to the number formatter, a ToString overload or a stored
 * render function. A syntax error throws at once, so the caller gets no partial text.
 */
#include "platform/text/Format.h"

#include "platform/base/Exception.h"
#include "platform/text/Utf16.h"

namespace platform {

namespace {
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr int kLimit = 1000000;  // the runtime refuses larger indices and widths
}  // namespace

std::string FormatArg::ToText(std::string_view format) const {
    switch (kind_) {
        case Kind::Signed: {
            const bool negative = i_ < 0;
            // Negating in unsigned arithmetic gives the lowest int64_t its magnitude of 2^63,
            // where negating the signed value would overflow.
            const uint64_t magnitude =
                negative ? uint64_t{0} - static_cast<uint64_t>(i_) : static_cast<uint64_t>(i_);
            return numfmt::FormatInteger(magnitude, negative, bits_, format);
        }
        case Kind::Unsigned:
            return numfmt::FormatInteger(u_, false, bits_, format);
        case Kind::Single:
            return platform::ToString(f_, format);
        case Kind::Double:
            return platform::ToString(d_, format);
        case Kind::Bool:
            return platform::ToString(b_);
        case Kind::Text:
            return std::string(text_);
        case Kind::Enum:
            return enum_(i_, format);
        case Kind::Object:
            // An argument built from a null shared_ptr carries no render function, so it prints as
            // empty text.
            return render_ ? render_(object_, format) : std::string();
    }
    return {};
}

std::string FormatList(std::string_view f, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(f.size() + 16 * args.size());
    const size_t n = f.size();
    size_t pos = 0;
    while (pos < n) {
        const char ch = f[pos++];
        if (ch == '}') {
            if (pos < n && f[pos] == '}') {
                ++pos;
                out += '}';
                continue;
            }
            throw FormatError(kBadFormat);
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (pos < n && f[pos] == '{') {
            ++pos;
            out += '{';
            continue;
        }
        // An item: index[,alignment][:format]}
        if (pos >= n || f[pos] < '0' || f[pos] > '9') throw FormatError(kBadFormat);
        int index = 0;
        while (pos < n && f[pos] >= '0' && f[pos] <= '9') {
            index = index * 10 + (f[pos++] - '0');
            // Testing after each digit keeps index at 999999 or less, so the next step reaches
            // 9999999 at most and cannot overflow int.
            if (index >= kLimit) throw FormatError(kBadFormat);
        }
        while (pos < n && f[pos] == ' ') ++pos;
        bool left = false;
        int width = 0;
        if (pos < n && f[pos] == ',') {
            ++pos;
            while (pos < n && f[pos] == ' ') ++pos;
            if (pos < n && f[pos] == '-') {
                left = true;
                ++pos;
            }
            if (pos >= n || f[pos] < '0' || f[pos] > '9') throw FormatError(kBadFormat);
            while (pos < n && f[pos] >= '0' && f[pos] <= '9') {
                width = width * 10 + (f[pos++] - '0');
                if (width >= kLimit) throw FormatError(kBadFormat);
            }
        }
        while (pos < n && f[pos] == ' ') ++pos;
        std::string itemFormat;
        if (pos < n && f[pos] == ':') {
            ++pos;
            for (;;) {
                if (pos >= n) throw FormatError(kBadFormat);
                const char c = f[pos++];
                if (c == '{') {
                    // Braces inside the item's format are doubled too, and pairs are taken from
                    // the left: "{0:F2}}}" yields the format "F2}", and the last brace closes the
                    // item.
                    if (pos < n && f[pos] == '{') {
                        ++pos;
                        itemFormat += '{';
                        continue;
                    }
                    throw FormatError(kBadFormat);
                }
                if (c == '}') {
                    if (pos < n && f[pos] == '}') {
                        ++pos;
                        itemFormat += '}';
                        continue;
                    }
                    // Steps back onto the closing brace, so that items with and without a format
                    // share the check below.
                    --pos;
                    break;
                }
                itemFormat += c;
            }
        }
        if (pos >= n || f[pos] != '}') throw FormatError(kBadFormat);
        ++pos;
        // The index is checked after the item has been parsed, so a malformed item reports bad
        // syntax first.
        if (static_cast<size_t>(index) >= args.size()) throw FormatError(kBadIndex);
        const std::string text = args[static_cast<size_t>(index)].ToText(itemFormat);
        // Width is a minimum: 42 in "{0,5}" gets three spaces in front, in "{0,-5}" three behind,
        // and longer text gives a negative pad and stays whole.
        const int pad = width - utf16::Length(text);
        if (pad > 0 && !left) out.append(static_cast<size_t>(pad), ' ');
        out += text;
        if (pad > 0 && left) out.append(static_cast<size_t>(pad), ' ');
    }
    return out;
}

std::string VectorText(std::initializer_list<float> components, std::string_view format) {
    std::string out = "(";
    bool first = true;
    for (float c : components) {
        if (!first) out += ", ";
        first = false;
        out += platform::ToString(c, format);
    }
    out += ')';
    return out;
}

}  // namespace platform
