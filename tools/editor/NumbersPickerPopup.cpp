/*
 * Shows a popup of numbered switches and reports the chosen positions through a callback. Show
 * builds the switches from a template and opens a modal background; OK, Cancel and a background
 * click all lead to Answer, which hides the popup before calling back. Hiding triggers Cleanup,
 * which destroys the switches, so the choice has to be collected before the popup is hidden.
 */
#include "tools/editor/NumbersPickerPopup.h"

#include <string>
#include <utility>

#include "platform/math/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/Modal.h"

namespace game::editor {

// An item without a toggle counts as off.
bool NumbersPickerItem::IsOn() const { return _toggle && _toggle->isOn(); }

void NumbersPickerItem::SetNumber(const std::string& text) {
    if (_number) _number->SetText(text);
}

void NumbersPickerItem::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_toggle);
    remap.Remap(_number);
}

void NumbersPickerPopup::Awake() {
    if (_okButton) _okButton->onClick.AddListener(Bind(this, &NumbersPickerPopup::OkClickedHandler));
    if (_cancelButton) _cancelButton->onClick.AddListener(Bind(this, &NumbersPickerPopup::CancelClickedHandler));
}

void NumbersPickerPopup::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_okButton);
    remap.Remap(_cancelButton);
    remap.Remap(_askText);
    remap.Remap(_itempPrefab);
    remap.Remap(_itemsLayout);
}

void NumbersPickerPopup::Show(const std::string& askText, int32_t count,
                              std::function<void(const std::vector<int32_t>&)> callBack) {
    // A question still open is answered with nothing before the new one replaces it.
    if (IsShown()) CancelClickedHandler();
    Cleanup();
    platform::Transform* parent = transform()->parent();
    _modalKey = platform::Modal::Open(parent ? parent : transform(), {}, platform::Color(0.0f, 0.0f, 0.0f, 0.8f),
                                      [self = platform::Handle<NumbersPickerPopup>(this)] {
                                          if (self) self->CancelClickedHandler();
                                      });
    transform()->SetAsLastSibling();
    if (_askText) _askText->SetText(askText);
    platform::Transform* itemsParent = _itemsLayout ? _itemsLayout->transform() : transform();
    // Labels run from 1 while list positions run from 0, so label i sits at position i - 1. A
    // count of zero or less, or a missing template, gives a popup without switches.
    for (int32_t i = 1; _itempPrefab && i <= count; ++i) {
        auto item = platform::Object::Instantiate(_itempPrefab, itemsParent);
        item->gameObject()->SetActive(true);
        // A fresh switch starts on; nothing is picked until the designer says so.
        if (item->_toggle) item->_toggle->SetIsOnWithoutNotify(false);
        item->SetNumber(std::to_string(i));
        _itemsList.push_back(item);
    }
    gameObject()->SetActive(true);
    // Stored last, because cancelling an open question above empties _callback.
    _callback = std::move(callBack);
}

std::vector<int32_t> NumbersPickerPopup::GetChosenNumbers() const {
    std::vector<int32_t> chosen;
    // With the switches labelled 1 and 3 on, the result is 0 and 2. A missing item is skipped
    // without shifting the positions after it.
    for (size_t i = 0; i < _itemsList.size(); ++i)
        if (_itemsList[i] && _itemsList[i]->IsOn()) chosen.push_back(static_cast<int32_t>(i));
    return chosen;
}

bool NumbersPickerPopup::IsShown() const { return gameObject()->activeSelf(); }

void NumbersPickerPopup::OkClickedHandler() { Answer(GetChosenNumbers()); }

void NumbersPickerPopup::CancelClickedHandler() { Answer({}); }

void NumbersPickerPopup::Answer(std::vector<int32_t> numbers) {
    // A popup that is already hidden has given its answer, so a second press does nothing.
    if (!IsShown()) return;
    // The callback is moved out and called after hiding, so it can call Show with a new question
    // without that one being hidden or its callback lost.
    auto callback = std::move(_callback);
    _callback = nullptr;
    gameObject()->SetActive(false);
    if (callback) callback(numbers);
}

void NumbersPickerPopup::OnDisable() { Cleanup(); }

void NumbersPickerPopup::OnDestroy() { Cleanup(); }

// Can run several times in a row, on hiding and again on destruction: the list is then empty and
// the key back at 0.
void NumbersPickerPopup::Cleanup() {
    for (const auto& item : _itemsList)
        if (item) platform::Object::Destroy(item->gameObject());
    _itemsList.clear();
    platform::Modal::Close(_modalKey);
    _modalKey = 0;
}

}  // namespace game::editor
