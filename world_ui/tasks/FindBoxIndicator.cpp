/*
 * Passes the finish tap and the opened task window on to the box view, if there still is one.
 */
#include "world_ui/tasks/FindBoxIndicator.h"

#include "activities_common/ActivitiesHelper.h"
#include "activities/TaskActivityModels.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

void FindBoxIndicator::OnCompleteButton() {
    if (ActivitiesHelper::HasBlockedConditions() || !ActivitiesHelper::IsMetaScene()) return;
    if (IFindBoxView* view = _view.Get()) view->RecieveReward();
}

// A window of another type skips the box, but the base class hears of it too.
void FindBoxIndicator::OnShownWindowAction(IWindow* window) {
    if (auto* taskWindow = dynamic_cast<IFindBoxTaskWindow*>(window))
        if (IFindBoxView* view = _view.Get()) view->OnOpenWindow(*taskWindow);
    TimerIndicator::OnShownWindowAction(window);
}

}  // namespace game
