#pragma once
// The playerData context with its cache of timers by cooldown id, built by Init and cleared by
// TearDown.

#include <string>

#include "core/IContextLifecycle.h"
#include "core/generated/PlayerDataContextBase.h"
#include "platform/base/Dictionary.h"

namespace game {

class PlayerDataContext : public PlayerDataContextBase, public IInitialbleContext, public ITearDownContext {
public:
    PlayerDataContext() = default;

    void Init() override {}
    void TearDown() override {}

    platform::Dictionary<std::string, PlayerDataEntity*> timers;
};

}  // namespace game
