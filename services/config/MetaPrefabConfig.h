#pragma once
// Templates of world objects the game makes at run time: the navigation block point and the
// find-box view.

#include "platform/scene/Fwd.h"
#include "platform/scene/Handle.h"

namespace game {

class MetaPrefabConfig {
public:
    platform::Handle<platform::GameObject> navBlockPointPrefab;
    platform::Handle<platform::GameObject> _findBoxViewPrefab;

    // A new instance of the template; none (logged) when the designer left it unset.
    platform::Handle<platform::GameObject> CreateBlockPointInstance() const;
    platform::Handle<platform::GameObject> CreateFindViewBox() const;
};

}  // namespace game
