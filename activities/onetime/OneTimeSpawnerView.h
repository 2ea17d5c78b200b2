#pragma once
// The HUD element of a running one-time spawner event: shown while the event's timer runs, with
// the time left on its label; a tap opens the board. Hidden before the first event and while
// the chain rests between events.

#include "core/generated/ActivitiesComponents.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/elements/AbstractUIElement.h"

namespace platform {
class Button;
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class Contexts;
class Cooldown;

class OneTimeSpawnerView : public AbstractUIElement, public IOneTimeSpawnerEventListener {
public:
    platform::Handle<platform::GameObject> _target;
    platform::Handle<platform::Button> _button;
    platform::Handle<platform::TextLabel> _timer;  // optional
    // Taps open the board even over windows.
    bool _openWithWindows = false;

    OneTimeSpawnerView() = default;
    // A copy keeps the designer's fields, not the subscriptions.
    OneTimeSpawnerView(const OneTimeSpawnerView& o)
        : AbstractUIElement(o),
          IOneTimeSpawnerEventListener(o),
          _target(o._target),
          _button(o._button),
          _timer(o._timer),
          _openWithWindows(o._openWithWindows) {}

    void Show(Action callback) override { Run(callback); }
    void Hide(Action callback) override { Run(callback); }
    void OnOneTimeSpawnerEvent(ActivitiesEntity* entity, const OneTimeSpawnerAction& type) override;
    void OnClick();

    bool IsSubscribed() const noexcept { return _isSubscribed; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    void CheckStatus();
    void SubscribeTimer();
    void UnsubscribeTimer();
    void SetShown(bool shown);

    bool _isSubscribed = false;
    platform::Ref<Cooldown> _cooldown;
    platform::Delegate<void(Cooldown&)> _onTimerUpdate;
    ActivitiesEntity* _listenedEntity = nullptr;
    int _listenedCreationIndex = -1;
    platform::WeakRef<Contexts> _listenedContexts;
};

}  // namespace game
