#pragma once
// The timer marker over a found box being opened: its finish button collects the box once the
// opening is over; the task window it opens shows the box.

#include <utility>

#include "platform/scene/Handle.h"
#include "world_ui/tasks/TimerIndicator.h"

namespace game {

class IFindBoxView;

class FindBoxIndicator : public TimerIndicator {
public:
    FindBoxIndicator() { indicatorType = IndicatorType::FindBox; }
    // A copy keeps the designer's fields, not the box.
    FindBoxIndicator(const FindBoxIndicator& o) : TimerIndicator(o) {}

    void SetView(platform::Handle<IFindBoxView> view) { _view = std::move(view); }
    IFindBoxView* View() const { return _view.Get(); }

    // Only while no activity blocks and a location scene is active.
    void OnCompleteButton() override;
    void OnInfoButton() override {}
    void OnShownWindowAction(IWindow* window) override;

private:
    platform::Handle<IFindBoxView> _view;
};

}  // namespace game
