#pragma once
// The playerData context: the player's profile, with its cache of timers by cooldown id (built
// by Init, cleared by TearDown) and the creation of statistic actions.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IContextLifecycle.h"
#include "core/generated/PlayerDataContextBase.h"
#include "platform/base/Dictionary.h"

namespace game {

class ShopBlockFactory;

class PlayerDataContext : public PlayerDataContextBase, public IInitialbleContext, public ITearDownContext {
public:
    PlayerDataContext() = default;

    void Init() override {}
    void TearDown() override {}

    // A new entity with an Action of that type and parameters. Callers that want it counted set
    // its isStatistic.
    PlayerDataEntity* CreateAction(ActionType type, ActionParams actionData);
    PlayerDataEntity* CreateAction(ActionType type, int32_t count, std::string parameter1, std::string parameter2);

    // The text stored under `key` in the key-value store; "" without the store or the key.
    std::string GetKeyValueInternal(const std::string& key);

    platform::Dictionary<std::string, PlayerDataEntity*> timers;
    // The merge shop's blocks; the factory is put in place by the shop when it starts.
    platform::Ref<ShopBlockFactory> _shopBlockFactory;
    std::vector<PlayerDataEntity*> _shopBlocks;
};

}  // namespace game
