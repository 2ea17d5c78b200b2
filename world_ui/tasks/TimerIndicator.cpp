/*
 * Shows the state of a player-data cooldown on a world marker. StartTimer resets the look, lets go
 * of the previous cooldown and subscribes to the new one, whose update event moves the ring and
 * whose complete event calls FinishTimer. The two buttons are bound on awake and lead to the
 * virtual handlers that a derived class fills in. Listeners and cooldown handlers are kept as
 * delegates, so that the same ones can be removed on destruction or restart.
 */
#include "world_ui/tasks/TimerIndicator.h"

#include <algorithm>
#include <cmath>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/PlayerDataEntity.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "ui/indicators/ProgressRing.h"

namespace game {

namespace {

using platform::SetShown;

}  // namespace

TimerIndicator::TimerIndicator(const TimerIndicator& o)
    : IndicatorView(o),
      _finishButton(o._finishButton),
      _openInfoButton(o._openInfoButton),
      _watchIcon(o._watchIcon),
      _timerProgressImage(o._timerProgressImage),
      _animationDuration(o._animationDuration),
      _successColor(o._successColor),
      _bodyComponents(o._bodyComponents) {}

void TimerIndicator::OnAwakeAction() {
    if (_timerProgressImage) _timerProgressImage->set_fillAmount(0.0f);
    const platform::Handle<TimerIndicator> self(this);
    if (_finishButton) {
        _onFinishClick = platform::Delegate<void()>([self] {
            if (TimerIndicator* indicator = self.Get()) indicator->OnCompleteButton();
        });
        _finishButton->onClick.AddListener(_onFinishClick);
        // The button bound is remembered apart from the designer's field, so Unbind removes the
        // listener from the right one even if the field is changed later.
        _boundFinishButton = _finishButton;
    }
    if (_openInfoButton) {
        _onInfoClick = platform::Delegate<void()>([self] {
            if (TimerIndicator* indicator = self.Get()) indicator->OnInfoButton();
        });
        _openInfoButton->onClick.AddListener(_onInfoClick);
        _boundInfoButton = _openInfoButton;
    }
    IndicatorView::OnAwakeAction();
}

// The button, the cooldown and the tween system can outlive the marker, so each is released before
// the base class tears down.
void TimerIndicator::OnDestroyAction() {
    Unbind();
    RemoveCooldown();
    if (_timerProgressImage) platform::Tweens::Kill(_timerProgressImage.Get());
    IndicatorView::OnDestroyAction();
}

void TimerIndicator::Unbind() {
    if (_boundFinishButton) _boundFinishButton->onClick.RemoveListener(_onFinishClick);
    if (_boundInfoButton) _boundInfoButton->onClick.RemoveListener(_onInfoClick);
    _boundFinishButton = nullptr;
    _boundInfoButton = nullptr;
}

void TimerIndicator::StartTimer(const std::string& timerId, platform::TimeSpan startTime) {
    _isTimerFinished = false;
    SetShown(_openInfoButton.Get(), true);
    // A restart after the end brings back the running look that FinishTimer hid.
    SetShown(_watchIcon.Get(), true);
    if (_watchIcon) platform::DOScale(*_watchIcon, 1.0f, _animationDuration);
    if (_timerProgressImage) {
        // A fill still running from the last timer would overwrite the reset to 0.
        platform::Tweens::Kill(_timerProgressImage.Get());
        _timerProgressImage->set_fillAmount(0.0f);
    }
    SetShown(_timerProgressImage.Get(), true);
    SetShown(_finishButton.Get(), false);
    // A restart must not leave the old timer's handlers behind.
    RemoveCooldown();
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataEntity* timer = contexts ? contexts->playerData()->GetTimer(timerId) : nullptr;
    _startTime = startTime;
    // Without a matching timer the marker keeps its running look with an empty ring, and nothing
    // moves it on.
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) return;
    _cooldown = timer->cooldown()->value;
    // A cooldown already over is finished here directly, and no handlers are added to it.
    if (_cooldown->IsComplete()) {
        FinishTimer();
        return;
    }
    // The handlers hold a handle and not this, so an event that comes after the marker is gone
    // does nothing.
    const platform::Handle<TimerIndicator> self(this);
    _onUpdate = platform::Delegate<void(Cooldown&)>([self](Cooldown& c) {
        if (TimerIndicator* indicator = self.Get()) indicator->UpdateTimer(c);
    });
    _onComplete = platform::Delegate<void()>([self] {
        if (TimerIndicator* indicator = self.Get()) indicator->FinishTimer();
    });
    _cooldown->OnTimerUpdate += _onUpdate;
    _cooldown->OnTimerComplete += _onComplete;
}

// Leaves the cooldown followed: its handlers stay until RemoveCooldown, a restart or destruction.
void TimerIndicator::FinishTimer() {
    for (const auto& image : _bodyComponents)
        if (image) image->color = _successColor;
    SetShown(_openInfoButton.Get(), false);
    SetShown(_watchIcon.Get(), false);
    SetShown(_timerProgressImage.Get(), false);
    SetShown(_finishButton.Get(), true);
    _isTimerFinished = true;
}

void TimerIndicator::UpdateTimer(Cooldown& cooldown) {
    // A timer of zero length has no share to work out, so the ring stays as it is.
    if (_startTime == platform::TimeSpan::Zero()) return;
    ChangeProgress(ProgressRing::Share(_startTime, cooldown.LostTime()), nullptr);
}

void TimerIndicator::ChangeProgress(float progress, Action onComplete) {
    ProgressRing::FillTo(_timerProgressImage, progress, std::move(onComplete));
}

// Can be called at any time; without a cooldown it changes nothing.
void TimerIndicator::RemoveCooldown() {
    if (_cooldown) {
        _cooldown->OnTimerUpdate -= _onUpdate;
        _cooldown->OnTimerComplete -= _onComplete;
    }
    _cooldown = nullptr;
}

void TimerIndicator::OnRemap(platform::ObjectRemap& remap) {
    IndicatorView::OnRemap(remap);
    remap.Remap(_finishButton);
    remap.Remap(_openInfoButton);
    remap.Remap(_watchIcon);
    remap.Remap(_timerProgressImage);
    for (auto& image : _bodyComponents) remap.Remap(image);
}

}  // namespace game
