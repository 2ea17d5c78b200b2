#pragma once
// Invariant-culture number text for the level data: parameter texts and designer strings.

#include <cstdint>
#include <string>
#include <string_view>

namespace game::InvariantNumbers {

// Shortest text that reads back as the same float ("1", "0.5", "1E+20").
std::string FormatFloat(float value);
// Leading and trailing white space, a sign, "," group separators, a decimal point and an
// exponent are accepted, as the runtime's float parse does; false for anything else.
bool TryParseFloat(std::string_view text, float& out);
// Surrounding white space and a sign are accepted; false on overflow or other text.
bool TryParseInt32(std::string_view text, int32_t& out);

}  // namespace game::InvariantNumbers
