/*
 * Asks the location's indicators view to rebuild its list, looking the view up anew on every
 * refresh instead of keeping a pointer to it.
 */
#include "world/objects/IndicatorUpdateSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/GameUIMatcher.h"
#include "ui/config/MetaLinks.h"
#include "ui/indicators/IndicatorsView.h"

namespace game {

IndicatorUpdateSystem::IndicatorUpdateSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->gameUI()->CreateCollector({GameUIMatcher::IndicatorView().AddedOrRemoved()})),
      _contexts(std::move(contexts)) {}

void IndicatorUpdateSystem::Initialize() { Refresh(); }

IndicatorsView* IndicatorUpdateSystem::LocationIndicatorsView(Contexts& contexts) {
    MetaDataContext& metaData = *contexts.metaData();
    if (!metaData.hasMetaLinks()) return nullptr;
    auto* links = dynamic_cast<MetaLinks*>(metaData.metaLinks()->links.Get());
    // Null as well when the links are of another type or their view is gone; Refresh then does
    // nothing.
    return links ? links->indicatorsView.Get() : nullptr;
}

// The collector gathers removals too, and this drops entities that no longer have a view. If one
// indicator goes and another comes in the same frame, the second still brings a refresh.
bool IndicatorUpdateSystem::Filter(GameUIEntity* entity) { return entity->hasIndicatorView(); }

void IndicatorUpdateSystem::Execute(std::vector<GameUIEntity*>&) { Refresh(); }

void IndicatorUpdateSystem::Refresh() {
    if (IndicatorsView* view = LocationIndicatorsView(*_contexts)) view->RefreshIndicators();
}

}  // namespace game
