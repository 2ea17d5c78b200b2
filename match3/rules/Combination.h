#pragma once
// A designer's recipe that turns a match of a given shape and size into a special chip. The
// rule's template holds a list of them; the first that fits a match decides its special.

#include <cstdint>

#include "platform/base/EnumInfo.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;
class Solution;

struct Combination {
    enum class Type : int32_t { Horizontal = 0, Vertical = 1, Cross = 2, Square = 3, Lined = 4, Any = 5 };
    PLATFORM_NESTED_ENUM(Type, Horizontal, Vertical, Cross, Square, Lined, Any)

    // The special a fitting match creates; a recipe without one is skipped.
    platform::Handle<AChip> Bomb;
    // The least number of matched contents.
    int32_t MinCount = 4;
    Type CurrentType = Type::Horizontal;

    bool Horizontal() const { return CurrentType == Type::Horizontal || CurrentType == Type::Cross; }
    bool Vertical() const { return CurrentType == Type::Vertical || CurrentType == Type::Cross; }
    bool Square() const { return CurrentType == Type::Square; }

    // Whether a match of this shape and size fits the recipe; squares count only when the rule
    // lets them. The special itself is not looked at.
    bool Fits(const Solution& solution, bool squaresOn) const;
};

}  // namespace game
