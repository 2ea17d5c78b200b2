#pragma once
// The zoom window of an interactive object: a close-up whose zoom objects the player completes.
// The completion flag of each object goes into the object's saver record, per state; once every
// object is complete the zone closes itself and may start a conversation.

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Sequence;
class TextLabel;
}  // namespace platform

namespace game {

class ICondition;
class InteractiveObject;
class InteractiveSaver;
class ZoomObject;

class ZoomZone : public BaseWindow {
public:
    ZoomZone() = default;
    ZoomZone(const ZoomZone& o)
        : BaseWindow(o),
          conversation(o.conversation),
          descriptionKey(o.descriptionKey),
          descriptionElement(o.descriptionElement),
          tutorialStep(o.tutorialStep),
          _tutorualDeltaTime(o._tutorualDeltaTime),
          _tutorialCycle(o._tutorialCycle),
          elements(o.elements) {}

    // Raised when the zone closes, not when a window that hides the others only covers it; the
    // opener's completion hangs on it.
    platform::Event<> OnHideActionLocal;
    // Started when the zone completes; empty: none.
    std::string conversation;
    std::string descriptionKey;
    platform::Handle<platform::TextLabel> descriptionElement;
    // The meta-tutorial step shown with the zone; empty: none.
    std::string tutorialStep;
    // Seconds after which the step shows again while the zone is unsolved, when cycling.
    float _tutorualDeltaTime = 0.0f;
    bool _tutorialCycle = false;
    // In the order of the saved flags.
    std::vector<platform::Handle<ZoomObject>> elements;
    // Found when the zone is set up.
    platform::Handle<InteractiveObject> interactive;
    platform::Handle<InteractiveSaver> interactiveSaver;

    bool Completed() const noexcept { return completed; }

    // Binds the zone to the interactive object with ID `item` and prepares its objects; called
    // once the window is shown, before anyone waits for its hide. Without a saver on the object
    // the objects stay unprepared (logged).
    virtual void SetParameters(const std::string& item, const std::vector<std::string>& parameters);
    // Skips every element in order.
    void Skip();
    // Clears the completion, then closes the window.
    void Close() override;

    void OnShowAction() override;
    void OnHideAction() override;
    void OnClosedWhileCovered() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Raised by any element whose status may have changed.
    void OnAction(ICondition* condition);
    // A tap on any element cancels a pending re-show of the tutorial step.
    void OnClickZoomObject();

protected:
    bool completed = false;

private:
    void ShowTutorial();
    void SkipTutorial();
    void CheckTutorial();
    void CancelDelayedCalls();
    // Hooks (or unhooks) this zone to its elements' status changes and taps; never twice.
    void HookElements(bool hook);
    platform::Ref<Contexts> ContextsOrShared() const;

    platform::Ref<platform::Sequence> delayedTutorial_;
    // Set up for an object: every hide unhooks the elements, and a show hooks them again, so a
    // zone hidden under a window that hides the others still answers once it shows again.
    bool prepared_ = false;
};

}  // namespace game
