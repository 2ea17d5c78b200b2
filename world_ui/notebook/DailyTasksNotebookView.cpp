/*
 * Shows the day's chores with their countdown and common reward, and hides the section when there
 * is nothing to show. OnEnable subscribes to the daily cooldown and draws; while the view is
 * enabled, ticks change only the timer text, and completion runs UpdateView again. UpdateView
 * reads the saved day afresh, fills the rows and shows the reward button once all chores are done.
 * OnDisable ends the subscription, so the two must stay paired.
 */
#include "world_ui/notebook/DailyTasksNotebookView.h"

#include <string>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/Resource.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "core/ui/UIServices.h"
#include "platform/math/Numerics.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "services/config/RemoteConfigs.h"
#include "world_ui/notebook/DailyTaskItem.h"
#include "world_ui/tasks/DailyTaskRewardButton.h"
#include "activities/TaskActivityModels.h"

namespace game {

namespace {

// The saved state of the day's chores; none without one.
const DailyTasksTrackable* SavedDay() {
    // The pointer is borrowed from the saved state, so UpdateView fetches it on each run and does
    // not store it.
    const TrackableConfig* saved = TrackableConfig::Saved();
    return saved ? saved->DailyTasks.get() : nullptr;
}

// The souls of the common reward.
int32_t SoulsForCommonReward(const IDailyTasksConfig& config, const DailyTasksTrackable& day) {
    // Other resource types are ignored, and the fraction is cut once, after summing: values of 2.6
    // and 2.6 would give 5, where cutting each first would give 4.
    double souls = 0;
    for (const Resource& resource : config.GetCommonReward(day))
        if (resource.type == ResourceType::Souls) souls += resource.value;
    return platform::TruncToInt32(souls);
}

}  // namespace

DailyTasksNotebookView::DailyTasksNotebookView(const DailyTasksNotebookView& o)
    : Behaviour(o),
      _items(o._items),
      _view(o._view),
      _timer(o._timer),
      _rewardCounter(o._rewardCounter),
      _rewardButton(o._rewardButton) {}

void DailyTasksNotebookView::Awake() {
    if (_rewardButton) _rewardButton->Clicked += platform::Bind(this, &DailyTasksNotebookView::_rewardButton_Clicked);
}

void DailyTasksNotebookView::OnDestroy() {
    if (_rewardButton) _rewardButton->Clicked -= platform::Bind(this, &DailyTasksNotebookView::_rewardButton_Clicked);
}

// Only closes the windows; this handler neither grants the reward nor redraws the section.
void DailyTasksNotebookView::_rewardButton_Clicked() {
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        if (IWindowsController* windows = ContextsFlags::Windows(*contexts)) windows->HideAllWindows();
}

void DailyTasksNotebookView::OnEnable() {
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) {
        PlayerDataEntity* timer = contexts->playerData()->GetTimer(CooldownTypes::DailyTasks);
        // Kept in a member so that OnDisable unsubscribes from this same cooldown, even if the
        // timer entity holds another by then.
        if (timer && timer->hasCooldown()) _cooldown = timer->cooldown()->value;
    }
    if (_cooldown) {
        _cooldown->OnTimerUpdate += platform::Bind(this, &DailyTasksNotebookView::UpdateTimer);
        _cooldown->OnTimerComplete += platform::Bind(this, &DailyTasksNotebookView::OnCompleteTimer);
    }
    // Runs with or without a timer, so the chores appear even when no cooldown was found.
    UpdateView();
}

void DailyTasksNotebookView::OnDisable() {
    if (_cooldown) {
        _cooldown->OnTimerUpdate -= platform::Bind(this, &DailyTasksNotebookView::UpdateTimer);
        _cooldown->OnTimerComplete -= platform::Bind(this, &DailyTasksNotebookView::OnCompleteTimer);
    }
    // OnEnable assigns _cooldown only when it finds a timer; without this reset it could subscribe
    // again to the one from the previous time.
    _cooldown = nullptr;
}

void DailyTasksNotebookView::UpdateTimer(Cooldown& cooldown) {
    if (_timer) _timer->set_text(cooldown.ToString());
}

void DailyTasksNotebookView::OnCompleteTimer() { UpdateView(); }

void DailyTasksNotebookView::UpdateView() {
    const DailyTasksTrackable* day = SavedDay();
    // Returning here leaves the rows as they were; they are filled again before they matter, on
    // the next run that shows the section.
    if (!day || !day->IsStarted || day->IsRewardRecieved) {
        if (_view) _view->SetActive(false);
        return;
    }
    if (_view) _view->SetActive(true);
    // A day without chores has earned nothing to claim.
    const bool allDone = day->HasTasks() && day->IsCompleted();
    // Stays null when no config is found; the rows then still get their open or done look, and the
    // reward counter keeps its text.
    platform::Ref<IDailyTasksConfig> config;
    RemoteConfigs::TryGetConfigByType(ConfigType::DailyTasks, config);

    for (size_t i = 0; i < _items.size(); ++i) {
        DailyTaskItem* row = _items[i].Get();
        if (!row) continue;
        // Row i shows chore i. With 5 rows and 3 chores, rows 3 and 4 are deactivated; with more
        // chores than rows, the surplus is not shown.
        const bool used = i < day->Tasks.size();
        row->gameObject()->SetActive(used);
        if (used) row->SetData(config.get(), day->Tasks[i], allDone);
    }
    // A day whose reward was received has already returned above, so an active button means a
    // finished day with its reward still unclaimed.
    if (_rewardButton) _rewardButton->gameObject()->SetActive(allDone);
    if (_rewardCounter && config) _rewardCounter->set_text(std::to_string(SoulsForCommonReward(*config, *day)));
}

void DailyTasksNotebookView::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    for (platform::Handle<DailyTaskItem>& item : _items) remap.Remap(item);
    remap.Remap(_view);
    remap.Remap(_timer);
    remap.Remap(_rewardCounter);
    remap.Remap(_rewardButton);
}

}  // namespace game
