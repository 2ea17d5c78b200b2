/*
 * Words the unlock hint, attaches it to an icon and keeps one countdown that hides it. Show
 * replaces the countdown, then the base class shows the popup and TextFor supplies the words.
 * Hide, HideInstant and OnDestroy all end in DisposeTimer, so no countdown outlives the popup it
 * was started for.
 */
#include "activities/photofeed/IconSelectPopup.h"

#include <string>

#include "core/data/StatisticAction.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {

std::string CountText(const char* token, int32_t count) {
    return LocalizationHelper::GetStringByToken(token, IconSelectPopup::CountParameter, std::to_string(count));
}

}  // namespace

// The timer is left out, since its callback holds a handle to the original popup and not to the
// copy.
IconSelectPopup::IconSelectPopup(const IconSelectPopup& o) : BasePopup(o), timeToHide(o.timeToHide), _rect(o._rect) {}

IconSelectPopup::~IconSelectPopup() = default;

void IconSelectPopup::SetPosition(platform::RectTransform& target) {
    if (!_rect) return;
    _rect->SetParent(&target, false);
    // The popup is a child of the target here, so the offset is in the target's space: a target
    // 120 high gives an offset of 0, 120.
    _rect->anchoredPosition = {0.0f, platform::RectLayout::GetRect(target).height};
}

void IconSelectPopup::Show(ActionType actionType, const ActionParams& data) {
    // Only the latest show's timer may hide the popup: an earlier one would cut it short.
    DisposeTimer();
    _disposableTimer = GetTimer();
    BasePopup::Show();
    SetText(actionType, data);
}

platform::Ref<platform::IDisposable> IconSelectPopup::GetTimer() {
    const platform::Handle<IconSelectPopup> self(this);
    // The callback holds a handle instead of this, so a tick that comes after the popup is gone
    // finds null and does nothing.
    return platform::Observables::Timer(timeToHide).Subscribe([self](const int64_t&) {
        if (IconSelectPopup* popup = self.Get()) popup->Hide();
    });
}

std::string IconSelectPopup::TextFor(ActionType actionType, const ActionParams& data) {
    switch (actionType) {
        case ActionType::CompleteQuest:
            return LocalizationHelper::GetStringByToken("gui/quest_completed") + " " +
                   LocalizationHelper::GetStringByToken("quests_title/title_" + data.Parameter1);
        case ActionType::LevelUp:
            // The condition stores the level reached before the one that unlocks.
            return CountText("gui/level_reached", data.Count + 1);
        case ActionType::ToolsUse:
            return CountText("gui/tools_used", data.Count);
        case ActionType::OpenChest:
            return CountText("gui/chests_opened", data.Count);
        case ActionType::FinishEventWithPrize:
            return CountText("gui/event_finished", data.Count);
        case ActionType::CollectCoinsOnBoard:
            return CountText("gui/coins_collected", data.Count);
        case ActionType::CollectionCardOpen:
            return CountText("gui/card_parts_opened", data.Count);
        case ActionType::CompleteCollection:
            return LocalizationHelper::GetStringByToken("gui/cards_completed");
        case ActionType::CompleteOrder:
            return CountText("gui/order_completed", data.Count);
        case ActionType::CompleteRating:
            return LocalizationHelper::GetStringByToken("gui/rating_completed");
        default:
            // An action without a text yields an empty string, which SetText still writes, so the
            // previous hint does not stay on the label.
            return {};
    }
}

void IconSelectPopup::SetText(ActionType actionType, const ActionParams& data) { SetText(TextFor(actionType, data)); }

void IconSelectPopup::SetText(const std::string& value) {
    if (text) text->set_text(value);
}

void IconSelectPopup::Hide() {
    // An early hide also cancels the countdown, and when the countdown itself calls this,
    // DisposeTimer drops the spent timer so that HasTimer turns false.
    BasePopup::Hide();
    DisposeTimer();
}

void IconSelectPopup::HideInstant() {
    BasePopup::HideInstant();
    DisposeTimer();
}

void IconSelectPopup::DisposeTimer() {
    if (!_disposableTimer) return;
    // Moved out first: the timer's own tick may be what disposes it.
    platform::Ref<platform::IDisposable> timer = std::move(_disposableTimer);
    // The member is empty before Dispose runs, so a nested call returns at the check above.
    _disposableTimer = nullptr;
    timer->Dispose();
}

void IconSelectPopup::OnDestroy() {
    // The countdown stops before the base class tears down what Hide would use.
    DisposeTimer();
    BasePopup::OnDestroy();
}

void IconSelectPopup::OnRemap(platform::ObjectRemap& remap) {
    BasePopup::OnRemap(remap);
    remap.Remap(_rect);
}

}  // namespace game
