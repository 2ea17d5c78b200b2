#pragma once
// A condition of a zoom zone: complete or not, and telling when that may have changed.

#include "platform/base/Event.h"

namespace game {

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool IsCompleted() = 0;
    virtual void OnAction(bool completed) = 0;
    virtual void LoadState(bool state) = 0;
    // Raised with the condition whenever its status may have changed.
    virtual platform::Event<ICondition*>& OnChangeStatus() = 0;
};

}  // namespace game
