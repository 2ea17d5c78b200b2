/*
 * Shows a question with two buttons and passes the answer to a callback. Show stores the callback
 * and opens the modal background; both buttons and a background click end in Answer, which closes
 * everything and reports. `_modalKey` ties the dialog to its background and is 0 while none is
 * open.
 */
#include "tools/editor/AskDialog.h"

#include <utility>

#include "platform/loop/Guarded.h"
#include "platform/math/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/Modal.h"

namespace game::editor {

void AskDialog::Awake() {
    if (_okButton) _okButton->onClick.AddListener(Bind(this, &AskDialog::OkClickedHandler));
    if (_cancelButton) _cancelButton->onClick.AddListener(Bind(this, &AskDialog::CancelClickedHandler));
}

void AskDialog::OnDestroy() {
    platform::Modal::Close(_modalKey);
    _modalKey = 0;
}

void AskDialog::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_okButton);
    remap.Remap(_cancelButton);
    remap.Remap(_askText);
}

void AskDialog::Show(std::string askText, std::function<void(bool)> callback) {
    // An unanswered asker must still hear back, or whatever it holds open stays waiting.
    if (auto replaced = std::move(_callback)) {
        _callback = nullptr;
        platform::Guarded([&] { replaced(false); });
    }
    platform::Modal::Close(_modalKey);
    platform::Transform* parent = transform()->parent();
    // The background's click handler holds a handle, not a bare pointer, so a click after the
    // dialog is gone does nothing.
    _modalKey = platform::Modal::Open(parent ? parent : transform(), {}, platform::Color(0.0f, 0.0f, 0.0f, 0.8f),
                                      [self = platform::Handle<AskDialog>(this)] {
                                          if (self) self->CancelClickedHandler();
                                      });
    transform()->SetAsLastSibling();
    if (_askText) _askText->SetText(std::move(askText));
    gameObject()->SetActive(true);
    _callback = std::move(callback);
}

void AskDialog::OkClickedHandler() { Answer(true); }

void AskDialog::CancelClickedHandler() { Answer(false); }

bool AskDialog::IsShown() const { return gameObject()->activeSelf(); }

void AskDialog::Answer(bool yes) {
    // A second click after the dialog has been hidden stops here.
    if (!IsShown()) return;
    // The callback is taken out and the dialog hidden before the call, so a callback that asks a
    // follow-up question through Show does not have it wiped afterwards.
    auto callback = std::move(_callback);
    _callback = nullptr;
    platform::Modal::Close(_modalKey);
    _modalKey = 0;
    gameObject()->SetActive(false);
    if (callback) callback(yes);
}

}  // namespace game::editor
