#pragma once
// The decoration side of a building, as far as finishing a step reaches it. Decorations
// implement it and bring the rest of their choice window's members.

#include <cstdint>

namespace game {

class Customizable {
public:
    virtual ~Customizable() = default;
    // Shows the variant of that number at once.
    virtual void SetView(int32_t number) = 0;
};

}  // namespace game
