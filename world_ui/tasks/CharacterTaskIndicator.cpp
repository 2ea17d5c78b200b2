/*
 * Turns a tap on a character's chore marker into a filled task window. OnClickAction passes the
 * stored chore to the static OpenTaskWindow, which asks the windows controller to show the window
 * and hands it a callback. That callback builds a DailyTaskView, gives it the timer and the chore,
 * and attaches it last.
 */
#include "world_ui/tasks/CharacterTaskIndicator.h"

#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/tasks/DailyTaskView.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

void CharacterTaskIndicator::SetTrackable(DailyTaskTrackable trackable) { _trackable = std::move(trackable); }

void CharacterTaskIndicator::OnClickAction() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (ActivitiesHelper::HasBlockedConditions()) return;
    OpenTaskWindow(_trackable);
}

void CharacterTaskIndicator::OpenTaskWindow(DailyTaskTrackable trackable) {
    Contexts* contexts = Contexts::sharedInstance().get();
    IWindowsController* windows = contexts ? ContextsFlags::Windows(*contexts) : nullptr;
    if (!windows) return;
    // The chore is moved into the callback, which owns it and does not depend on the indicator
    // still existing.
    auto fill = [trackable = std::move(trackable)](IWindow* window) {
        auto* taskWindow = dynamic_cast<TaskWindow*>(window);
        Contexts* shown = Contexts::sharedInstance().get();
        if (!taskWindow || !shown) return;
        auto view = platform::MakeRef<DailyTaskView>(TaskName);
        PlayerDataEntity* timer = shown->playerData()->GetTimer(CooldownTypes::DailyTasks);
        // Without a daily cooldown the view gets null and follows nothing.
        view->AddTimer(timer && timer->hasCooldown() ? timer->cooldown()->value : nullptr);
        view->SetTask(trackable);
        taskWindow->SetView(view);
    };
    windows->Show(WindowType::TaskWindow, std::function<void(IWindow*)>(std::move(fill)), WindowSource::Default);
}

}  // namespace game
