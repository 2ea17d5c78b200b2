#pragma once
// The location's named navigation points ("group/point"), held by the world context's Points.

#include <string>

#include "platform/math/Vectors.h"

namespace game {

class IPoints {
public:
    virtual ~IPoints() = default;
    // The zero vector for a name the location does not hold.
    virtual platform::Vector3 GetPoint(const std::string& name) = 0;
};

}  // namespace game
