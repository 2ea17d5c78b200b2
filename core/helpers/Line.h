#pragma once
// Two points in space, as a value.

#include "platform/math/Vectors.h"

namespace game {

class Line {
public:
    Line() = default;
    Line(platform::Vector3 pointA, platform::Vector3 pointB) : _pointA(pointA), _pointB(pointB) {}
    platform::Vector3 PointA() const noexcept { return _pointA; }
    platform::Vector3 PointB() const noexcept { return _pointB; }

private:
    platform::Vector3 _pointA;
    platform::Vector3 _pointB;
};

}  // namespace game
