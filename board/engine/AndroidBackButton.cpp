/*
 * Each frame, an Escape press raises the click event of the button found at wake; without a button
 * nothing happens.
 */
#include "board/engine/AndroidBackButton.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace game {

void AndroidBackButton::Awake() { _button = GetComponent<platform::Button>(); }

void AndroidBackButton::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && _button) _button->onClick.Invoke();
}

}  // namespace game
