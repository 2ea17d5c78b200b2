#pragma once
// The nickname window: the player types a name, OK (or the on-screen keyboard's Done, Cancel or
// lost focus) confirms it, and the trimmed name is pushed on OnChangeNickname before the window
// closes. The OK button shows only once the name holds more than three word characters.

#include <cstdint>
#include <string>

#include "platform/math/Vectors.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class GameObject;
class InputField;
class RectTransform;
enum class KeyboardStatus : int32_t;
}  // namespace platform

namespace game {

class BaseButton;

class InputNameWindow : public BaseWindow {
public:
    platform::Handle<platform::InputField> InputField;
    platform::Handle<BaseButton> OkButton;
    int32_t MinNameLength = 3;
    // The usable OK button and its greyed copy.
    platform::Handle<platform::GameObject> OkButtonObj;
    platform::Handle<platform::GameObject> DisableButtonObj;

    // The names the player confirmed, trimmed.
    platform::Observable<std::string> OnChangeNickname() const { return _changeNickSubject.AsObservable(); }

    void OnOkClick();
    // Any status but Visible confirms as OK would.
    void OnStatusChanged(platform::KeyboardStatus keyboardStatus);
    void EndEditHandler(const std::string& text);
    // Pointer-enter then submit on OkButtonObj through the current event system; reaches the
    // button only while its object is active.
    void SimulateClickOnOkButton();

    InputNameWindow() = default;
    // A copy of a template keeps the designer's fields, not the original's stream or layout.
    InputNameWindow(const InputNameWindow& o)
        : BaseWindow(o),
          InputField(o.InputField),
          OkButton(o.OkButton),
          MinNameLength(o.MinNameLength),
          OkButtonObj(o.OkButtonObj),
          DisableButtonObj(o.DisableButtonObj) {}

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnShowAction() override;
    void Update() override;

private:
    platform::Handle<platform::RectTransform> _root;
    platform::Subject<std::string> _changeNickSubject;
    platform::Vector2 _anchorMin;
    platform::Vector2 _anchorMax;
    platform::Vector2 _pivot;
    // The field's text when the buttons were last set; they change only with it.
    std::string _polledText;
    bool _polled = false;
};

}  // namespace game
