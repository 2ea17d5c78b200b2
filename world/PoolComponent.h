#pragma once
// The location's pool of effect objects: scene objects set up inactive, lent out by id while
// they are active and back in the pool once deactivated.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game::Meta::World {

struct PoolElement {
    std::string id;
    std::vector<platform::Handle<platform::GameObject>> elements;
};

class PoolComponent final : public platform::Behaviour {
public:
    std::vector<PoolElement> pool;

    // The first inactive object of the first element whose id matches exactly; a missing
    // object on the way is logged and skipped. False when none is free.
    bool TryToGetObject(const std::string& id, platform::Handle<platform::GameObject>& object);
    // Activates a free object at `parent`'s world position and rotation and deactivates it
    // again after `duration` seconds. Nothing when none is free.
    void ShowObject(const std::string& id, platform::Transform* parent, float duration);

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnable() override;
};

}  // namespace game::Meta::World
