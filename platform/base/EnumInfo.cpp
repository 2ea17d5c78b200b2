/*
 * Converts enum values to text and back through a table of names and raw bits. The constructor
 * splits the macro's argument text into names, pairs them with the values by position and builds
 * an index sorted by unsigned value, which GetName and the flags formatting walk. Values travel as
 * bits cut to the underlying width; the sign matters only when a number is printed or parsed.
 * Parse and TryParse share ParseInto and differ in how they report failure.
 */
#include "platform/base/EnumInfo.h"

#include <algorithm>
#include <charconv>

#include "platform/base/Exception.h"

namespace platform {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, independent of locale; other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool NamesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

const char* UnderlyingName(int byteWidth, bool isSigned) {
    switch (byteWidth) {
        case 1: return isSigned ? "SByte" : "Byte";
        case 2: return isSigned ? "Int16" : "UInt16";
        case 4: return isSigned ? "Int32" : "UInt32";
        default: return isSigned ? "Int64" : "UInt64";
    }
}

}  // namespace

EnumTable::EnumTable(std::string_view names, std::vector<uint64_t> bits, int byteWidth, bool isSigned, bool isFlags)
    : bits_(std::move(bits)), byteWidth_(byteWidth), isSigned_(isSigned), isFlags_(isFlags) {
    // `names` is the macro's argument list as written: "A, B, C".
    size_t start = 0;
    // With <= the text after the last comma is still read when it is empty. A trailing comma thus
    // yields an extra empty name, which the count check below rejects.
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string_view::npos) comma = names.size();
        names_.emplace_back(Trim(names.substr(start, comma - start)));
        start = comma + 1;
    }
    if (names_.size() != bits_.size()) throw MisuseError("Enum table names and values differ in number.");
    sorted_.resize(names_.size());
    for (size_t i = 0; i < sorted_.size(); ++i) sorted_[i] = static_cast<int>(i);
    // Stability keeps names of equal value in declaration order, so GetName returns the first
    // declared. Negative values sort last, as their bits read as large unsigned numbers.
    std::stable_sort(sorted_.begin(), sorted_.end(), [this](int a, int b) { return BitsAt(a) < BitsAt(b); });
}

std::string EnumTable::NumberText(uint64_t bits) const {
    if (!isSigned_) return std::to_string(bits);
    // Sign-extend from the underlying width.
    const int shift = 64 - 8 * byteWidth_;
    // Shifting up and back down copies the sign bit: one byte 0xFF is shifted by 56 and comes out
    // as -1.
    const int64_t v = static_cast<int64_t>(bits << shift) >> shift;
    return std::to_string(v);
}

std::optional<std::string> EnumTable::GetName(uint64_t bits) const {
    for (int i : sorted_)
        if (BitsAt(i) == bits) return NameAt(i);
    return std::nullopt;
}

// Needs an exact declared value; a combination of flags counts only if it has a name of its own.
bool EnumTable::IsDefined(uint64_t bits) const { return std::find(bits_.begin(), bits_.end(), bits) != bits_.end(); }

std::string EnumTable::ToString(uint64_t bits) const {
    if (!isFlags_) {
        std::optional<std::string> name = GetName(bits);
        return name ? *name : NumberText(bits);
    }
    // Zero is handled apart because the loop below would take no names for it.
    if (bits == 0) {
        std::optional<std::string> zero = GetName(0);
        return zero ? *zero : "0";
    }
    // Largest values first, taking each whose bits are all still set; names come out ascending.
    uint64_t rest = bits;
    std::vector<int> taken;
    for (size_t k = sorted_.size(); k-- > 0 && rest != 0;) {
        const uint64_t v = BitsAt(sorted_[k]);
        // The order is ascending, so only zeros remain from here; a zero name never joins a
        // combination.
        if (v == 0) break;
        if ((rest & v) == v) {
            // Clearing the bits keeps a name they cover from being taken as well. With A=1, B=2,
            // C=4 and D=3, the value 7 takes C, then D, and gives "D, C".
            rest &= ~v;
            taken.push_back(sorted_[k]);
        }
    }
    // One uncovered bit turns the whole value into a number: with only A=1 and B=2, 5 gives "5",
    // not "A, 4".
    if (rest != 0) return NumberText(bits);
    std::string text;
    for (size_t k = taken.size(); k-- > 0;) {
        if (!text.empty()) text += ", ";
        text += NameAt(taken[k]);
    }
    return text;
}

// Writes bits only when it returns Ok.
EnumTable::ParseStatus EnumTable::ParseInto(std::string_view text, bool ignoreCase, uint64_t& bits) const {
    text = Trim(text);
    if (text.empty()) return ParseStatus::Empty;
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        std::string_view digits = text;
        // std::from_chars does not accept a leading plus.
        if (first == '+') digits.remove_prefix(1);
        const unsigned width = 8u * static_cast<unsigned>(byteWidth_);
        if (isSigned_) {
            int64_t v = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            if (ec == std::errc::result_out_of_range) return ParseStatus::Overflow;
            // The number must use up the whole text, so "12x" and "1, 2" end as NotFound.
            if (ec == std::errc() && end == digits.data() + digits.size()) {
                // One byte gives -128 to 127. Width 64 is separate because the shifted limits
                // would not fit in int64_t.
                const int64_t lo = width == 64 ? INT64_MIN : -(int64_t{1} << (width - 1));
                const int64_t hi = width == 64 ? INT64_MAX : (int64_t{1} << (width - 1)) - 1;
                if (v < lo || v > hi) return ParseStatus::Overflow;
                // Cuts the sign extension off, so -1 in one byte becomes 0xFF, the form the table
                // holds.
                bits = static_cast<uint64_t>(v) & (width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1);
                return ParseStatus::Ok;
            }
        } else {
            if (!digits.empty() && digits.front() == '-') {
                // "-0" is zero; any other negative number does not fit.
                std::string_view rest = digits.substr(1);
                if (!rest.empty() && rest.find_first_not_of('0') == std::string_view::npos) {
                    bits = 0;
                    return ParseStatus::Ok;
                }
                // "-5" is a number that cannot fit, hence Overflow; "-5x" is no number and falls
                // through to NotFound.
                if (!rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos)
                    return ParseStatus::Overflow;
            } else {
                uint64_t v = 0;
                const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
                if (ec == std::errc::result_out_of_range) return ParseStatus::Overflow;
                if (ec == std::errc() && end == digits.data() + digits.size()) {
                    // The width test comes first because shifting a 64-bit value by 64 is
                    // undefined.
                    if (width < 64 && v >= (uint64_t{1} << width)) return ParseStatus::Overflow;
                    bits = v;
                    return ParseStatus::Ok;
                }
            }
        }
        // Not a number after all; no name starts this way either.
        return ParseStatus::NotFound;
    }
    uint64_t result = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view part = Trim(text.substr(start, comma - start));
        bool found = false;
        // The first declared match wins, which matters when ignoreCase makes two names equal.
        for (int i = 0; i < Count() && !found; ++i) {
            if (NamesEqual(NameAt(i), part, ignoreCase)) {
                // Names are or'ed together for enums without the flags mark too.
                result |= BitsAt(i);
                found = true;
            }
        }
        // One unknown or empty part, as in "A,,B", fails the whole text.
        if (!found) return ParseStatus::NotFound;
        start = comma + 1;
    }
    bits = result;
    return ParseStatus::Ok;
}

uint64_t EnumTable::Parse(std::string_view text, bool ignoreCase) const {
    uint64_t bits = 0;
    switch (ParseInto(text, ignoreCase, bits)) {
        case ParseStatus::Ok: return bits;
        case ParseStatus::Empty:
            throw ArgumentError("value", "Must specify valid information for parsing in the string.");
        case ParseStatus::Overflow:
            throw OverflowError(std::string("Value was either too large or too small for an ") +
                                UnderlyingName(byteWidth_, isSigned_) + ".");
        case ParseStatus::NotFound: break;
    }
    // Reached for NotFound only; the message quotes the text as passed, before trimming.
    throw ArgumentError("value", "Requested value '" + std::string(text) + "' was not found.");
}

bool EnumTable::TryParse(std::string_view text, bool ignoreCase, uint64_t& bits) const {
    uint64_t parsed = 0;
    // On failure the caller's bits stay as they were.
    if (ParseInto(text, ignoreCase, parsed) != ParseStatus::Ok) return false;
    bits = parsed;
    return true;
}

}  // namespace platform
