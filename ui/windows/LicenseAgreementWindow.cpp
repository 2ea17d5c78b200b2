/*
 * Wires the confirm button to the acceptance handler at awake and unwires it at both close and
 * destroy. Removal binds the same object and method again instead of keeping the first binding.
 */
#include "ui/windows/LicenseAgreementWindow.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/log/Log.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void LicenseAgreementWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (!confirmButton) {
        platform::Debug::LogError("The agreement window " + ID + " has no confirm button; it cannot be accepted");
        return;
    }
    confirmButton->onClick.AddListener(platform::Bind(this, &LicenseAgreementWindow::ButtonClickHandler));
}

void LicenseAgreementWindow::OnDestroyAction() {
    StopListening();
    BaseWindow::OnDestroyAction();
}

void LicenseAgreementWindow::ButtonClickHandler() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // The continuation runs before the acceptance is stored, and so also when there is no player
    // data to store it in; an empty one is skipped.
    if (onComplete) onComplete();
    // The window's own contexts come first; the shared instance is the fallback.
    const platform::Ref<Contexts>& contexts = _contexts ? _contexts : Contexts::sharedInstance();
    if (contexts) contexts->playerData()->SetIntValue(AgreementKey, 1);
    else platform::Debug::LogError("The agreement window has no player data to record the acceptance in");
    Close();
}

void LicenseAgreementWindow::Close() {
    BaseWindow::Close();
    StopListening();
}

void LicenseAgreementWindow::StopListening() {
    if (confirmButton)
        confirmButton->onClick.RemoveListener(platform::Bind(this, &LicenseAgreementWindow::ButtonClickHandler));
}

void LicenseAgreementWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(confirmButton);
}

}  // namespace game
