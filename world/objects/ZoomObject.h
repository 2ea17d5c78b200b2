#pragma once
// A thing inside a zoom zone that the player completes: tapped, played, moved into place.

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"
#include "world/objects/ICondition.h"

namespace platform {
class GameObject;
}

namespace game {

class ZoomObject : public platform::Behaviour, public ICondition, public platform::IPointerClickHandler {
public:
    ZoomObject() = default;
    ZoomObject(const ZoomObject& o)
        : Behaviour(o),
          disableAfterComplete(o.disableAfterComplete),
          enableAfterComplete(o.enableAfterComplete),
          completed(o.completed),
          _interactiveID(o._interactiveID) {}

    // Hidden, and shown, once the object is complete; either may be unset.
    platform::Handle<platform::GameObject> disableAfterComplete;
    platform::Handle<platform::GameObject> enableAfterComplete;
    bool completed = false;

    const std::string& InteractiveID() const noexcept { return _interactiveID; }
    void set_InteractiveID(std::string value) { _interactiveID = std::move(value); }
    platform::Event<ICondition*>& OnChangeStatus() override { return onChangeStatus; }
    platform::Event<>& OnClick() noexcept { return onClick; }

    // Raises onClick. A tap made by code passes an empty event.
    void OnPointerClick(platform::PointerEventData& e) override;
    bool IsCompleted() override { return completed; }
    // Loads from the object's own flag, not the saved one: a zone starts from its objects.
    void LoadState(bool state) override;
    // Nothing once destroyed; otherwise stores the flag, notifies and swaps the after-complete
    // objects when complete.
    void OnAction(bool value) override;
    virtual void SetParameters(const std::vector<std::string>& parameters) { (void)parameters; }
    virtual void Skip() {}

    // Overrides call it first: actions that arrive during the teardown are ignored.
    void OnDestroy() override { _onDestroyCalled = true; }
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    platform::Event<ICondition*> onChangeStatus;
    platform::Event<> onClick;
    bool _onDestroyCalled = false;

private:
    std::string _interactiveID;
};

}  // namespace game
