#pragma once
// Internal to the text module: the decimal digits of a number and the .NET formatting rules
// applied to them. Number.cpp and Decimal.cpp share it.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::numfmt {

// value = 0.d1 d2 d3 ... * 10^scale; no digits means zero.
struct NumberBuffer {
    enum class Kind { Integer, Double, Single, Decimal };
    std::string digits;
    int scale = 0;
    bool negative = false;
    Kind kind = Kind::Integer;
};

// A standard format is one letter and up to two digits; anything else is custom.
bool ParseStandard(std::string_view format, char& letter, int& precision);

// Keeps `pos` digits, halves away from zero, trimming trailing zeros; a zero result loses its sign.
void RoundNumber(NumberBuffer& n, int pos);

// G/F/N/E (and D for integers) over a filled buffer; `gDefault` is the precision of a bare "G".
// Throws FormatError for letters the kind does not take.
std::string FormatStandard(NumberBuffer& n, char letter, int precision, int gDefault);
// Custom patterns: 0 # . , % ; quotes and backslash escapes.
std::string FormatCustom(NumberBuffer& n, std::string_view format);

void FillFromUnsigned(NumberBuffer& n, uint64_t magnitude);
// The digits of |v| (finite) taken to `precision` significant digits, halves away from zero.
void FillRounded(NumberBuffer& n, double v, int precision);

}  // namespace platform::numfmt
