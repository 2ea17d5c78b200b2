/*
 * Switches all of a state's living scene views on or off in one call.
 */
#include "world/CustomizableState.h"

#include "platform/scene/GameObject.h"

namespace game::Meta::World {

void CustomizableState::SetViewsState(bool active) const {
    for (const platform::Handle<platform::GameObject>& view : views)
        if (view) view->SetActive(active);
}

}  // namespace game::Meta::World
