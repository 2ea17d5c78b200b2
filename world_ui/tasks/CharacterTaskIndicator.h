#pragma once
// The marker over a character with an open daily chore: a tap opens the task window on that
// chore. It hangs from the character and is never placed on screen by the indicator manager.

#include "activities_common/TrackableConfig.h"
#include "ui/indicators/IndicatorView.h"
#include "activities_common/IDailyTaskIndicator.h"

namespace game {

class CharacterTaskIndicator : public IndicatorView, public IDailyTaskIndicator {
public:
    // The task name of the chore view in the task window.
    static constexpr const char* TaskName = "chores";

    CharacterTaskIndicator() { indicatorType = IndicatorType::CharacterTask; }
    // A copy keeps the designer's fields, not the chore.
    CharacterTaskIndicator(const CharacterTaskIndicator& o) : IndicatorView(o) {}

    void SetTrackable(DailyTaskTrackable trackable) override;
    const DailyTaskTrackable& Trackable() const noexcept { return _trackable; }

    bool CanMove() const override { return false; }
    // The click sound always; the task window only while no activity blocks.
    void OnClickAction() override;

    // Shows the task window and, once shown, fills it with the chore and the day's timer. The
    // notebook's chore rows open the window this way too.
    static void OpenTaskWindow(DailyTaskTrackable trackable);

private:
    DailyTaskTrackable _trackable;
};

}  // namespace game
