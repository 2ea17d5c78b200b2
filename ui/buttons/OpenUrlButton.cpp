/*
 * Runs the base click, then hands the link to the platform.
 */
#include "ui/buttons/OpenUrlButton.h"

#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {

void OpenUrlButton::OnClickAction() {
    BaseButton::OnClickAction();
    // Tested after the base click, so a button without a link still sounds and raises Clicked.
    if (URL.empty()) {
        platform::Debug::LogWarning("The link button " + gameObject()->name() + " has no URL.");
        return;
    }
    platform::Application::OpenURL(URL);
}

}  // namespace game
