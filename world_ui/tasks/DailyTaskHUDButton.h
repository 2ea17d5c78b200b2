#pragma once
// The HUD button of the day's chores. Hidden before the chores start and once their reward is
// taken; otherwise it shows the time left in the day and, once every chore is done, pulses and
// a tap claims the reward instead of opening the notebook.

#include "core/generated/ActivitiesComponents.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/buttons/WindowButton.h"

namespace platform {
class TextLabel;
}

namespace game {

class Contexts;
class Cooldown;

class DailyTaskHUDButton : public WindowButton, public IDailyTaskEventListener {
public:
    static constexpr float PulseScale = 1.05f;
    static constexpr float PulseSeconds = 0.7f;

    platform::Handle<platform::TextLabel> _timer;

    DailyTaskHUDButton() = default;
    // A copy keeps the designer's fields, not the subscriptions or the look.
    DailyTaskHUDButton(const DailyTaskHUDButton& o) : WindowButton(o), IDailyTaskEventListener(o), _timer(o._timer) {}

    void OnDailyTaskEvent(ActivitiesEntity* entity, const DailyAction& action) override;
    // A claim of the reward when every chore is done; else the notebook on its first tab.
    void OnClickAction() override;
    void OnShownWindowAction(IWindow* window) override;

    bool WithTweens() const noexcept { return _withTweens; }
    bool IsSubscribed() const noexcept { return _isSubscribed; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnEnableAction() override;
    void OnDisableAction() override;
    void OnDestroyAction() override;

private:
    void SubscribeTimer();
    void UnsubscribeTimer();
    void OnTimerUpdate(Cooldown& cooldown);
    void Pulse();
    void StopPulse();
    void SetShown(bool shown);

    bool _withTweens = false;
    bool _isSubscribed = false;
    platform::Ref<Cooldown> _cooldown;
    platform::Delegate<void(Cooldown&)> _onTimerUpdate;
    // The entity it listens on, checked by its creation index before it is touched again.
    ActivitiesEntity* _listenedEntity = nullptr;
    int _listenedCreationIndex = -1;
    platform::WeakRef<Contexts> _listenedContexts;
};

}  // namespace game
