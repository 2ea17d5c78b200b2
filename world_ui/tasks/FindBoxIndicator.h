#pragma once
// The timer marker over a found box being opened: its finish button collects the box once the
// opening is over; the task window it opens shows the box.

#include <string>
#include <utility>

#include "activities/TaskActivityModels.h"
#include "platform/scene/Handle.h"
#include "world_ui/tasks/TimerIndicator.h"

namespace game {

class FindBoxIndicator : public TimerIndicator, public IFindBoxIndicator {
public:
    FindBoxIndicator() { indicatorType = IndicatorType::FindBox; }
    // A copy keeps the designer's fields, not the box.
    FindBoxIndicator(const FindBoxIndicator& o) : TimerIndicator(o) {}

    void SetView(platform::Handle<IFindBoxView> view) override { _view = std::move(view); }
    void StartTimer(const std::string& timerId, platform::TimeSpan startTime) override {
        TimerIndicator::StartTimer(timerId, startTime);
    }
    void FinishTimer() override { TimerIndicator::FinishTimer(); }
    void RemoveCooldown() override { TimerIndicator::RemoveCooldown(); }
    IFindBoxView* View() const { return _view.Get(); }

    // Only while no activity blocks and a location scene is active.
    void OnCompleteButton() override;
    void OnInfoButton() override {}
    void OnShownWindowAction(IWindow* window) override;

private:
    platform::Handle<IFindBoxView> _view;
};

}  // namespace game
