/*
 * Keeps a HUD button in step with the saved day of chores. OnAwakeAction reads the saved state for
 * the first look and registers for the daily task event; on a later event OnDailyTaskEvent reads
 * that state again and updates the visibility, pulse and timer. _withTweens carries the pulse
 * decision across disabling, since OnDisableAction kills the tween and OnEnableAction starts it
 * again from the flag. OnDestroyAction undoes the listener and the timer subscription.
 */
#include "world_ui/tasks/DailyTaskHUDButton.h"

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/ActivitiesEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/tasks/DailyTaskRewardButton.h"

namespace game {

namespace {

DailyTasksTrackable* SavedDay() {
    TrackableConfig* saved = TrackableConfig::Saved();
    return saved ? saved->DailyTasks.get() : nullptr;
}

}  // namespace

void DailyTaskHUDButton::OnAwakeAction() {
    WindowButton::OnAwakeAction();
    const DailyTasksTrackable* day = SavedDay();
    if (!day || !day->IsStarted || day->IsRewardRecieved) {
        _withTweens = false;
        SetShown(false);
        UnsubscribeTimer();
    } else {
        // A day already finished when the button appears pulses at once, not at the next event.
        _withTweens = day->HasTasks() && day->IsCompleted();
        SetShown(true);
        SubscribeTimer();
    }
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    ActivitiesContext& activities = *contexts->activities();
    // The event component must exist before its entity can be fetched and listened on, so a
    // neutral value is set when there is none.
    if (!activities.hasDailyTaskEvent()) activities.SetDailyTaskEvent(DailyAction::None);
    ActivitiesEntity* entity = activities.dailyTaskEventEntity();
    entity->AddDailyTaskEventListener(this);
    _listenedEntity = entity;
    _listenedCreationIndex = entity->creationIndex();
    _listenedContexts = contexts;
}

void DailyTaskHUDButton::OnDestroyAction() {
    // The listener reference would read as dead, but the entry would stay on the entity for good.
    const platform::Ref<Contexts> contexts = _listenedContexts.lock();
    // The order matters: the entity pointer is read only once the contexts are known to be alive,
    // and the listener is removed only from the same, still enabled entity.
    if (contexts && _listenedEntity && _listenedEntity->isEnabled() &&
        _listenedEntity->creationIndex() == _listenedCreationIndex && _listenedEntity->hasDailyTaskEventListener())
        _listenedEntity->RemoveDailyTaskEventListener(this, false);
    _listenedEntity = nullptr;
    _listenedContexts.reset();
    UnsubscribeTimer();
    StopPulse();
    WindowButton::OnDestroyAction();
}

void DailyTaskHUDButton::OnDailyTaskEvent(ActivitiesEntity* entity, const DailyAction& action) {
    (void)entity;
    (void)action;
    // The event only signals a change; its entity and action are ignored and the saved day
    // decides.
    const DailyTasksTrackable* day = SavedDay();
    if (!day || !day->IsStarted) return;
    if (day->IsRewardRecieved) {
        SetShown(false);
        UnsubscribeTimer();
        return;
    }
    _withTweens = day->HasTasks() && day->IsCompleted();
    if (_withTweens)
        Pulse();
    else
        StopPulse();
    SubscribeTimer();
    SetShown(true);
}

void DailyTaskHUDButton::OnEnableAction() {
    WindowButton::OnEnableAction();
    if (_withTweens) Pulse();
}

void DailyTaskHUDButton::OnDisableAction() {
    platform::Tweens::Kill(transform());
    WindowButton::OnDisableAction();
}

void DailyTaskHUDButton::OnClickAction() {
    if (DailyTaskRewardButton::IsAllTaskCompleted()) {
        if (const DailyTasksTrackable* day = SavedDay()) DailyTaskRewardButton::RecieveReward(*day);
        return;
    }
    WindowButton::OnClickAction();
}

void DailyTaskHUDButton::OnShownWindowAction(IWindow* window) {
    if (auto* notebook = dynamic_cast<NotebookWindow*>(window)) notebook->SetActiveTab(0);
    WindowButton::OnShownWindowAction(window);
}

void DailyTaskHUDButton::SubscribeTimer() {
    // OnDailyTaskEvent calls this on each event of a started day whose reward is not yet taken;
    // the flag keeps it to one subscription.
    if (_isSubscribed) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataEntity* timer = contexts ? contexts->playerData()->GetTimer(CooldownTypes::DailyTasks) : nullptr;
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) return;
    _isSubscribed = true;
    _cooldown = timer->cooldown()->value;
    // The handle lets a late tick find the button gone instead of calling into a destroyed object.
    const platform::Handle<DailyTaskHUDButton> self(this);
    _onTimerUpdate = platform::Delegate<void(Cooldown&)>([self](Cooldown& c) {
        if (DailyTaskHUDButton* owner = self.Get()) owner->OnTimerUpdate(c);
    });
    _cooldown->OnTimerUpdate += _onTimerUpdate;
    // Fills the label at once instead of leaving it as it was until the next tick.
    OnTimerUpdate(*_cooldown);
}

void DailyTaskHUDButton::UnsubscribeTimer() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    if (_cooldown) _cooldown->OnTimerUpdate -= _onTimerUpdate;
    _cooldown = nullptr;
}

void DailyTaskHUDButton::OnTimerUpdate(Cooldown& cooldown) {
    if (_timer) _timer->set_text(cooldown.ToString());
}

void DailyTaskHUDButton::Pulse() {
    platform::Transform* t = transform();
    // Pulse can run both from an event and from the enabling that follows it; killing the earlier
    // tween keeps them from stacking.
    platform::Tweens::Kill(t);
    // From a scale of 1 the button grows to 1.05 in 0.7 seconds and shrinks back in the next 0.7,
    // a cycle of 1.4 seconds; -1 repeats it until it is killed.
    platform::DOScale(*t, platform::Vector3(PulseScale, PulseScale, 1.0f), PulseSeconds)
        ->SetLoops(-1, platform::LoopType::Yoyo);
}

void DailyTaskHUDButton::StopPulse() {
    platform::Transform* t = transform();
    platform::Tweens::Kill(t);
    // A killed tween leaves the scale wherever it was, for example at 1.03, so it is put back to
    // 1.
    t->set_localScale(platform::Vector3(1.0f, 1.0f, 1.0f));
}

void DailyTaskHUDButton::SetShown(bool shown) { gameObject()->SetActive(shown); }

void DailyTaskHUDButton::OnRemap(platform::ObjectRemap& remap) {
    WindowButton::OnRemap(remap);
    remap.Remap(_timer);
}

}  // namespace game
