/*
 * Resolves a "Group/Point" name to a position in two steps: the registry splits the name and picks
 * a group by title, then the group searches its own list. Both searches are linear and compare
 * exactly, so list order decides between equal names. Adding through a group replaces the position
 * of a known name, whereas set_Points takes a list as it is, duplicates included.
 */
#include "world/characters/NavigationPoints.h"

namespace game {

bool NavigationPointsGroup::TryToGetPoint(const std::string& name, platform::Vector3& position) const {
    position = platform::Vector3{};
    for (const NavigationPoint& point : points) {
        if (point.Name == name) {
            position = point.Position;
            break;
        }
    }
    return true;
}

bool NavigationPointsGroup::TryToGetPoint(const std::string& name, NavigationPoint& point) const {
    for (const NavigationPoint& candidate : points) {
        if (candidate.Name == name) {
            point = candidate;
            return true;
        }
    }
    point = NavigationPoint{};
    return false;
}

bool NavigationPointsGroup::Contain(const std::string& name) const {
    for (const NavigationPoint& point : points)
        if (point.Name == name) return true;
    return false;
}

void NavigationPointsGroup::Add(const NavigationPoint& point) {
    for (NavigationPoint& existing : points) {
        if (existing.Name == point.Name) {
            existing.Position = point.Position;
            return;
        }
    }
    points.push_back(point);
}

void NavigationPointsGroup::Remove(const NavigationPoint& point) {
    for (auto it = points.begin(); it != points.end(); ++it) {
        if (it->Name == point.Name) {
            // Erasing invalidates the iterator, so the loop must end here.
            points.erase(it);
            return;
        }
    }
}

platform::Vector3 NavigationPoints::GetPoint(const std::string& name) {
    // "Cave/Door" splits at 4 into "Cave" and "Door"; "Door" and "Cave/Door/Left" both answer the
    // zero vector.
    const size_t slash = name.find('/');
    if (slash == std::string::npos || name.find('/', slash + 1) != std::string::npos) return {};
    const std::string title = name.substr(0, slash);
    const std::string point = name.substr(slash + 1);
    for (const platform::Ref<NavigationPointsGroup>& group : groups) {
        if (!group || group->title != title) continue;
        platform::Vector3 position;
        group->TryToGetPoint(point, position);
        // The first group with the title settles the answer; a later group of the same title is
        // not searched, even when this one lacks the point.
        return position;
    }
    return {};
}

}  // namespace game
