/*
 * Asks a yes or no question and carries the answer from the tap to the end of hiding. A button
 * just records the choice in _isAgreed and closes the window; HidingComplete then raises Result
 * with it. Init sets the texts, and whoever wants the answer has to subscribe to Result before the
 * window has hidden.
 */
#include "merge_ui/windows/SellConfirmWindow.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

// One test picks both texts, so they agree: a price of 5 gives "merge/sell_dialog_desc" and
// "merge/info_button_sell", while 0 or less gives the two remove texts.
void SellConfirmWindow::Init(int32_t price, const std::string& elementName) {
    const bool sells = price > 0;
    if (Description)
        Description->SetText(LocalizationHelper::GetStringByToken(
            std::string("merge/") + (sells ? "sell_dialog_desc" : "remove_dialog_desc"), "name", elementName));
    if (ButtonText)
        ButtonText->SetText(
            LocalizationHelper::GetStringByToken(std::string("merge/info_button_") + (sells ? "sell" : "remove")));
}

void SellConfirmWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (!Description || !ButtonText || !_confirmButton || !_cancelButton)
        platform::Debug::LogWarning("The sell confirmation " + ID + " lacks some of its labels or buttons");
    WireButtons(true);
}

void SellConfirmWindow::OnDestroyAction() {
    WireButtons(false);
    BaseWindow::OnDestroyAction();
}

void SellConfirmWindow::WireButtons(bool add) {
    const Action confirm = platform::Bind(this, &SellConfirmWindow::OnConfirmButton);
    const Action cancel = platform::Bind(this, &SellConfirmWindow::OnCancelButton);
    if (_confirmButton) {
        if (add) _confirmButton->onClick.AddListener(confirm);
        else _confirmButton->onClick.RemoveListener(confirm);
    }
    if (_cancelButton) {
        if (add) _cancelButton->onClick.AddListener(cancel);
        else _cancelButton->onClick.RemoveListener(cancel);
    }
}

void SellConfirmWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    // Clears the answer of the last showing, so a window closed without either button answers
    // false.
    _isAgreed = false;
}

void SellConfirmWindow::OnConfirmButton() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    _isAgreed = true;
    Close();
}

void SellConfirmWindow::OnCancelButton() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    _isAgreed = false;
    Close();
}

void SellConfirmWindow::HidingComplete() {
    // Taken before the raise: an answer that asks again subscribes for the next question.
    platform::Event<bool> result = Result;
    Result.Clear();
    result.Invoke(_isAgreed);
    // Comes last, so subscribers get their answer before the base class finishes the hiding.
    BaseWindow::HidingComplete();
}

void SellConfirmWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(Title);
    remap.Remap(Description);
    remap.Remap(ButtonText);
    remap.Remap(_confirmButton);
    remap.Remap(_cancelButton);
}

}  // namespace game
