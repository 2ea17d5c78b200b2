#pragma once
// The clickable base of every screen button: wraps the engine's button, plays the button's
// click sound and raises Clicked.

#include <string>

#include "platform/base/Event.h"
#include "platform/scene/Handle.h"
#include "ui/elements/AbstractUIElement.h"

namespace platform {
class Button;
}

namespace game {

class BaseButton : public AbstractUIElement {
public:
    platform::Handle<platform::Button> button;
    // Designer data: the name of the sound id a press plays.
    std::string clickType = "click";
    // Raised by every click that reaches the base click; listeners belong to the live object.
    platform::Event<> Clicked;

    platform::Button* ButtonInstance() const;
    // Runs the click as a real press would.
    void Click();
    // Runs OnShowAction, then activates the object; the callback is not used.
    void Show(Action callback) override;
    // Deactivates the object; the callback is not used.
    void Hide(Action callback) override;

    // Plays clickType, then raises Clicked.
    virtual void OnClickAction();
    // Editor time: takes the engine button on the own object when none is set.
    virtual void OnValidate();

    void OnRemap(platform::ObjectRemap& remap) override;

    BaseButton() = default;
    // A copy of a template keeps the designer's fields, not the original's listeners.
    BaseButton(const BaseButton& o) : AbstractUIElement(o), button(o.button), clickType(o.clickType) {}

protected:

    void OnAwakeAction() override;
    // The engine button may outlive this component.
    void OnDestroyAction() override;

private:
    void OnClick();
};

}  // namespace game
