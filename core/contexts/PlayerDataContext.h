#pragma once
// The playerData context: the player's profile with its key-value store, save and save-lock
// requests, the cache of timers by cooldown id (built by Init, cleared by TearDown), the resource
// save record, the session and quest counters and the statistic actions and queries.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IContextLifecycle.h"
#include "core/data/ShopState.h"
#include "core/generated/PlayerDataContextBase.h"
#include "platform/base/Dictionary.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Task.h"
#include "platform/time/DateTime.h"

namespace game {

class ShopBlockFactory;
class AShopBlock;
struct ShopBlockSaveData;
enum class ShopBlockType : int32_t;
class ResourceData;
class SessionData;
struct TimerData;
enum class CooldownTypes : int32_t;
enum class ResourceType : int32_t;

class PlayerDataContext : public PlayerDataContextBase, public IInitialbleContext, public ITearDownContext {
public:
    // The quest counter's key in the key-value store.
    static constexpr const char* KeyQuestCounter = "quest_count";

    PlayerDataContext() = default;
    ~PlayerDataContext() override;

    // Builds the timer cache from the cooldown entities and keeps it in step with them; a second
    // Init while set up does nothing.
    void Init() override;
    // Empties and detaches the cache and releases the save lock.
    void TearDown() override;
    bool HasCache() const noexcept { return _hasCache; }

    // A new entity with an Action of that type and parameters. Callers that want it counted set
    // its isStatistic.
    PlayerDataEntity* CreateAction(ActionType type, ActionParams actionData);
    PlayerDataEntity* CreateAction(ActionType type, int32_t count, std::string parameter1, std::string parameter2);

    // Save requests: a new entity with a SaveData component for the save system to write at its
    // next run. An unforced request adds nothing while a request for exactly the same parts is
    // pending; a forced one always adds its own. Only forced requests have their callback run,
    // by the save system right after the write.
    void Save(DataTypes types);
    void Save(DataTypes types, bool force, platform::Delegate<void()> onComplete);
    void SaveForce(DataTypes types, platform::Delegate<void()> onComplete);
    // Forced, and done once the save system has written it.
    platform::Task<void> SaveForceAsync(DataTypes types);
    // The same for every part. An unforced request that matches a pending one for every part
    // runs its callback at once instead.
    void Save();
    void Save(bool force, platform::Delegate<void()> onComplete);
    void SaveForce(platform::Delegate<void()> onComplete);
    // A pending request has exactly these parts.
    bool HaveCurrentSaveData(DataTypes types);

    // Asks the save system to hold its writes; `onComplete` runs when it takes the lock.
    void LockSave(platform::Delegate<void()> onComplete);
    platform::Task<void> LockSaveAsync();
    // Releases the lock. `callback` runs at once, and again from the save system when it sees
    // the release (only when a lock was there).
    void UnlockSave(platform::Delegate<void()> callback);
    platform::Task<void> UnlockSaveAsync();
    // A lock for a download just written over the save files: what is gathered or requested
    // until its release (the old in-memory parts, the reload's tear-down saves) is dropped at
    // the release instead of written, the pending requests' callbacks run. Released as any lock.
    void LockSaveForDownload();
    bool HoldsDownloadLock() { return _dropOnUnlock && hasSaveDataLock(); }
    // Changes whenever a download lock drops what was gathered; a save system that gathered
    // under an older value drops its parts.
    uint32_t SaveGeneration() const noexcept { return _saveGeneration; }

    // The key-value store (texts, kept in the resource save). Without the store reads give ""
    // (so the defaults) and writes do nothing. A write that adds a key or changes its text
    // asks for the resources part to be saved.
    std::string GetStringValue(const std::string& key, const std::string& defaultValue);
    void SetStringValue(const std::string& key, const std::string& value);
    // Missing, empty or unreadable text gives the default; unreadable text is logged.
    int32_t GetIntValue(const std::string& key, int32_t defaultValue);
    void SetIntValue(const std::string& key, int32_t value);
    float GetFloatValue(const std::string& key, float defaultValue);
    void SetFloatValue(const std::string& key, float value);
    // In the store, or else among the engine's stored preferences.
    bool HasKey(const std::string& key);
    void RemoveKey(const std::string& key);
    void SetKeyValueInternal(const std::string& key, const std::string& value);
    // The text stored under `key` in the key-value store; "" without the store or the key.
    std::string GetKeyValueInternal(const std::string& key);

    // The timer entity of the id (the type's name), made unset when there is none; at most one
    // entity carries an id.
    PlayerDataEntity* GetTimer(CooldownTypes type);
    PlayerDataEntity* GetTimer(const std::string& id);
    // The cache holds the id.
    bool HasTimer(const std::string& id) const;
    // A new unset timer entity; the cache learns of it through the cooldown group.
    PlayerDataEntity* CreateCooldown(const std::string& name);
    // Moves the timer's end and tells the cooldown system.
    Cooldown& SetTimer(const std::string& id, platform::DateTime end);
    void SetTimer(CooldownTypes type, platform::DateTime end);
    // Restores a saved timer; a saved end that cannot be read is logged and the timer skipped.
    void SetTimer(const TimerData& data);
    // Extends a running timer by `hours`, or starts an ended or unset one from now.
    void AddCooldown(const std::string& id, double hours);
    void AddCooldown(CooldownTypes type, double hours);

    // The resource save record of the context's current state.
    ResourceData CreateResourceData();
    void SetTimers(ResourceData& data);
    // Writes the shop's state into `keyValues` under "ShopBlock" once the shop is initialised.
    void SetShopBlocksData(platform::Dictionary<std::string, std::string>& keyValues);
    void SetKeyValues(ResourceData& data, const platform::Dictionary<std::string, std::string>& keyValues);

    // The shared root's player has bought something.
    static bool IsHavePurchasing();
    // Board levels started; 1 without a session record.
    int32_t GameCount();
    // Counts a started board level and asks for the session part to be saved.
    void IncreaseGameCounter();

    // Read and written in the key-value store without a save request.
    int32_t QuestCounter();
    void set_QuestCounter(int32_t value);

    // 0 without the statistics record. A named CompleteQuest is read from the dialogue quest log.
    int32_t GetStatistic(ActionType action, const std::string& parameter1, const std::string& parameter2);
    // Sends the amount and statistics of `type` to the server.
    platform::Task<void> RefreshCommonStatisticResource(ResourceType type);

    // The shop: Empty -> (a shop table) StartInitialization -> (store ready) Initialized ->
    // (DisposeShop) Empty.
    // Makes a block per configured block, restored from the "ShopBlock" text, then the store
    // manager. Nothing once the shop is made or being made, nor without the shop table or a
    // block factory.
    void InitializeShop();
    // A block of the type on a new entity, restored from its record in `saves` (or fresh); the
    // block's redraws reach ShopUpdateObservable.
    void InitializeShopBlock(ShopBlockType type, const platform::Dictionary<ShopBlockType, ShopBlockSaveData>& saves);
    // Makes the store manager when the plugins have none; the shop is ready once the store is.
    void InitializeIAP();
    void CompleteInitialize();
    // Disposes and destroys every block; the store manager stays for the rest of the run.
    void DisposeShop();
    ShopState GetShopState() const noexcept { return _shopState; }
    bool CanInitializeShop() const noexcept {
        return _shopState == ShopState::StartInitialization || _shopState == ShopState::Initialized;
    }
    bool ShopIsInitialized() const noexcept { return _shopState == ShopState::Initialized; }
    // For screens and tests that place blocks themselves: true is Initialized, false Empty.
    void set_ShopIsInitialized(bool value) noexcept { _shopState = value ? ShopState::Initialized : ShopState::Empty; }
    // True when the shop becomes ready, false when it is disposed.
    platform::Observable<bool> InitShopObservable() const { return _initShopSubject.AsObservable(); }
    // Some block must be redrawn or was rebuilt.
    platform::Observable<platform::Unit> ShopUpdateObservable() const { return _shopUpdateSubject.AsObservable(); }
    // The free items available now, summed over the shop-block entities.
    int32_t GetAvailableFreeItemCount();
    // True with the first block of that kind (a ShopBlockType value) among the shop-block
    // entities; false (none) when there is none.
    bool TryGetShopBlock(int32_t type, AShopBlock*& block);
    // Every block redraws once.
    void RefreshShop();
    void set_ShopBlockFactory(platform::Ref<ShopBlockFactory> factory);

    // Timer id -> entity, kept while the cache is set up.
    platform::Dictionary<std::string, PlayerDataEntity*> timers;
    // The merge shop's state. The factory belongs to the shop, which puts it in place when it
    // starts; the entity model cannot make one.
    platform::Ref<ShopBlockFactory> _shopBlockFactory;
    std::vector<PlayerDataEntity*> _shopBlocks;
    platform::Subject<bool> _initShopSubject;        // the shop was initialised
    platform::Subject<platform::Unit> _shopUpdateSubject;
    platform::CompositeDisposable _blockUpdateDisposable;

private:
    using CooldownGroup = platform::ecs::Group<PlayerDataEntity>;
    void OnCooldownAdded(CooldownGroup* group, PlayerDataEntity* entity, int index, platform::ecs::IComponent* component);
    void OnCooldownRemoved(CooldownGroup* group, PlayerDataEntity* entity, int index,
                           platform::ecs::IComponent* component);
    void OnCooldownUpdated(CooldownGroup* group, PlayerDataEntity* entity, int index,
                           platform::ecs::IComponent* previous, platform::ecs::IComponent* current);
    void Subscribe(bool on);

    bool _hasCache = false;
    bool _dropOnUnlock = false;
    uint32_t _saveGeneration = 0;
    bool _subscribed = false;
    ShopState _shopState = ShopState::Empty;
    // CompleteInitialize as the store manager's listener, so DisposeShop can remove it.
    platform::Delegate<void()> _completeInitialize;
};

}  // namespace game
