/*
 * Finds the lights and the lighting manager by searching the live objects on every call, so
 * nothing is cached and changes show at once.
 */
#include "platform/render/Light2D.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace platform {

std::vector<Handle<Light2D>> Light2D::All() {
    std::vector<Handle<Light2D>> out;
    for (const Handle<Light2D>& l : Object::FindObjectsOfType<Light2D>())
        if (l->enabled()) out.push_back(l);
    return out;
}

// Disabled lights are already gone from All, so a disabled global light gives way to the next one
// that lists the layer.
Handle<Light2D> Light2D::GlobalFor(const std::string& sortingLayer) {
    for (const Handle<Light2D>& l : All())
        if (l->lightType == LightType::Global &&
            std::find(l->targetSortingLayers.begin(), l->targetSortingLayers.end(), sortingLayer) != l->targetSortingLayers.end())
            return l;
    return {};
}

Handle<LightingManager2D> LightingManager2D::Current() {
    return Object::FindObjectOfType<LightingManager2D>(true);
}

}  // namespace platform
