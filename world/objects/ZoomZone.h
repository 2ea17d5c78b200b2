#pragma once
// The zoom window of an interactive object: a close-up of part of the location whose objects the
// player finds or completes. Here only what the object's open-window action needs of it.

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "ui/windows/BaseWindow.h"

namespace game {

class ZoomZone : public BaseWindow {
public:
    ZoomZone() = default;
    ZoomZone(const ZoomZone& o) : BaseWindow(o) {}

    // The interactive object that opened the zone and its state's parameters; called once the
    // window is shown, before anyone waits for its hide.
    virtual void SetParameters(const std::string& item, const std::vector<std::string>& parameters) {
        (void)item, (void)parameters;
    }

    // Raised when the zone hides; the opener's completion hangs on it.
    platform::Event<> OnHideActionLocal;
};

}  // namespace game
