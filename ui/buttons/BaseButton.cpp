/*
 * Leads both engine presses and scripted clicks into the virtual OnClickAction, so one override
 * changes both. The engine listener is added on awake and removed on destroy, while Show and Hide
 * switch the game object's active state.
 */
#include "ui/buttons/BaseButton.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "platform/ui/Widgets.h"

namespace game {

platform::Button* BaseButton::ButtonInstance() const { return button.Get(); }

void BaseButton::Click() { OnClickAction(); }

void BaseButton::Show(Action callback) {
    (void)callback;
    // The hook runs before activation, so an override can prepare the content before the object
    // becomes active.
    OnShowAction();
    gameObject()->SetActive(true);
}

void BaseButton::Hide(Action callback) {
    (void)callback;
    gameObject()->SetActive(false);
}

void BaseButton::OnClickAction() {
    SharedAudioCalls::PlayAudioClip(clickType);
    Clicked.Invoke();
}

void BaseButton::OnValidate() {
    if (!button) button = GetComponent<platform::Button>();
}

void BaseButton::OnRemap(platform::ObjectRemap& remap) {
    AbstractUIElement::OnRemap(remap);
    remap.Remap(button);
}

void BaseButton::OnAwakeAction() {
    // A button left unset in the designer's data is looked up once, so a click never goes
    // to nothing without a word.
    if (!button) OnValidate();
    if (!button) {
        platform::Debug::LogWarning("The button " + gameObject()->name() + " has no engine button to listen to.");
        return;
    }
    button->onClick.AddListener(platform::Bind(this, &BaseButton::OnClick));
}

void BaseButton::OnDestroyAction() {
    // Names the same object and method as the AddListener call in OnAwakeAction; if one of the two
    // changes, the other has to follow.
    if (button) button->onClick.RemoveListener(platform::Bind(this, &BaseButton::OnClick));
}

// The engine event is bound to this private method, and the virtual call inside it reaches the
// override of the derived button.
void BaseButton::OnClick() { OnClickAction(); }

}  // namespace game
