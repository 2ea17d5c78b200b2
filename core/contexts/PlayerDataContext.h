#pragma once
// The playerData context: the player's profile, with its cache of timers by cooldown id (built
// by Init, cleared by TearDown) and the creation of statistic actions.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IContextLifecycle.h"
#include "core/data/ResourceData.h"
#include "core/generated/PlayerDataContextBase.h"
#include "platform/base/Dictionary.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Task.h"

namespace game {

class ShopBlockFactory;
enum class CooldownTypes : int32_t;

class PlayerDataContext : public PlayerDataContextBase, public IInitialbleContext, public ITearDownContext {
public:
    PlayerDataContext() = default;

    void Init() override { _hasCache = true; }
    void TearDown() override;
    bool HasCache() const noexcept { return _hasCache; }

    // A new entity with an Action of that type and parameters. Callers that want it counted set
    // its isStatistic.
    PlayerDataEntity* CreateAction(ActionType type, ActionParams actionData);
    PlayerDataEntity* CreateAction(ActionType type, int32_t count, std::string parameter1, std::string parameter2);

    // Save requests: a new entity with a SaveData component for the save system to write. An
    // unforced request adds nothing while a request for exactly the same parts is pending.
    void Save(DataTypes types);
    void Save(DataTypes types, bool force, platform::Delegate<void()> onComplete);
    void SaveForce(DataTypes types, platform::Delegate<void()> onComplete);
    platform::Task<void> SaveForceAsync(DataTypes types);
    void LockSave(platform::Delegate<void()> onComplete);
    void UnlockSave(platform::Delegate<void()> callback);
    // The resource save record of the context's current state.
    ResourceData CreateResourceData();

    // Named integers of the key-value store, kept as text. A missing or empty value gives the
    // default; an unreadable one too, with a logged error. Nothing is stored without the store;
    // a set that adds or changes a value asks for the resources part to be saved.
    int32_t GetIntValue(const std::string& key, int32_t defaultValue);
    void SetIntValue(const std::string& key, int32_t value);

    // The text stored under `key` in the key-value store; "" without the store or the key.
    std::string GetKeyValueInternal(const std::string& key);

    // The timer entity of the cooldown id (the type's name), created with a finished cooldown when
    // missing; its Cooldown component holds the record.
    PlayerDataEntity* GetTimer(CooldownTypes type);
    PlayerDataEntity* GetTimer(const std::string& id);

    // Set by the shop once its blocks are made and the store has reported its initialisation.
    bool ShopIsInitialized() const noexcept { return _shopIsInitialized; }
    void set_ShopIsInitialized(bool value) noexcept { _shopIsInitialized = value; }
    // The free items available now, summed over the shop-block entities.
    int32_t GetAvailableFreeItemCount();

    platform::Dictionary<std::string, PlayerDataEntity*> timers;
    // The merge shop's state. The factory belongs to the shop, which puts it in place when it
    // starts; the entity model cannot make one.
    platform::Ref<ShopBlockFactory> _shopBlockFactory;
    std::vector<PlayerDataEntity*> _shopBlocks;
    platform::Subject<bool> _initShopSubject;        // the shop was initialised
    platform::Subject<platform::Unit> _shopUpdateSubject;
    platform::CompositeDisposable _blockUpdateDisposable;

private:
    bool _shopIsInitialized = false;
    bool _hasCache = false;
};

}  // namespace game
