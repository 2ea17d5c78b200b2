#pragma once
// The user agreement: accepting it runs the opener's continuation and records the acceptance,
// so the start-up does not ask again on this profile.

#include <functional>
#include <utility>

#include "core/ui/UIServices.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
}

namespace game {

class LicenseAgreementWindow final : public BaseWindow, public ILicenseAgreementWindow {
public:
    // The key-value entry that holds 1 once the agreement has been accepted.
    static constexpr const char* AgreementKey = "license_agreement";

    platform::Handle<platform::Button> confirmButton;

    // The continuation to run on acceptance; may be empty.
    void Init(std::function<void()> action) override { onComplete = Action(std::move(action)); }
    // The confirm button: the click sound, the continuation, the stored acceptance, then closes.
    void ButtonClickHandler();
    // Closes and stops listening to the confirm button.
    void Close() override;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    void StopListening();

    Action onComplete;
};

}  // namespace game
