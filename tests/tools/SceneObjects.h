#pragma once
// The components of a type under a scene's root objects, inactive ones included.

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"

template <class T>
std::vector<platform::Handle<T>> InScene(const platform::Scene& scene) {
    std::vector<platform::Handle<T>> found;
    for (const auto& root : scene.GetRootGameObjects())
        for (const auto& component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    return found;
}
