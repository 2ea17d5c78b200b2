#pragma once
// The input context with its input blockers and the record of the last clicked scene object.

#include <string>

#include "core/generated/InputContextBase.h"

namespace game {

class InputContext : public InputContextBase {
public:
    InputContext() = default;

    // Some blocker entity exists; input stays blocked until the last one is destroyed.
    bool IsInputFobbiden();
    // A new blocker entity; the caller destroys it to lift its block.
    InputEntity* CreateInputBlocker();
    // Records the id of the clicked scene object (ObjectClick, replaced).
    void Click(const std::string& sceneObjectId);
};

}  // namespace game
