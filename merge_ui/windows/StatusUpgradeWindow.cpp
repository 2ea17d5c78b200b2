/*
 * Shows a status text until the player continues, then runs a stored callback once the window has
 * hidden. _isHiding spans the time from the tap to the next showing, so repeated taps close the
 * window and play its closing sound once.
 */
#include "merge_ui/windows/StatusUpgradeWindow.h"

#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void StatusUpgradeWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (!coinsTextElement || !_continueButton)
        platform::Debug::LogWarning("The status window " + ID + " lacks its status text or continue button");
    if (_continueButton) _continueButton->onClick.AddListener(platform::Bind(this, &StatusUpgradeWindow::OnContinueButton));
}

void StatusUpgradeWindow::OnDestroyAction() {
    if (_continueButton)
        _continueButton->onClick.RemoveListener(platform::Bind(this, &StatusUpgradeWindow::OnContinueButton));
    BaseWindow::OnDestroyAction();
}

void StatusUpgradeWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    SharedAudioCalls::PlayAudioClip(TAudio::welldone_apear);
    // Without this reset a window shown a second time would ignore its continue button.
    _isHiding = false;
}

void StatusUpgradeWindow::SetStatusText(const std::string& text) {
    if (coinsTextElement) coinsTextElement->SetText(text);
}

void StatusUpgradeWindow::OnContinueButton() {
    if (_isHiding) return;
    _isHiding = true;
    SharedAudioCalls::PlayAudioClip(TAudio::welldone_disapear);
    Close();
    if (characterAnimator) characterAnimator->SetTrigger("end");
}

// The callback is moved to a local and the member set to null, as a moved-from std::function has
// unspecified content. It runs after the base class has finished, and one set from within it is
// kept for the next hiding.
void StatusUpgradeWindow::HidingComplete() {
    std::function<void()> onHidden = std::move(_onHidden);
    _onHidden = nullptr;
    BaseWindow::HidingComplete();
    if (onHidden) onHidden();
}

void StatusUpgradeWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(coinsTextElement);
    remap.Remap(resourceTextElement);
    remap.Remap(characterAnimator);
    remap.Remap(_continueButton);
}

}  // namespace game
