/*
 * Drives the task window of a found box in two modes, chosen by whether a cooldown is present.
 * Without one it shows the full duration and the ordinary conditions; with one, each timer update
 * recalculates the price of finishing early, which is shown on the complete button. Completing
 * hands over to the box or leads to the minions or the gem offer, and cancelling asks first. Both
 * share a click latch, which OnDisable releases.
 */
#include "world_ui/tasks/FindBoxTaskView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/Contexts.h"
#include "core/data/Cooldown.h"
#include "core/flags/ContextsFlags.h"
#include "core/helpers/TimeHelper.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/scene/GameObject.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/tasks/ResourceElement.h"
#include "activities/TaskActivityModels.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

namespace {

template <class T>
void SetActive(const platform::Handle<T>& component, bool value) {
    if (component) component->gameObject()->SetActive(value);
}

// This plain overload covers handles that already hold a game object, where the template would
// look for one through a component. Both ignore an empty handle.
void SetActive(const platform::Handle<platform::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

std::string Localized(const char* token) { return LocalizationHelper::GetStringByToken(token); }

}  // namespace

FindBoxTaskView::FindBoxTaskView(std::string name) : BuildingTaskView(std::move(name)) {}

FindBoxTaskView::~FindBoxTaskView() = default;

void FindBoxTaskView::SetBox(platform::Handle<IFindBoxView> view, platform::Ref<IBoxVariant> variant) {
    _findBoxView = std::move(view);
    _variant = std::move(variant);
}

// 60 seconds give 1 minute and 61 give 2; -120 would give -2 and is raised to 0.
int32_t FindBoxTaskView::RemainingMinutes(double lostSeconds) {
    // A timer past its end owes nothing.
    return std::max(0, static_cast<int32_t>(std::ceil(lostSeconds / 60.0)));
}

// Once a click is accepted, further completing and cancelling are refused until the player answers
// No to the cancel question or the view is disabled.
bool FindBoxTaskView::CanClick() { return BuildingTaskView::CanClick() && !_isClicked; }

void FindBoxTaskView::UpdateData() {
    BuildingTaskView::UpdateData();
    if (cooldown) SetActive(elements.CancelButton, true);
}

void FindBoxTaskView::UpdateHeader() {
    BuildingTaskView::UpdateHeader();
    if (elements.ConditionHeader) elements.ConditionHeader->set_text(Localized(cooldown ? RemainedLabel : DefaultLabel));
}

void FindBoxTaskView::UpdatePosition() {
    if (IFindBoxView* box = _findBoxView.Get()) MoveCameraToTarget(box->BoxPosition());
}

void FindBoxTaskView::UpdateConditions() {
    SetActive(elements.TimerRoot, true);
    if (!cooldown) {
        IFindBoxView* box = _findBoxView.Get();
        if (box && elements.TimerText)
            elements.TimerText->set_text(TimeHelper::FormattedDate(platform::TimeSpan::FromHours(box->GetDuration())));
        BuildingTaskView::UpdateConditions();
        return;
    }
    // While the box opens, the price belongs on the button, so the ordinary slots are hidden and
    // the first condition alone is shown there.
    for (const platform::Handle<RequiredElement>& slot : elements.RequieredItems) SetActive(slot, false);
    if (conditions.empty() || !elements.CompleteButton) return;
    const platform::Handle<RequiredElement>& price = elements.CompleteButton->RequiredElement();
    if (!price) return;
    SetActive(price, true);
    price->Initialize(conditions.front(), false);
}

void FindBoxTaskView::UpdateButtonBuy() {
    if (elements.CompleteButton)
        elements.CompleteButton->SetVariant(cooldown ? TaskCompleteButtonVariant::SpeedUp : TaskCompleteButtonVariant::Buy);
}

// The conditions are replaced on each update, but redrawn only when the first value differs from
// the last one drawn. At 125 and 121 seconds left the variant is asked for 3 minutes, at 120 for
// 2.
void FindBoxTaskView::OnTimerUpdate(Cooldown& timer) {
    if (elements.TimerText) elements.TimerText->set_text(timer.ToString());
    if (!_variant) return;
    conditions = _variant->GetConditions(RemainingMinutes(timer.LostTime().TotalSeconds()));
    if (conditions.empty() || conditions.front().value == _lastConditionValue) return;
    _lastConditionValue = conditions.front().value;
    UpdateConditions();
}

// The outcomes are tried in order: enough resources, too few minions, nothing to pay, and last the
// gem offer. The empty list must be ruled out before front() is read for that offer.
void FindBoxTaskView::OnComplete() {
    if (!CanClick()) return;
    _isClicked = true;
    RemovePlayerReaction();
    if (ContextsResources::HasResources(*contexts, conditions)) {
        SharedAudioCalls::PlayAudioClip(TAudio::start_button);
        if (IFindBoxView* box = _findBoxView.Get()) box->Complete();
        if (window) window->Close();
        return;
    }
    if (IsNotEnoughMinions()) {
        SharedAudioCalls::PlayAudioClip(TAudio::click);
        CloseWithAfterHide(&PlotTaskView::MoveToMinion);
        return;
    }
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (conditions.empty()) {
        if (window) window->Close();
        return;
    }
    // The after-hide handler takes no arguments, so the price is kept in a field before closing.
    _noGemsPrice = static_cast<int32_t>(conditions.front().value);
    // The cast to a base member pointer is valid because the handler is called on a
    // FindBoxTaskView. OpenNoGems repeats the same cast to name the same handler for removal.
    CloseWithAfterHide(static_cast<void (PlotTaskView::*)()>(&FindBoxTaskView::OpenNoGems));
}

// Removes itself first, so a later hiding does not bring the offer up again.
void FindBoxTaskView::OpenNoGems() {
    RemoveAfterHide(static_cast<void (PlotTaskView::*)()>(&FindBoxTaskView::OpenNoGems));
    if (window) window->NoGemsWindow(_noGemsPrice);
}

void FindBoxTaskView::OnCancel() {
    if (!CanClick()) return;
    _isClicked = true;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    IWindowsController* windows = ContextsFlags::Windows(*contexts);
    if (!windows) return;
    // The message box may outlive this view, so its answers hold a weak pointer and do nothing
    // once the view is gone. Yes leaves the latch set; No releases it.
    std::weak_ptr<ATaskView> weak = weak_from_this();
    windows->Show(
        WindowType::MessageBoxWindow,
        [weak](IWindow* shown) {
            auto* box = dynamic_cast<IMessageBoxWindow*>(shown);
            if (!box) return;
            box->SetMessageTwoBtns(
                Localized(CancelTitle), Localized(CancelDescription), Localized(CancelYes), Localized(CancelNo),
                [weak] {
                    if (auto self = std::dynamic_pointer_cast<FindBoxTaskView>(weak.lock())) self->Cancel();
                },
                [weak] {
                    if (auto self = std::dynamic_pointer_cast<FindBoxTaskView>(weak.lock())) self->_isClicked = false;
                });
            box->SetCloseAllWindows(true);
        },
        WindowSource::Default);
}

void FindBoxTaskView::Cancel() {
    if (IFindBoxView* box = _findBoxView.Get()) box->OnCancel();
}

// Undoes what UpdateData and UpdateConditions switched on, and releases the latch for the next
// showing.
void FindBoxTaskView::OnDisable() {
    BuildingTaskView::OnDisable();
    _isClicked = false;
    SetActive(elements.TimerRoot, false);
    SetActive(elements.CancelButton, false);
    if (elements.CompleteButton) SetActive(elements.CompleteButton->RequiredElement(), false);
}

}  // namespace game
