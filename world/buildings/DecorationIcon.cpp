/*
 * Turns a tap into a Start signal on the customizable entity whose ID matches decorationID;
 * without such an entity the tap does nothing.
 */
#include "world/buildings/DecorationIcon.h"

#include "core/Contexts.h"
#include "core/generated/WorldMatcher.h"
#include "world/objects/WorldHelper.h"

namespace game {

void DecorationIcon::OnClick() {
    WorldEntity* entity = nullptr;
    if (WorldHelper::TryToGetWorldEntity(decorationID, WorldMatcher::AllOf({WorldMatcher::Customizable(), WorldMatcher::ID()}), entity))
        entity->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::Indicator);
}

}  // namespace game
