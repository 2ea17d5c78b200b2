#pragma once
// Where a reward fly-in starts or ends on screen; copied by value.

#include "platform/math/Vectors.h"

namespace game {

struct ResourceCollectTarget {
    platform::Vector3 Position;
    platform::Vector3 SizeDelta;  // the size of the target

    // The all-zero target.
    static ResourceCollectTarget Empty() { return {}; }
};

}  // namespace game
