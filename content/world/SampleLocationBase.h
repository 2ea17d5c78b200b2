#pragma once
// What every sample location is built on: the land with its root (off until the set-up hands the
// location over) and navigation mesh, the camera, the links object (also the canvas the world
// markers stand on) and the point registry; then the location's loop, meta parameters, set-up and
// land with its exits. Shared by the sample locations' scene builders.

#include <vector>

#include "platform/scene/Handle.h"
#include "core/world/Land.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace game {
class MetaLinks;
class NavigationPoints;
}  // namespace game

namespace game::samples {

struct LocationParts {
    platform::Handle<platform::GameObject> landObject;
    platform::Handle<platform::GameObject> root;
    platform::Handle<platform::GameObject> linksObject;
    platform::Handle<platform::Camera> camera;
    platform::Handle<MetaLinks> links;
    platform::Handle<NavigationPoints> points;
};

LocationParts BuildLocationBase();
// The location's systems, the meta parameters, the set-up and the land with its exits.
void FinishLocation(const LocationParts& parts, std::vector<Meta::World::NextScene> exits);

}  // namespace game::samples
