/*
 * Connects one task's data to the task window's widgets and leaves the drawing to derived views.
 * SetData stores the widgets, Initialize wires the buttons and runs UpdateData, and AddTimer
 * follows a cooldown; button and timer events then reach the virtual handlers through guarded
 * delegates. Each subscription is remembered in a subscribed member beside its delegate, so it can
 * be undone even after elements or cooldown has changed. OnDisable undoes both kinds, OnEnable
 * restores them, and the destructor undoes whatever is left.
 */
#include "world_ui/tasks/ATaskView.h"

#include <utility>

#include "core/Contexts.h"
#include "core/data/Cooldown.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/ElementStatus.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskThinksPopup.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

namespace {

// A handler that keeps the view alive while it runs (a view may close the window, and the window
// may drop it) and does nothing once the view is gone.
template <class... A>
platform::Delegate<void(A...)> Guarded(ATaskView* view, void (ATaskView::*method)(A...)) {
    std::weak_ptr<ATaskView> weak = view->weak_from_this();
    // There is no shared owner to watch, for example before a shared pointer holds the view, so
    // the handler binds the raw pointer and relies on the destructor's Unsubscribe.
    if (weak.expired()) return platform::Bind(view, method);
    return platform::Delegate<void(A...)>([weak, method](A... args) {
        if (platform::Ref<ATaskView> self = weak.lock()) ((*self).*method)(args...);
    });
}

}  // namespace

ATaskView::ATaskView(std::string taskName_) : contexts(Contexts::sharedInstance()), taskName(std::move(taskName_)) {}

// Unsubscribe is not virtual, so no derived override is needed here, where the derived part is
// already destroyed.
ATaskView::~ATaskView() { Unsubscribe(); }

void ATaskView::SetData(const TaskWindowElements& windowElements, const platform::Handle<TaskWindow>& taskWindow) {
    elements = windowElements;
    window = taskWindow;
    OnWindowData();
}

void ATaskView::SetResources(std::vector<Resource> taskConditions, std::vector<Resource> taskRewards) {
    conditions = std::move(taskConditions);
    rewards = std::move(taskRewards);
}

void ATaskView::SetResourceFromDB() {
    conditions = QuestHelper::GetQuestCondition(taskName).resources;
    std::optional<ResourceList> reward = QuestHelper::GetQuestReward(taskName);
    rewards = reward ? reward->elements : std::vector<Resource>{};
}

void ATaskView::AddTimer(platform::Ref<Cooldown> timer) {
    // The parameter is its own copy of the reference, so OnEnable can pass cooldown itself without
    // losing it in the move.
    cooldown = std::move(timer);
    // Following the same timer twice would refresh twice per tick.
    if (subscribedTimer_ == cooldown) return;
    // Must come before the delegates are reassigned: the old timer's entries are removed by means
    // of these same members.
    UnsubscribeTimer();
    if (!cooldown) return;
    onTimerComplete_ = Guarded(this, &ATaskView::OnTimerCompleted);
    onTimerUpdate_ = Guarded<Cooldown&>(this, &ATaskView::OnTimerUpdate);
    cooldown->OnTimerComplete += onTimerComplete_;
    cooldown->OnTimerUpdate += onTimerUpdate_;
    subscribedTimer_ = cooldown;
}

void ATaskView::Initialize() {
    // Removing the old handlers first lets both the window and OnEnable call this without one
    // click running a handler twice.
    UnsubscribeButtons();
    if (elements.CompleteButton) {
        onComplete_ = Guarded(this, &ATaskView::OnComplete);
        elements.CompleteButton->Clicked += onComplete_;
        subscribedComplete_ = elements.CompleteButton;
    }
    if (elements.CancelButton) {
        onCancel_ = Guarded(this, &ATaskView::OnCancel);
        elements.CancelButton->onClick.AddListener(onCancel_);
        subscribedCancel_ = elements.CancelButton;
    }
    if (elements.InfoButton) {
        onInfo_ = Guarded(this, &ATaskView::OnInfoButton);
        elements.InfoButton->onClick.AddListener(onInfo_);
        subscribedInfo_ = elements.InfoButton;
    }
    UpdateData();
}

void ATaskView::UpdateData() {
    UpdateEmotion();
    UpdateHeader();
    UpdateBubble();
    UpdatePosition();
    UpdateConditions();
    UpdateRewards();
    UpdateButtonBuy();
}

bool ATaskView::CanClick() { return window && window->Status() == ElementStatus::Shown; }

void ATaskView::OnEnable() {
    AddTimer(cooldown);
    Initialize();
}

void ATaskView::OnDisable() {
    UnsubscribeTimer();
    if (elements.ThinksPopup) elements.ThinksPopup->HideInstant();
    UnsubscribeButtons();
}

void ATaskView::UnsubscribeTimer() {
    if (!subscribedTimer_) return;
    subscribedTimer_->OnTimerComplete -= onTimerComplete_;
    subscribedTimer_->OnTimerUpdate -= onTimerUpdate_;
    subscribedTimer_ = nullptr;
}

// Works on the buttons recorded at wiring, not on elements, which SetData may have replaced since.
void ATaskView::UnsubscribeButtons() {
    if (subscribedComplete_) subscribedComplete_->Clicked -= onComplete_;
    if (subscribedCancel_) subscribedCancel_->onClick.RemoveListener(onCancel_);
    if (subscribedInfo_) subscribedInfo_->onClick.RemoveListener(onInfo_);
    subscribedComplete_ = nullptr;
    subscribedCancel_ = nullptr;
    subscribedInfo_ = nullptr;
}

void ATaskView::Unsubscribe() {
    UnsubscribeTimer();
    UnsubscribeButtons();
}

}  // namespace game
