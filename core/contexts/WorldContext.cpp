/*
 * Switches decoration mode and finds decoration icons, reaching the world context through the
 * shared root, which must already exist.
 */
#include "core/contexts/WorldContext.h"

#include "core/Contexts.h"
#include "platform/scene/Object.h"

namespace game {

namespace {
WorldContext& SharedWorld() { return *Contexts::sharedInstance()->world(); }
}  // namespace

void WorldContext::StartDecorationMode() { SharedWorld().set_isDecorationMode(true); }

void WorldContext::ExitDecorationMode() { SharedWorld().set_isDecorationMode(false); }

platform::Sprite* WorldContext::GetCustomizableSprite(const std::string& id, int32_t stateNumber) {
    for (WorldEntity* entity : *SharedWorld().GetGroup(WorldMatcher::Customizable())) {
        if (entity->hasID() && entity->iD()->value == id) {
            ICustomizable* target = entity->customizable()->target.Get();
            // The first entity with the id ends the search, so an empty target gives null here
            // even if a later entity has the same id.
            return target ? target->GetStateIcon(stateNumber) : nullptr;
        }
    }
    return nullptr;
}

}  // namespace game
