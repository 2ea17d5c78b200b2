#pragma once
// The location's named navigation points, designer data: groups of named points, reached as
// "Group/Point". A name the location does not hold answers the zero vector, which callers read as
// "no point".

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/world/IPoints.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
}

namespace game {

struct NavigationPoint {
    std::string Name;
    platform::Vector3 Position;
};

class NavigationPointsGroup {
public:
    std::string title;
    platform::Color textColor{0.0f, 1.0f, 0.0f, 1.0f};  // for display only
    std::vector<NavigationPoint> points;

    const std::string& Title() const noexcept { return title; }
    void set_Title(std::string value) { title = std::move(value); }
    std::vector<NavigationPoint>& Points() noexcept { return points; }
    const std::vector<NavigationPoint>& Points() const noexcept { return points; }
    void set_Points(std::vector<NavigationPoint> value) { points = std::move(value); }
    platform::Color TextColor() const noexcept { return textColor; }

    // The first point of that exact name; always true, with the zero vector when there is none.
    bool TryToGetPoint(const std::string& name, platform::Vector3& position) const;
    // False (and an empty point) when there is none.
    bool TryToGetPoint(const std::string& name, NavigationPoint& point) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(points.size()); }
    bool Contain(const std::string& name) const;
    // Overwrites the position of a point of the same name, else appends.
    void Add(const NavigationPoint& point);
    // Removes the first point of that name.
    void Remove(const NavigationPoint& point);
};

// The location's point registry; the set-up installs it as the world context's Points.
class NavigationPoints final : public platform::Behaviour, public IPoints {
public:
    std::vector<platform::Ref<NavigationPointsGroup>> groups;

    // "Group/Point": exactly two parts, the first group of that exact title; the zero vector for
    // anything missing.
    platform::Vector3 GetPoint(const std::string& name) override;
};

// A marker holding one sprite; nothing reads it.
class NavMeshSprite final : public platform::Behaviour {
public:
    platform::Ref<platform::Sprite> sprite;
};

}  // namespace game
