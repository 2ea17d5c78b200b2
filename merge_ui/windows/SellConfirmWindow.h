#pragma once
// Asks before an item leaves the board: the sell or remove texts by the item's price, and one
// answer to the opener once the window has hidden, true only when the confirm button closed it.

#include <cstdint>
#include <string>

#include "platform/base/Event.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

class SellConfirmWindow final : public BaseWindow {
public:
    platform::Handle<platform::TextLabel> Title;
    platform::Handle<platform::TextLabel> Description;
    platform::Handle<platform::TextLabel> ButtonText;
    platform::Handle<platform::Button> _confirmButton;
    platform::Handle<platform::Button> _cancelButton;
    // The opener's answer: raised once the window has hidden, then emptied, so every
    // subscription serves one question.
    platform::Event<bool> Result;

    // A price above 0 sells, 0 removes.
    void Init(int32_t price, const std::string& elementName);
    void OnConfirmButton();
    void OnCancelButton();
    bool IsAgreed() const noexcept { return _isAgreed; }

    void HidingComplete() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnShowAction() override;
    void OnDestroyAction() override;

private:
    void WireButtons(bool add);
    bool _isAgreed = false;
};

}  // namespace game
