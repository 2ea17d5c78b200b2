#pragma once
// Announces the player's new status in the ratings journal; its continue button closes it once
// per showing and sends the character off.

#include <functional>
#include <string>

#include "activities/journal/IStatusTextWindow.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Animator;
class Button;
class TextLabel;
}  // namespace platform

namespace game {

class StatusUpgradeWindow final : public BaseWindow, public IStatusTextWindow {
public:
    // The status text.
    platform::Handle<platform::TextLabel> coinsTextElement;
    platform::Handle<platform::TextLabel> resourceTextElement;
    platform::Handle<platform::Animator> characterAnimator;
    platform::Handle<platform::Button> _continueButton;

    void SetStatusText(const std::string& text) override;
    // Runs once when the window next hides; replaces an earlier one.
    void SetOnHidden(std::function<void()> onHidden) override { _onHidden = std::move(onHidden); }
    // Acts once per showing: a second press before the next showing is ignored.
    void OnContinueButton();
    void ChangeScene() {}
    bool IsHiding() const noexcept { return _isHiding; }

    void HidingComplete() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnShowAction() override;
    void OnDestroyAction() override;

private:
    bool _isHiding = false;
    std::function<void()> _onHidden;
};

}  // namespace game
