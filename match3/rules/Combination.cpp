#include "match3/rules/Combination.h"

#include "match3/rules/Solution.h"

namespace game {

bool Combination::Fits(const Solution& s, bool squaresOn) const {
    if (s.Count() < MinCount) return false;
    switch (CurrentType) {
        case Type::Any:
        case Type::Lined:
            return true;
        case Type::Square:
            return squaresOn && s.Square;
        // HCount and VCount count the chips beside the examined slot, so a row of MinCount
        // chips has HCount of MinCount - 1.
        case Type::Horizontal:
            return (s.Horizontal || s.VCount >= 4) && (!s.Vertical || s.HCount >= 4) &&
                   (!s.Horizontal || s.HCount >= MinCount - 1);
        case Type::Vertical:
            return (!s.Horizontal || s.VCount >= 4) && (s.Vertical || s.HCount >= 4) &&
                   (!s.Vertical || s.VCount >= MinCount - 1);
        case Type::Cross:
            return (s.Horizontal || s.VCount >= 4) && (s.Vertical || s.HCount >= 4);
    }
    return false;
}

}  // namespace game
