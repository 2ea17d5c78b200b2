#pragma once
// A UI element whose visibility is stored under a name; implemented by the UI objects.

namespace game {

class IUIActivator {
public:
    virtual ~IUIActivator() = default;
    virtual void SetActiveUI(bool isActive) = 0;
    virtual bool IsActive() = 0;
};

}  // namespace game
