#include "world_ui/camera/FocusOnDecorationQuestBehaviour.h"

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/UIServices.h"
#include "platform/loop/Routine.h"
#include "world_ui/camera/FocusSupport.h"
#include "world_ui/tasks/DecorationTaskView.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

namespace {

// The order is read when the window has shown, so an order saved in between is the one sold.
void FillWindow(IWindow* window) {
    auto* taskWindow = dynamic_cast<TaskWindow*>(window);
    if (!taskWindow) return;
    platform::Ref<DecorationOrderTrackable> order;
    if (const TrackableConfig* saved = TrackableConfig::Saved()) order = saved->DecorationOrder;
    auto view = platform::MakeRef<DecorationTaskView>(FocusOnDecorationQuestBehaviour::TaskName);
    view->SetDecorationData(order);  // keeps the order and generates the price and the reward
    taskWindow->SetView(view);
}

platform::Routine OpenOrder(float delay) {
    co_yield platform::WaitForSeconds{delay};
    if (IWindowsController* windows = FocusSupport::Windows(*Contexts::sharedInstance()))
        windows->Show(WindowType::TaskWindow, &FillWindow, WindowSource::Default);
}

}  // namespace

void FocusOnDecorationQuestBehaviour::Focus() {
    const float delay = FocusSupport::BehaviourDelay(*Contexts::sharedInstance());
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StartCoroutine(OpenOrder(delay));
}

}  // namespace game
