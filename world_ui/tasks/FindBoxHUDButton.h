#pragma once
// The HUD button of the found boxes: hidden while no box waits on the location, else it shows
// how many do. It recounts whenever a box is taken up or the activity asks for a check.

#include "core/Fwd.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Fwd.h"
#include "platform/ecs/Signal.h"
#include "platform/scene/Handle.h"
#include "ui/buttons/WindowButton.h"

namespace platform {
class TextLabel;
}

namespace game {

class Contexts;

class FindBoxHUDButton : public WindowButton {
public:
    platform::Handle<platform::TextLabel> _chestCounterText;

    FindBoxHUDButton() = default;
    // A copy keeps the designer's fields, not the subscriptions.
    FindBoxHUDButton(const FindBoxHUDButton& o) : WindowButton(o), _chestCounterText(o._chestCounterText) {}

    void Refresh();
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    using Handler = platform::ecs::Signal<platform::ecs::Group<ActivitiesEntity>*, ActivitiesEntity*, int,
                                          platform::ecs::IComponent*>::Handler;
    void Unsubscribe();

    // The groups live in the contexts of the moment; the weak reference tells when they are gone.
    platform::WeakRef<Contexts> _subscribedContexts;
    Handler _onAdded;
    bool _isSubscribed = false;
};

}  // namespace game
