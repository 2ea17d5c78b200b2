#pragma once
// The location's navigation points as a table the test fills: a name not in it is the origin.

#include <string>

#include "core/world/IPoints.h"
#include "platform/base/Dictionary.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace testkit {

struct NamedPoints : platform::Behaviour, game::IPoints {
    platform::Dictionary<std::string, platform::Vector3> points;
    platform::Vector3 GetPoint(const std::string& name) override {
        platform::Vector3 p;
        return points.TryGetValue(name, p) ? p : platform::Vector3{};
    }
};

}  // namespace testkit
