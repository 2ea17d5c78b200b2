#pragma once
// The gameUI context. It keeps no per-scene cache but takes part in both passes.

#include <string>

#include "core/IContextLifecycle.h"
#include "core/generated/GameUIContextBase.h"

namespace game {

class GameUIContext : public GameUIContextBase, public IInitialbleContext, public ITearDownContext {
public:
    GameUIContext() = default;

    void Init() override {}
    void TearDown() override {}

    // The entity whose UI activator has `key`, or none (the root's "UIActivator" index).
    GameUIEntity* GetEntityWithUIActivator(const std::string& key);
};

}  // namespace game
