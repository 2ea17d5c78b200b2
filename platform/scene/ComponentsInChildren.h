#pragma once
// GetComponentsInChildren into a buffer the caller keeps, for passes that run often: the same
// components in the same order (self, then descendants depth-first in child order; inactive
// objects only when asked), appended to `out`, with no allocation once it has room.

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

template <class T>
void CollectComponentsInChildren(const GameObject& object, std::vector<Handle<T>>& out,
                                 bool includeInactive = false) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (T* t = dynamic_cast<T*>(object.ComponentAt(i))) out.push_back(Handle<T>(t));
    const Transform& transform = *object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        CollectComponentsInChildren(*transform.GetChild(i)->gameObject(), out, includeInactive);
}

}  // namespace platform
