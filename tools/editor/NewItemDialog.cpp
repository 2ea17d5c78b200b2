/*
 * Runs a modal dialog that asks for a name and passes it to a callback. Show stores the name owner
 * and the callback and opens a dark background; NameChangeHandler then judges the text at each
 * change and keeps the result in _isValidName, which CreateClickedHandler relies on. Creating and
 * cancelling both end in Hide, but cancelling drops the callback without calling it.
 */
#include "tools/editor/NewItemDialog.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/Modal.h"
#include "tools/editor/LevelNameOwner.h"

namespace game::editor {

void NewItemDialog::Awake() {
    if (_createButton) _createButton->onClick.AddListener(Bind(this, &NewItemDialog::CreateClickedHandler));
    if (_cancelButton) _cancelButton->onClick.AddListener(Bind(this, &NewItemDialog::CancelClickedHandler));
    if (_levelName) {
        _levelName->onValueChanged.AddListener(Bind(this, &NewItemDialog::NameChangeHandler));
        _levelName->onValidateInput = &LevelNodeNameValidation;
    }
    // Parsed once here; Show and NameChangeHandler reuse the result for the validation text.
    platform::ColorUtility::TryParseHtmlString(ValidColorText, _validTextColor);
}

void NewItemDialog::OnDestroy() {
    platform::Modal::Close(_modalKey);
    _modalKey = 0;
    if (_levelName) _levelName->onValidateInput = nullptr;
}

void NewItemDialog::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_levelName);
    remap.Remap(_createButton);
    remap.Remap(_cancelButton);
    remap.Remap(_validationText);
}

void NewItemDialog::Show(platform::Handle<ILevelNameOwner> itemOwner, std::function<void(const std::string&)> callback) {
    _itemOwner = std::move(itemOwner);
    // Closes the background of an earlier Show, so opening the dialog twice does not leave two of
    // them. A callback still waiting is replaced without being called.
    platform::Modal::Close(_modalKey);
    platform::Transform* parent = transform()->parent();
    _modalKey = platform::Modal::Open(parent ? parent : transform(), {}, platform::Color(0.0f, 0.0f, 0.0f, 0.8f),
                                      [self = platform::Handle<NewItemDialog>(this)] {
                                          // The handle is tested because the background's click
                                          // may arrive after the dialog has been destroyed.
                                          if (self) self->CancelClickedHandler();
                                      });
    // Moved to the end after the background has opened, so the dialog is drawn above it.
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    if (_validationText) _validationText->color = _validTextColor;
    // Set without notifying, so the dialog opens without the empty-name message.
    if (_levelName) _levelName->SetTextWithoutNotify("");
    // The empty name is not valid, whatever the last use of the dialog ended with.
    _isValidName = false;
    _callback = std::move(callback);
}

void NewItemDialog::NameChangeHandler(const std::string& val) {
    std::string message;
    platform::Color colour(1.0f, 0.0f, 0.0f, 1.0f);
    if (val.empty()) {
        message = EmptyNameMessage;
        _isValidName = false;
    } else if (!_itemOwner || _itemOwner->IsUniqueName(val)) {  // no list: nothing to clash with
        colour = _validTextColor;
        _isValidName = true;
    } else {
        message = TakenNameMessage;
        _isValidName = false;
    }
    if (_validationText) {
        _validationText->SetText(std::move(message));
        _validationText->color = colour;
    }
}

void NewItemDialog::CreateClickedHandler() {
    if (!_isValidName || !IsShown()) return;
    const std::string name = _levelName ? _levelName->text() : std::string();
    // Name and callback are taken before Hide, which clears the callback. It runs last, so it can
    // open the dialog again without Hide undoing that.
    auto callback = std::move(_callback);
    Hide();
    if (callback) callback(name);
}

void NewItemDialog::CancelClickedHandler() { Hide(); }

bool NewItemDialog::IsShown() const { return gameObject()->activeSelf(); }

void NewItemDialog::Hide() {
    platform::Modal::Close(_modalKey);
    _modalKey = 0;
    _callback = nullptr;
    _isValidName = false;
    gameObject()->SetActive(false);
}

}  // namespace game::editor
