#pragma once
// A world marker that follows a player-data timer: while it runs, an info button, a clock icon
// and a ring filling with the time gone; once it ends, the body takes the success tint and a
// finish button replaces the info button.

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/time/TimeSpan.h"
#include "ui/indicators/IndicatorView.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace game {

class Cooldown;

class TimerIndicator : public IndicatorView {
public:
    platform::Handle<platform::Button> _finishButton;
    platform::Handle<platform::Button> _openInfoButton;
    platform::Handle<platform::Transform> _watchIcon;
    platform::Handle<platform::Image> _timerProgressImage;
    float _animationDuration = 0.5f;  // seconds of the clock icon's scale-in
    platform::Color _successColor = platform::Color::white();
    std::vector<platform::Handle<platform::Image>> _bodyComponents;  // tinted once the timer ends

    TimerIndicator() = default;
    // A copy keeps the designer's fields, not the timer or the button listeners.
    TimerIndicator(const TimerIndicator& o);

    // Follows the player-data timer `timerId` whose whole length is `startTime`; one already over
    // shows the finished look at once.
    void StartTimer(const std::string& timerId, platform::TimeSpan startTime);
    void FinishTimer();
    void UpdateTimer(Cooldown& cooldown);
    // Fills the ring toward `progress` (at most 1) over a second, hiding it once full;
    // `onComplete` may be empty.
    void ChangeProgress(float progress, Action onComplete);
    // Stops following the timer.
    void RemoveCooldown();

    bool IsTimerFinished() const noexcept { return _isTimerFinished; }
    platform::TimeSpan StartTime() const noexcept { return _startTime; }
    const platform::Ref<Cooldown>& FollowedCooldown() const noexcept { return _cooldown; }

    virtual void OnCompleteButton() {}
    virtual void OnInfoButton() {}

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    void Unbind();

    platform::Ref<Cooldown> _cooldown;
    platform::TimeSpan _startTime;
    bool _isTimerFinished = false;
    platform::Delegate<void(Cooldown&)> _onUpdate;
    platform::Delegate<void()> _onComplete;
    platform::Delegate<void()> _onFinishClick;
    platform::Delegate<void()> _onInfoClick;
    platform::Handle<platform::Button> _boundFinishButton;
    platform::Handle<platform::Button> _boundInfoButton;
};

}  // namespace game
