/*
 * Passes camera changes on to the indicators view, found on each refresh through the lookup of
 * IndicatorUpdateSystem; without a view nothing happens.
 */
#include "world/objects/IndicatorsPositionSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/generated/InputMatcher.h"
#include "ui/indicators/IndicatorsView.h"
#include "world/objects/IndicatorUpdateSystem.h"

namespace game {

IndicatorsPositionSystem::IndicatorsPositionSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(
          {InputMatcher::CameraPosition().Added(), InputMatcher::CameraZoom().Added()})),
      _contexts(std::move(contexts)) {}

void IndicatorsPositionSystem::Activate() {
    ReactiveSystem::Activate();
    // Places the indicators even if the camera does not change after activation.
    Refresh();
}

// The changed entity is not examined, because RefreshPositions is called without it.
bool IndicatorsPositionSystem::Filter(InputEntity*) { return true; }

void IndicatorsPositionSystem::Execute(std::vector<InputEntity*>&) { Refresh(); }

void IndicatorsPositionSystem::Refresh() {
    if (IndicatorsView* view = IndicatorUpdateSystem::LocationIndicatorsView(*_contexts)) view->RefreshPositions();
}

}  // namespace game
