#pragma once
// The minions window: one row per minion of the location, in the group's order, as far as the
// rows go; each row tells what its minion is doing.

#include <vector>

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace game {

class MignonStatusView;

class MignonsWindow : public BaseWindow {
public:
    // Designer-set rows; the window shows at most as many minions.
    std::vector<platform::Handle<MignonStatusView>> _views;

    void OnShowAction() override;
    void OnDisableAction() override;
    // Fills row i with minion i; rows without a minion stay as they are.
    void UpdateStatus();

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
