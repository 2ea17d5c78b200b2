#pragma once
// Compares texts so digit runs order by their value ("Item2" before "Item10") and everything else
// by UTF-16 code unit. A missing text sorts before any text.

#include <string>
#include <string_view>

namespace game {

class NaturalComparer {
public:
    // Negative, zero or positive as x sorts before, with or after y; null is missing.
    int Compare(const std::string* x, const std::string* y) const;
    int Compare(std::string_view x, std::string_view y) const;
    bool operator()(const std::string& x, const std::string& y) const { return Compare(x, y) < 0; }
};

}  // namespace game
