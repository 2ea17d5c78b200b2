/*
 * Lets the player type a nickname and publishes it once it is confirmed. Update polls the field
 * and swaps the usable OK object for its greyed copy whenever the text changes. Keyboard status
 * changes and the end of editing are turned into a submit on that OK object, so they reach
 * OnOkClick by the same route as a press and only while the object is active. The first child's
 * layout is captured at the first show and put back at every show.
 */
#include "ui/windows/InputNameWindow.h"

#include "core/log/Log.h"
#include "platform/log/Log.h"
#include "platform/regex/Regex.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "ui/buttons/BaseButton.h"

namespace game {

namespace {

// Everything that is neither a word character nor a digit.
const platform::Regex& NotNameCharacter() {
    // Built once, on the first call, and shared by all windows, since Update may need it after
    // each typed character.
    static const platform::Regex pattern("[^\\w\\d]");
    return pattern;
}

void SetActive(const platform::Handle<platform::GameObject>& object, bool value) {
    if (platform::GameObject* go = object.Get()) go->SetActive(value);
}

}  // namespace

void InputNameWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    SetActive(OkButtonObj, false);
    SetActive(DisableButtonObj, true);
    if (BaseButton* ok = OkButton.Get())
        ok->Clicked += platform::Bind(this, &InputNameWindow::OnOkClick);
    else
        platform::Debug::LogError("Window " + ID + " has no OK button: a nickname cannot be confirmed");
    if (platform::InputField* field = InputField.Get()) {
        field->onKeyboardStatusChanged.AddListener(platform::Bind(this, &InputNameWindow::OnStatusChanged));
        field->onEndEdit.AddListener(platform::Bind(this, &InputNameWindow::EndEditHandler));
    } else {
        platform::Debug::LogError("Window " + ID + " has no input field: a nickname cannot be typed");
    }
}

void InputNameWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    // The copy constructor leaves _root empty, so each window captures the layout of its own first
    // child, once, before anything is restored from these fields.
    if (!_root && transform()->childCount() > 0) {
        _root = platform::Handle<platform::RectTransform>(
            dynamic_cast<platform::RectTransform*>(transform()->GetChild(0)));
        if (platform::RectTransform* root = _root.Get()) {
            _anchorMin = root->anchorMin;
            _anchorMax = root->anchorMax;
            _pivot = root->pivot;
        }
    }
    // The keyboard may have pushed the layout up; each show starts from the first one.
    if (platform::RectTransform* root = _root.Get()) {
        root->anchorMin = _anchorMin;
        root->anchorMax = _anchorMax;
        root->pivot = _pivot;
        // The current height is kept; x and z go back to zero.
        const platform::Vector3 position = root->localPosition();
        root->set_localPosition(platform::Vector3(0.0f, position.y, 0.0f));
    }
    if (platform::InputField* field = InputField.Get()) field->set_text(std::string());
}

void InputNameWindow::Update() {
    platform::InputField* field = InputField.Get();
    if (!field) return;
    // _polled forces the first pass through: an empty field equals the initial _polledText and
    // would otherwise leave the buttons unset.
    if (_polled && field->text() == _polledText) return;
    _polled = true;
    _polledText = field->text();
    const int length = platform::utf16::Length(NotNameCharacter().Replace(_polledText, ""));
    // "Al-ex!" is stripped to "Alex", four characters, so OK shows; "A-l-e" leaves three and shows
    // the greyed copy. The two conditions are exact opposites, so one of the buttons is always the
    // active one.
    SetActive(OkButtonObj, length > 3);
    SetActive(DisableButtonObj, length < 4);
}

void InputNameWindow::OnOkClick() {
    // One confirmation can arrive twice, from the keyboard status and from the end of editing; a
    // call that finds the window hidden is dropped.
    if (IsHidden()) return;
    platform::InputField* field = InputField.Get();
    // With the default MinNameLength of 3, the field needs at least four UTF-16 units to go on.
    if (!field || platform::utf16::Length(field->text()) <= MinNameLength) return;
    field->set_text(platform::Strings::Trim(field->text()));
    const std::string name = field->text();
    Log::Message("Name chosen: " + name);
    _changeNickSubject.OnNext(name);
    Close();
}

void InputNameWindow::OnStatusChanged(platform::KeyboardStatus keyboardStatus) {
    if (keyboardStatus != platform::KeyboardStatus::Visible) SimulateClickOnOkButton();
}

void InputNameWindow::EndEditHandler(const std::string& /*text*/) {
    SimulateClickOnOkButton();
}

void InputNameWindow::SimulateClickOnOkButton() {
    platform::EventSystem* events = platform::EventSystem::current();
    if (!events) {
        platform::Debug::LogWarning("No event system is running: the nickname is not confirmed");
        return;
    }
    platform::GameObject* ok = OkButtonObj.Get();
    // The greyed state is enforced here for the keyboard route: an inactive OK object, or one
    // under an inactive parent, gets no submit.
    if (!ok || !ok->activeInHierarchy()) return;
    events->Submit(OkButtonObj);
}

void InputNameWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(InputField);
    remap.Remap(OkButton);
    remap.Remap(OkButtonObj);
    remap.Remap(DisableButtonObj);
}

}  // namespace game
