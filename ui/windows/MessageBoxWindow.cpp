/*
 * Shows a message with one or two buttons and makes sure that its actions are given up before they
 * are run. SetMessage settles any message still held, lays out the single-button form and stores
 * the confirm action; SetMessageTwoBtns builds on it and adds the cancel side. The click handlers
 * pull the actions out through DropActions, close the box and only then call them, so an action
 * may put a new message into the same box.
 */
#include "ui/windows/MessageBoxWindow.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

void SetLabel(const platform::Handle<platform::TextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gives null both for an unset object and for one without a button component; callers must test
// the result.
platform::Button* EngineButton(const platform::Handle<platform::GameObject>& object) {
    return object ? object->GetComponent<platform::Button>().Get() : nullptr;
}

}  // namespace

void MessageBoxWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    // Missing parts only cause a warning, because the label, visibility and wiring helpers each
    // skip what is not there.
    if (!TitleText || !BodyText || !BtnText || !BtnText2 || !BtnCancelText || !EngineButton(ButtonOkOne) ||
        !EngineButton(ButtonOkTwo) || !EngineButton(ButtonCancel))
        platform::Debug::LogWarning("The message box " + ID + " lacks some of its labels or buttons; those stay blank");
    WireButtons(true);
}

void MessageBoxWindow::OnDestroyAction() {
    WireButtons(false);
    BaseWindow::OnDestroyAction();
}

void MessageBoxWindow::WireButtons(bool add) {
    // Removal binds afresh, so it relies on a binding of the same object and method matching the
    // one that was added.
    const Action confirm = platform::Bind(this, &MessageBoxWindow::OnClick);
    const Action cancel = platform::Bind(this, &MessageBoxWindow::OnClickCancel);
    for (platform::Button* button : {EngineButton(ButtonOkOne), EngineButton(ButtonOkTwo)}) {
        if (!button) continue;
        if (add) button->onClick.AddListener(confirm);
        else button->onClick.RemoveListener(confirm);
    }
    if (platform::Button* button = EngineButton(ButtonCancel)) {
        if (add) button->onClick.AddListener(cancel);
        else button->onClick.RemoveListener(cancel);
    }
}

void MessageBoxWindow::DropActions(Action* onClose, Action* onCloseCancel) {
    // Both fields are emptied before the caller gets anything, so an action that leads back into
    // this box cannot find itself still held. A null argument discards that action.
    Action close = std::exchange(_OnCloseAction, nullptr);
    Action closeCancel = std::exchange(_OnCloseCancelAction, nullptr);
    if (onClose) *onClose = std::move(close);
    if (onCloseCancel) *onCloseCancel = std::move(closeCancel);
}

void MessageBoxWindow::SetMessage(const std::string& title, const std::string& body, const std::string& button,
                                  std::function<void()> onClose, bool isCloseOnCLick) {
    // The earlier message is answered as cancelled when it can be, else as confirmed when a click
    // would have closed it. Its actions are dropped first, so none of them can run a second time.
    if (_OnCloseAction || _OnCloseCancelAction) {
        // A replaced two-button message with a cancel action runs that action and never its
        // confirm action. A replaced one-button message runs its confirm action if a click would
        // have closed it; with isCloseOnCLick false it is dropped without a call.
        Action close, closeCancel;
        DropActions(&close, &closeCancel);
        if (closeCancel) closeCancel();
        else if (close && _IsCloseOnClick) close();
    }
    SetActive(ButtonCancel, false);
    SetActive(ButtonOkTwo, false);
    SetActive(ButtonOkOne, true);
    // Without this reset, a box answered once would ignore every click on its next message.
    _isClicked = false;
    SetLabel(TitleText, title);
    SetLabel(BodyText, body);
    SetLabel(BtnText, button);
    SetLabel(BtnText2, button);
    _OnCloseAction = Action(std::move(onClose));
    _IsCloseOnClick = isCloseOnCLick;
}

void MessageBoxWindow::SetMessageTwoBtns(const std::string& title, const std::string& body, const std::string& button,
                                         const std::string& buttonCancel, std::function<void()> onClose,
                                         std::function<void()> onCloseCancel) {
    // This must come first: it settles the earlier message using the cancel action still held and
    // restores the one-button layout. Storing the new cancel action before it would get that
    // action run as the old message's answer. The true makes a confirm click close the box.
    SetMessage(title, body, button, std::move(onClose), true);
    SetActive(ButtonCancel, true);
    SetActive(ButtonOkTwo, true);
    SetActive(ButtonOkOne, false);
    _OnCloseCancelAction = Action(std::move(onCloseCancel));
    SetLabel(BtnCancelText, buttonCancel);
}

void MessageBoxWindow::OnClick() {
    if (_isClicked) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // Copied, not taken, because a message that stays open on a click keeps its action and runs it
    // again on the next click.
    Action close = _OnCloseAction;
    const bool closeAll = std::exchange(_isCloseAllWindows, false);
    if (_IsCloseOnClick) {
        _isClicked = true;
        // Dropped before the action runs, so an action that gives this box a new message keeps
        // the new message's actions.
        DropActions(nullptr, nullptr);
        GameUIContext* gameUI = _contexts ? _contexts->gameUI() : nullptr;
        const bool hasManager = gameUI && gameUI->hasWindowsController() && gameUI->windowsController()->value;
        // Without a windows controller the close-all request falls back to closing this box alone.
        if (closeAll && hasManager) gameUI->windowsController()->value->HideAllWindows();
        else Close();
    }
    // Runs after the closing, so a box or window that the action opens is not closed by this same
    // click.
    if (close) close();
}

void MessageBoxWindow::OnClickCancel() {
    if (_isClicked) return;
    _isClicked = true;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // A cancelled message's close-all setting must not carry over to the next message.
    _isCloseAllWindows = false;
    Action closeCancel;
    // The confirm action is discarded here; only the cancel action is kept for the call after
    // Close.
    DropActions(nullptr, &closeCancel);
    Close();
    if (closeCancel) closeCancel();
}

void MessageBoxWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(TitleText);
    remap.Remap(BodyText);
    remap.Remap(BtnText);
    remap.Remap(BtnText2);
    remap.Remap(ButtonCancel);
    remap.Remap(ButtonOkOne);
    remap.Remap(ButtonOkTwo);
    remap.Remap(BtnCancelText);
}

}  // namespace game
