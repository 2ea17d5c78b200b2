/*
 * Turns the gameUI group of marker entities into a list of handles, then moves each marker still
 * alive to the screen point it computes for itself.
 */
#include "ui/indicators/IndicatorsView.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "ui/indicators/IndicatorView.h"

namespace game {

void IndicatorsView::RefreshIndicators() {
    _indicators.clear();
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    for (GameUIEntity* entity : *contexts->gameUI()->GetGroup(GameUIMatcher::IndicatorView())) {
        auto* view = dynamic_cast<IndicatorView*>(entity->indicatorView()->value.Get());
        if (view) _indicators.emplace_back(view);
    }
}

void IndicatorsView::RefreshPositions() {
    if (_indicators.empty()) RefreshIndicators();
    for (const platform::Handle<IndicatorView>& handle : _indicators) {
        IndicatorView* view = handle.Get();
        if (!view) continue;
        platform::Vector3 position;
        // The returned flag is dropped: a point held at the edge is placed just like one inside
        // the usable area.
        view->GetPositionForIndicator(position);
        view->SetPosition(position);
    }
}

}  // namespace game
