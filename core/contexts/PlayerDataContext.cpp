/*
 * Works on the player's timers, key values, save requests, shop blocks and counters, and gathers
 * them into one resource record. Save requests and the save lock are themselves entities: the
 * methods here only create, find and destroy them. The timers map mirrors the Cooldown group
 * between Init and TearDown, and the saved record takes its timers from that map. The shop moves
 * from empty through started to initialized, waiting for the store before the last step, and its
 * blocks enter the record only in that last state.
 */
#include "core/contexts/PlayerDataContext.h"

#include <cmath>
#include <functional>
#include <utility>

#include "core/Contexts.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/ResourceData.h"
#include "core/data/ResourceStatistics.h"
#include "core/network/NetworkTypes.h"
#include "core/resources/ContextsResources.h"
#include "core/data/SessionData.h"
#include "core/data/ShopBlock.h"
#include "core/data/ShopBlockFactory.h"
#include "core/data/ShopSaveData.h"
#include "core/generated/PluginsContext.h"
#include "core/helpers/RemoteConfigSource.h"
#include "core/network/InAppManager.h"
#include "core/data/StatisticData.h"
#include "core/data/TimerData.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/helpers/LocationsHelper.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/tasks/Async.h"
#include "platform/text/Number.h"

namespace game {

namespace {

const platform::Ref<Cooldown>& CooldownOf(platform::ecs::IComponent* component) {
    return static_cast<Data::Common::CooldownComponent*>(component)->value;
}

// Wraps one callback in an event, so that later callers can add theirs to the same component with
// +=.
platform::Event<> EventOf(platform::Delegate<void()> callback) {
    platform::Event<> event;
    event += std::move(callback);
    return event;
}

// The waits are one coroutine with its closure named before the await: GCC 12 destroys a closure
// temporary written inside an await expression twice.
std::function<void()> MarkDone(const platform::Ref<bool>& done) {
    return [done] { *done = true; };
}

// The flag is reference-counted and held by both the callback and this coroutine, so either may
// outlive the other. The task ends only after the callback has run; a callback that is dropped
// unrun leaves it waiting.
platform::Task<void> WaitFor(platform::Ref<bool> done) {
    std::function<bool()> isDone = [done] { return *done; };
    co_await platform::Async::WaitUntil(std::move(isDone));
}

// The resource record's location without one, and the key of a first purchase.
constexpr const char* DefaultLocation = "Mansion";
constexpr const char* FirstInAppKey = "FirstInApp";

}  // namespace

// Does nothing when TearDown has already unsubscribed, because Subscribe compares with its flag
// first.
PlayerDataContext::~PlayerDataContext() { Subscribe(false); }

// ---- cache ----

void PlayerDataContext::Subscribe(bool on) {
    // Makes repeated calls harmless: handlers are added once and removed once, however often Init,
    // TearDown and the destructor ask.
    if (on == _subscribed) return;
    CooldownGroup* group = GetGroup(PlayerDataMatcher::Cooldown());
    if (on) {
        group->OnEntityAdded += platform::Bind(this, &PlayerDataContext::OnCooldownAdded);
        group->OnEntityRemoved += platform::Bind(this, &PlayerDataContext::OnCooldownRemoved);
        group->OnEntityUpdated += platform::Bind(this, &PlayerDataContext::OnCooldownUpdated);
    } else {
        group->OnEntityAdded -= platform::Bind(this, &PlayerDataContext::OnCooldownAdded);
        group->OnEntityRemoved -= platform::Bind(this, &PlayerDataContext::OnCooldownRemoved);
        group->OnEntityUpdated -= platform::Bind(this, &PlayerDataContext::OnCooldownUpdated);
    }
    _subscribed = on;
}

void PlayerDataContext::Init() {
    if (_hasCache) return;
    _hasCache = true;
    Subscribe(true);
    // Timers created before the subscription raised no event here, so the group is read once. A
    // cooldown component without a record has no id and is left out.
    for (PlayerDataEntity* entity : *GetGroup(PlayerDataMatcher::Cooldown()))
        if (const auto& cooldown = entity->cooldown()->value) timers[cooldown->Id()] = entity;
}

// The timer entities themselves stay; only the map and the handlers go, and a later Init rebuilds
// the map from the group. A save lock still held is released too, and if it was taken for a
// download the pending save requests are dropped with it.
void PlayerDataContext::TearDown() {
    timers.Clear();
    Subscribe(false);
    _hasCache = false;
    UnlockSave(nullptr);
}

void PlayerDataContext::OnCooldownAdded(CooldownGroup*, PlayerDataEntity* entity, int,
                                        platform::ecs::IComponent* component) {
    if (const auto& cooldown = CooldownOf(component)) timers[cooldown->Id()] = entity;
}

void PlayerDataContext::OnCooldownRemoved(CooldownGroup*, PlayerDataEntity* entity, int,
                                          platform::ecs::IComponent* component) {
    // Example: entity A holds id "x", then entity B is added with "x" and takes over the map
    // entry. Removing A now leaves "x" pointing to B.
    const auto& cooldown = CooldownOf(component);
    if (!cooldown) return;
    // Only the entity the id maps to takes the id away with it.
    if (PlayerDataEntity* const* cached = timers.Find(cooldown->Id()); cached && *cached == entity)
        timers.Remove(cooldown->Id());
}

void PlayerDataContext::OnCooldownUpdated(CooldownGroup* group, PlayerDataEntity* entity, int index,
                                          platform::ecs::IComponent* previous, platform::ecs::IComponent* current) {
    // The previous id must go before the current one is entered. When both are the same id, the
    // reverse order would find this entity under it and remove the entry just made.
    OnCooldownRemoved(group, entity, index, previous);
    OnCooldownAdded(group, entity, index, current);
}

// ---- statistic actions ----

PlayerDataEntity* PlayerDataContext::CreateAction(ActionType type, ActionParams actionData) {
    PlayerDataEntity* entity = CreateEntity();
    entity->AddAction(type, std::move(actionData));
    return entity;
}

PlayerDataEntity* PlayerDataContext::CreateAction(ActionType type, int32_t count, std::string parameter1,
                                                  std::string parameter2) {
    return CreateAction(type, ActionParams(count, std::move(parameter1), std::move(parameter2)));
}

// ---- save requests and the save lock ----

void PlayerDataContext::Save(DataTypes types) { Save(types, false, nullptr); }

void PlayerDataContext::Save(DataTypes types, bool force, platform::Delegate<void()> onComplete) {
    if (!force && HaveCurrentSaveData(types)) return;
    CreateEntity()->AddSaveData(types, force, std::move(onComplete));
}

void PlayerDataContext::SaveForce(DataTypes types, platform::Delegate<void()> onComplete) {
    Save(types, true, std::move(onComplete));
}

platform::Task<void> PlayerDataContext::SaveForceAsync(DataTypes types) {
    // This method is not a coroutine itself: the save request is created during the call, and only
    // the waiting is in the returned task. A caller that never awaits the task has still asked for
    // the save.
    auto done = platform::MakeRef<bool>(false);
    SaveForce(types, platform::Delegate<void()>(MarkDone(done)));
    return WaitFor(done);
}

void PlayerDataContext::Save() { Save(false, nullptr); }

void PlayerDataContext::Save(bool force, platform::Delegate<void()> onComplete) {
    // A forced request waits for its own write: folding it into a pending one would run its
    // callback before anything was written.
    if (force || !HaveCurrentSaveData(DataTypes::All)) {
        platform::Debug::Log("Do Save Profile");
        CreateEntity()->AddSaveData(DataTypes::All, force, std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

void PlayerDataContext::SaveForce(platform::Delegate<void()> onComplete) { Save(true, std::move(onComplete)); }

// Compares the whole value, not single flags: a pending request for All does not answer for
// Resources, so asking for Resources then still creates its own request.
bool PlayerDataContext::HaveCurrentSaveData(DataTypes types) {
    for (PlayerDataEntity* pending : *GetGroup(PlayerDataMatcher::SaveData()))
        if (pending->saveData()->value == types) return true;
    return false;
}

void PlayerDataContext::LockSave(platform::Delegate<void()> onComplete) {
    // Locks are not counted. A second caller joins the event of the existing lock, and a single
    // UnlockSave ends the lock for both.
    if (!hasSaveDataLock()) {
        CreateEntity()->AddSaveDataLock(EventOf(std::move(onComplete)));
        return;
    }
    saveDataLock()->onComplete += std::move(onComplete);
}

platform::Task<void> PlayerDataContext::LockSaveAsync() {
    auto done = platform::MakeRef<bool>(false);
    LockSave(platform::Delegate<void()>(MarkDone(done)));
    return WaitFor(done);
}

void PlayerDataContext::LockSaveForDownload() {
    LockSave({});
    // An ordinary lock leaves the waiting save requests in place; this flag makes the next
    // UnlockSave discard them, whoever calls it.
    _dropOnUnlock = true;
}

void PlayerDataContext::UnlockSave(platform::Delegate<void()> callback) {
    if (_dropOnUnlock) {
        // Cleared before any callback runs, so that an UnlockSave called from one of them does not
        // drop requests a second time.
        _dropOnUnlock = false;
        ++_saveGeneration;
        // The callbacks are collected here and run only after the loop has destroyed every pending
        // request. A new save requested by one of them is therefore not among those destroyed.
        std::vector<platform::Delegate<void()>> dropped;
        std::vector<PlayerDataEntity*> pending;
        // Copied out first, because destroying an entity changes the group that is being walked.
        for (PlayerDataEntity* entity : *GetGroup(PlayerDataMatcher::SaveData())) pending.push_back(entity);
        for (PlayerDataEntity* entity : pending) {
            // Must be copied before Destroy, since the callback lives in the component that goes
            // with the entity.
            if (entity->saveData()->onComplete) dropped.push_back(entity->saveData()->onComplete);
            entity->Destroy();
        }
        // The waiters go on: what they asked to save was replaced by the download.
        for (const auto& onComplete : dropped) onComplete();
    }
    if (hasSaveDataLock()) {
        if (hasUnlockSaveDataCallback()) unlockSaveDataCallback()->callback += callback;
        else CreateEntity()->AddUnlockSaveDataCallback(EventOf(callback));
        saveDataLockEntity()->Destroy();
    }
    if (callback) callback();
}

platform::Task<void> PlayerDataContext::UnlockSaveAsync() {
    auto done = platform::MakeRef<bool>(false);
    UnlockSave(platform::Delegate<void()>(MarkDone(done)));
    return WaitFor(done);
}

// ---- key-value store ----

std::string PlayerDataContext::GetStringValue(const std::string& key, const std::string& defaultValue) {
    // An empty text stands for a missing key, so a key stored as "" reads as the default as well.
    std::string text = GetKeyValueInternal(key);
    return text.empty() ? defaultValue : text;
}

void PlayerDataContext::SetStringValue(const std::string& key, const std::string& value) {
    SetKeyValueInternal(key, value);
}

int32_t PlayerDataContext::GetIntValue(const std::string& key, int32_t defaultValue) {
    const std::string text = GetKeyValueInternal(key);
    // A missing or empty value gives the default silently; only a text that is present but
    // unreadable is logged. With default 3, "12" gives 12, while "abc" gives 3 and an error in the
    // log.
    if (text.empty()) return defaultValue;
    int32_t value = 0;
    if (platform::TryParseInt32(text, value)) return value;
    platform::Debug::LogError("Wrong Parse Int Type KeyValue: Key " + key + " Value: " + text +
                              " Exception not a 32-bit integer");
    return defaultValue;
}

void PlayerDataContext::SetIntValue(const std::string& key, int32_t value) {
    SetKeyValueInternal(key, std::to_string(value));
}

float PlayerDataContext::GetFloatValue(const std::string& key, float defaultValue) {
    const std::string text = GetKeyValueInternal(key);
    if (text.empty()) return defaultValue;
    float value = 0;
    if (platform::TryParseSingle(text, value)) return value;
    platform::Debug::LogError("Wrong Parse Float Type KeyValue: Key " + key + " Value: " + text +
                              " Exception not a number");
    return defaultValue;
}

void PlayerDataContext::SetFloatValue(const std::string& key, float value) {
    SetKeyValueInternal(key, platform::ToString(value));
}

bool PlayerDataContext::HasKey(const std::string& key) {
    if (hasKeyValueData() && keyValueData()->value && keyValueData()->value->ContainsKey(key)) return true;
    return platform::PlayerPrefs::HasKey(key);
}

void PlayerDataContext::RemoveKey(const std::string& key) {
    // A key known only to PlayerPrefs passes HasKey but is not in the store, so the removal below
    // finds nothing and no save is requested. The preferences are left as they are.
    if (!HasKey(key) || !hasKeyValueData() || !keyValueData()->value) return;
    if (!keyValueData()->value->Remove(key)) return;
    Save(DataTypes::Resources);
}

void PlayerDataContext::SetKeyValueInternal(const std::string& key, const std::string& value) {
    // Without a store the value is dropped without a message, so the key-value component must
    // exist before the setters are used.
    if (!hasKeyValueData() || !keyValueData()->value) return;
    auto& store = *keyValueData()->value;
    // An unchanged value asks for no save: setting a key to 5 twice writes the store and requests
    // a save once.
    if (const std::string* old = store.Find(key); old && *old == value) return;
    store[key] = value;
    Save(DataTypes::Resources);
}

// Returns a copy, so the text stays valid when the caller changes the store afterwards. A missing
// component, store or key all come back as the empty text.
std::string PlayerDataContext::GetKeyValueInternal(const std::string& key) {
    if (!hasKeyValueData()) return {};
    const auto& store = keyValueData()->value;
    if (!store) return {};
    const std::string* text = store->Find(key);
    return text ? *text : std::string();
}

// ---- timers ----

PlayerDataEntity* PlayerDataContext::GetTimer(CooldownTypes type) {
    return GetTimer(platform::EnumInfo<CooldownTypes>::ToString(type));
}

PlayerDataEntity* PlayerDataContext::GetTimer(const std::string& id) {
    if (_hasCache) {
        // A miss goes on to CreateCooldown, whose new component reaches the map through the
        // group's added event, so the next call with this id finds the same entity.
        if (PlayerDataEntity* const* cached = timers.Find(id)) return *cached;
    } else {
        // Without the cache the timer entities are looked through, so that an id still gets
        // one entity only.
        for (PlayerDataEntity* entity : *GetGroup(PlayerDataMatcher::Cooldown())) {
            const auto& cooldown = entity->cooldown()->value;
            if (cooldown && cooldown->Id() == id) return entity;
        }
    }
    return CreateCooldown(id);
}

// Reads the map alone, so it is false for every id before Init and after TearDown, even when a
// timer entity exists.
bool PlayerDataContext::HasTimer(const std::string& id) const { return timers.ContainsKey(id); }

// Does not look for an existing timer with this id; GetTimer does that first, which keeps one
// entity per id.
PlayerDataEntity* PlayerDataContext::CreateCooldown(const std::string& name) {
    PlayerDataEntity* entity = CreateEntity();
    entity->AddCooldown(platform::MakeRef<Cooldown>(name));
    return entity;
}

Cooldown& PlayerDataContext::SetTimer(const std::string& id, platform::DateTime end) {
    PlayerDataEntity* entity = GetTimer(id);
    Cooldown& cooldown = *entity->cooldown()->value;
    cooldown.set_DateTime(end);
    // The end is changed inside the record, without replacing the component, so the group raises
    // no update for it. This flag is what marks the change.
    entity->set_isCooldownChange(true);
    return cooldown;
}

void PlayerDataContext::SetTimer(CooldownTypes type, platform::DateTime end) {
    SetTimer(platform::EnumInfo<CooldownTypes>::ToString(type), end);
}

void PlayerDataContext::SetTimer(const TimerData& data) {
    platform::DateTime end;
    // The date is decoded before any timer is looked up, so an unreadable one neither creates a
    // timer nor alters an existing one.
    try {
        end = platform::DateTime::FromBinary(data.value);
    } catch (const platform::ArgumentError&) {
        platform::Debug::LogError("Timer " + data.id + ": the saved end " + std::to_string(data.value) +
                                  " is no date; the timer is not restored");
        return;
    }
    Cooldown& cooldown = SetTimer(data.id, end);
    cooldown.Duration = data.duration;
    // Infinity and NaN are replaced by 0; the end set above stays valid either way.
    if (!std::isfinite(cooldown.Duration)) {
        platform::Debug::LogWarning("Timer " + data.id + ": the saved duration is not a number; 0 is used");
        cooldown.Duration = 0;
    }
    if (!data.isFreeze) return;
    // A remainder that no time span can hold (negative, not a number, too long) reads as none
    // left: unfrozen, the timer ends at once instead of never or with an error.
    platform::TimeSpan left;
    const double ms = data.freezeTimestamp;
    // Keeps the conversion well inside the range of a time span. Example: 5000 gives 5 seconds,
    // while -1 or NaN leaves the remainder at zero and logs a warning.
    if (std::isfinite(ms) && ms >= 0 && ms <= platform::TimeSpan::MaxValue().TotalMilliseconds() / 2) {
        left = platform::TimeSpan::FromMilliseconds(ms);
    } else {
        platform::Debug::LogWarning("Timer " + data.id + ": the saved frozen remainder " + platform::ToString(ms) +
                                    " ms cannot be read; none is left");
    }
    cooldown.Freeze(left);
}

void PlayerDataContext::AddCooldown(const std::string& id, double hours) {
    // Tested before GetTimer, so that a bad number does not create a timer.
    if (!std::isfinite(hours)) {
        platform::Debug::LogError("Timer " + id + ": cannot add " + platform::ToString(hours) + " hours");
        return;
    }
    PlayerDataEntity* entity = GetTimer(id);
    Cooldown& cooldown = *entity->cooldown()->value;
    const platform::DateTime now = platform::DateTime::Now();
    // A running timer is extended from its end, an expired one starts from now. At 10:00, adding 2
    // hours to an end of 12:00 gives 14:00, and to an end of 09:00 gives 12:00.
    const platform::DateTime start = cooldown.DateTime() < now ? now : cooldown.DateTime();
    // AddHours throws before the new end is stored, so on failure the end, the duration and the
    // change flag all keep their values.
    try {
        cooldown.set_DateTime(start.AddHours(hours));
    } catch (const platform::ArgumentError&) {
        platform::Debug::LogError("Timer " + id + ": adding " + platform::ToString(hours) +
                                  " hours leaves the calendar; the end is kept");
        return;
    }
    // Holds the hours added by this call, not the total left: adding 2 hours to a timer with 2
    // hours to go stores 2.
    cooldown.Duration = hours;
    entity->set_isCooldownChange(true);
}

void PlayerDataContext::AddCooldown(CooldownTypes type, double hours) {
    AddCooldown(platform::EnumInfo<CooldownTypes>::ToString(type), hours);
}

// ---- shop ----

namespace {

// An enum variable can hold a number outside its named values; such a number matches no case and
// gives false.
bool IsKnownBlockType(ShopBlockType type) {
    switch (type) {
        case ShopBlockType::Empty:
        case ShopBlockType::Sale:
        case ShopBlockType::Energy:
        case ShopBlockType::Gem:
            return true;
    }
    return false;
}

}  // namespace

void PlayerDataContext::set_ShopBlockFactory(platform::Ref<ShopBlockFactory> factory) {
    _shopBlockFactory = std::move(factory);
}

void PlayerDataContext::InitializeShop() {
    // Only an empty shop is started; calls while it is starting or ready do nothing. The returns
    // below for a missing config or factory happen before the state changes, so a later call can
    // try again.
    if (_shopState != ShopState::Empty) return;
    _blockUpdateDisposable.Clear();

    ShopSaves saves;
    const std::string text = GetKeyValueInternal(ResourceData::ShopBlockKey);
    if (!text.empty()) {
        std::string error;
        if (!ReadShopSaves(text, saves, error)) {
            platform::Debug::LogError("The saved shop state cannot be read (" + error + "); every block starts fresh: " +
                                      text);
            // Discards whatever was read before the error, so that no block starts from half a
            // save.
            saves = ShopSaves();
        }
    }

    const IRemoteConfigSource* source = RemoteConfigSource::Current();
    const ShopConfigData* config = source ? source->MergeShop() : nullptr;
    if (!config) return;
    if (!_shopBlockFactory) {
        platform::Debug::LogError("The shop has no block factory; it is not made.");
        return;
    }

    // Set before the blocks and the store: InitializeIAP may finish at once through
    // CompleteInitialize, which acts only in this state.
    _shopState = ShopState::StartInitialization;
    for (const ShopBlockData& data : config->Blocks) {
        if (!IsKnownBlockType(data.Type)) {
            platform::Debug::LogWarning("The shop table names an unknown block type " +
                                        std::to_string(static_cast<int32_t>(data.Type)) + "; it is skipped.");
            continue;
        }
        InitializeShopBlock(data.Type, saves);
    }
    InitializeIAP();
}

void PlayerDataContext::InitializeShopBlock(ShopBlockType type, const ShopSaves& saves) {
    const ShopBlockSaveData* saved = saves.Find(type);
    // A block with no saved entry, such as a type new in the config, starts from the shared empty
    // record.
    const ShopBlockSaveData& record = saved ? *saved : ShopBlockSaveData::Empty;
    platform::Ref<AShopBlock> block = _shopBlockFactory->CreateBlock(type);
    if (!block) {
        platform::Debug::LogError("The shop's factory made no block of type " +
                                  std::to_string(static_cast<int32_t>(type)) + ".");
        return;
    }
    PlayerDataEntity* entity = CreateEntity();
    entity->AddShopBlock(block);
    block->Initialize(record);
    // DisposeShop and RefreshShop go through this list, so a block entity left out of it would be
    // neither destroyed nor refreshed by them.
    _shopBlocks.push_back(entity);
    // Both update streams of the block feed the one shop update subject. The subscription captures
    // this context, so it is kept in the collection that DisposeShop clears.
    _blockUpdateDisposable.Add(block->BlockUpdateObservable()
                                   .Merge(block->BlockContentUpdateObservable())
                                   .Subscribe([this](const platform::Unit&) { _shopUpdateSubject.OnNext({}); }));
}

void PlayerDataContext::InitializeIAP() {
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    PluginsContext& plugins = *contexts->plugins();
    // The manager is made and given its products once. A shop started again later finds it in the
    // plugins context and skips this part.
    if (!plugins.hasInApp() || !plugins.inApp()->value) {
        auto manager = platform::MakeRef<InAppManager>();
        plugins.ReplaceInApp(manager);
        // The store learns the products of the blocks that sell through it.
        std::vector<ShopBlockType> storeBlocks{ShopBlockType::Gem};
        if (const IRemoteConfigSource* source = RemoteConfigSource::Current())
            if (const ShopConfigData* config = source->MergeShop()) storeBlocks = config->_iapBlocks;
        std::vector<std::string> products;
        for (ShopBlockType type : storeBlocks) {
            AShopBlock* block = nullptr;
            // A type listed for the store but not made as a block has no content to offer and is
            // skipped.
            if (!TryGetShopBlock(static_cast<int32_t>(type), block)) continue;
            for (const ShopItemData& item : block->GetContent())
                if (item.IsIAP()) products.push_back(item.InAppId);
        }
        manager->Initialize(products);
    }
    // A store that is already up needs no waiting, so the shop is completed directly instead of
    // through the event.
    if (InAppManager::IsInitialized()) {
        CompleteInitialize();
        return;
    }
    if (!_completeInitialize) _completeInitialize = platform::Delegate<void()>::Member(this, &PlayerDataContext::CompleteInitialize);
    // Removing before adding leaves exactly one subscription, also when the shop was started more
    // than once. The delegate is kept in a member so that both calls use the same one.
    InAppManager::OnStoreInitialized() -= _completeInitialize;
    InAppManager::OnStoreInitialized() += _completeInitialize;
}

void PlayerDataContext::CompleteInitialize() {
    // The store may report after the shop was disposed: nothing to finish then.
    if (_shopState != ShopState::StartInitialization) return;
    if (_completeInitialize) InAppManager::OnStoreInitialized() -= _completeInitialize;
    // Changed before the notification, so that an observer which builds a resource record in
    // response already gets the shop blocks in it.
    _shopState = ShopState::Initialized;
    _initShopSubject.OnNext(true);
}

void PlayerDataContext::DisposeShop() {
    for (PlayerDataEntity* entity : _shopBlocks) {
        // The block is disposed while its entity still holds it; Destroy takes the component away.
        if (entity->hasShopBlock() && entity->shopBlock()->value) entity->shopBlock()->value->Dispose();
        entity->Destroy();
    }
    _shopBlocks.clear();
    // Stops a store report that is still awaited from reaching this shop. A later InitializeShop
    // subscribes again.
    if (_completeInitialize) InAppManager::OnStoreInitialized() -= _completeInitialize;
    _shopState = ShopState::Empty;
    _initShopSubject.OnNext(false);
    _blockUpdateDisposable.Clear();
}

void PlayerDataContext::RefreshShop() {
    for (PlayerDataEntity* entity : _shopBlocks)
        if (entity->hasShopBlock() && entity->shopBlock()->value) entity->shopBlock()->value->Refresh();
}

int32_t PlayerDataContext::GetAvailableFreeItemCount() {
    int32_t count = 0;
    for (PlayerDataEntity* entity : *GetGroup(PlayerDataMatcher::ShopBlock()))
        if (const auto& block = entity->shopBlock()->value) count += block->GetAvailableFreeItemCount();
    return count;
}

bool PlayerDataContext::TryGetShopBlock(int32_t type, AShopBlock*& block) {
    // Null on failure. On success the pointer is borrowed: the entity's component owns the block,
    // so it must not be kept beyond DisposeShop.
    block = nullptr;
    for (PlayerDataEntity* entity : *GetGroup(PlayerDataMatcher::ShopBlock())) {
        AShopBlock* candidate = entity->shopBlock()->value.get();
        if (candidate && candidate->Type() == type) {
            block = candidate;
            return true;
        }
    }
    return false;
}

// ---- the resource save ----

ResourceData PlayerDataContext::CreateResourceData() {
    // Each missing component gets a default, so a new player also gets a complete record: energy
    // starts at Contexts::MaxEnergy, the version at 1, the location at the default one, and the
    // other numbers at 0.
    ResourceData data;
    data.Coins = hasCoins() ? coins()->value : 0;
    data.Gems = hasGems() ? gems()->value : 0;
    data.Souls = hasSouls() ? souls()->value : 0;
    data.EventCup = hasEventCup() ? eventCup()->value : 0;
    data.Energy = hasEnergy() ? energy()->value : Contexts::MaxEnergy;
    data.EnergyPriceProgressionIndex = hasEnergyPriceProgression() ? energyPriceProgression()->value : 0;
    data.Experience = hasExperience() ? experience()->Exp : 0;
    data.Level = hasLevel() ? level()->value : 0;
    data.LastRewardLevel = hasLastRewardLevel() ? lastRewardLevel()->value : 0;
    data.PurchaseCounter = hasPurchaseCounter() ? purchaseCounter()->value : 0;
    data.CurrentDailyIndex = hasDailyBonusIndex() ? dailyBonusIndex()->rewardIndex : 0;
    data.IsHavePurchases = hasIsHavePurchasesData() && isHavePurchasesData()->value;
    data.Version = hasVersion() ? version()->value : 1;
    data.SyncVersion = hasSyncVersion() ? syncVersion()->value : 0;
    data.Location = hasActiveLocation() ? activeLocation()->value : DefaultLocation;
    data.ResourceStatisticsData = hasResourceStatistics() ? resourceStatistics()->Data : nullptr;
    data.PlayerName = hasPlayerName() ? playerName()->value : std::string();
    data.UserID = hasUserId() ? userId()->value : std::string();
    data.CurrentChapter = hasCurrentChapter() ? currentChapter()->value : std::string();
    data.IsTester = hasTester() && tester()->value;
    SetTimers(data);

    // Takes the place of a missing store, so the shop text written below still reaches the record
    // although nothing keeps it afterwards.
    platform::Dictionary<std::string, std::string> none;
    auto& keyValues = hasKeyValueData() && keyValueData()->value ? *keyValueData()->value : none;
    // Must run before SetKeyValues, which copies the map into the record. It writes to the live
    // store directly, not through SetKeyValueInternal, so building a record does not itself
    // request another save.
    SetShopBlocksData(keyValues);
    SetKeyValues(data, keyValues);
    return data;
}

void PlayerDataContext::SetTimers(ResourceData& data) {
    data.Timers.clear();
    data.Timers.reserve(static_cast<size_t>(timers.Count()));
    // The map is the source, not the group: outside Init and TearDown it is empty and the record
    // gets no timers.
    for (const auto& entry : timers)
        if (entry.Value->hasCooldown() && entry.Value->cooldown()->value)
            data.Timers.emplace_back(*entry.Value->cooldown()->value);
}

void PlayerDataContext::SetShopBlocksData(platform::Dictionary<std::string, std::string>& keyValues) {
    // Until the store is ready the blocks may not hold what was bought; the last written text
    // stays.
    if (_shopState != ShopState::Initialized) return;
    ShopSaves saves;
    for (PlayerDataEntity* entity : *GetGroup(PlayerDataMatcher::ShopBlock())) {
        AShopBlock* block = entity->shopBlock()->value.get();
        if (!block) continue;
        const auto type = static_cast<ShopBlockType>(block->Type());
        if (saves.ContainsKey(type)) continue;  // the first block of a type wins
        saves[type] = block->GetSaveData();
    }
    // Replaces the whole saved text with the blocks that exist now; a type without a block is not
    // carried over from the earlier text.
    keyValues[ResourceData::ShopBlockKey] = WriteShopSaves(saves);
}

void PlayerDataContext::SetKeyValues(ResourceData& data,
                                     const platform::Dictionary<std::string, std::string>& keyValues) {
    data.KeyValue.clear();
    data.KeyValue.reserve(static_cast<size_t>(keyValues.Count()));
    for (const auto& entry : keyValues) data.KeyValue.emplace_back(entry.Key, entry.Value);
}

// ---- counters and statistics ----

bool PlayerDataContext::IsHavePurchasing() {
    // Reads the player data of the shared contexts, whichever instance it is called on. Either
    // sign is enough: a stored first-purchase number above 0, or the purchases flag.
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts) return false;
    PlayerDataContext& data = *contexts->playerData();
    if (data.GetIntValue(FirstInAppKey, 0) > 0) return true;
    return data.hasIsHavePurchasesData() && data.isHavePurchasesData()->value;
}

int32_t PlayerDataContext::GameCount() {
    // Without a session record the count reads as 1, not 0.
    return hasSessionData() && sessionData()->value ? sessionData()->value->M3GameNumber : 1;
}

void PlayerDataContext::IncreaseGameCounter() {
    if (!hasSessionData() || !sessionData()->value) {
        platform::Debug::LogError("IncreaseGameCounter: no session record; the board level is not counted");
        return;
    }
    platform::Ref<SessionData> session = sessionData()->value;
    ++session->M3GameNumber;
    // The number was raised inside the same record, so the component is replaced with it to make
    // the change visible to those that watch the component.
    ReplaceSessionData(session);
    Save(DataTypes::Session);
}

int32_t PlayerDataContext::QuestCounter() {
    if (!hasKeyValueData() || !keyValueData()->value) return 0;
    auto& store = *keyValueData()->value;
    const std::string* text = store.Find(KeyQuestCounter);
    if (!text) {
        // Reading a missing counter also enters it as "0", without requesting a save. A text that
        // is no integer reads as 0 too but stays in the store as it is.
        store[KeyQuestCounter] = "0";
        return 0;
    }
    int32_t value = 0;
    return platform::TryParseInt32(*text, value) ? value : 0;
}

// Unlike SetIntValue, this requests no save: the new value is in the store at once but is written
// out only with a save requested elsewhere.
void PlayerDataContext::set_QuestCounter(int32_t value) {
    if (!hasKeyValueData() || !keyValueData()->value) return;
    (*keyValueData()->value)[KeyQuestCounter] = std::to_string(value);
}

int32_t PlayerDataContext::GetStatistic(ActionType action, const std::string& parameter1,
                                        const std::string& parameter2) {
    if (!hasStatisticData() || !statisticData()->value) return 0;
    // A named quest is answered from its current state, 1 for success and 0 otherwise, not from
    // the recorded count. With an empty first parameter the action falls through to the records
    // below. The check above comes first, so without statistics even a finished quest gives 0.
    if (action == ActionType::CompleteQuest && !parameter1.empty())
        return DialogueVariableSource::Get().GetQuestState(parameter1) == QuestState::Success ? 1 : 0;
    const ActionData* record = statisticData()->value->Data.Find(action);
    return record ? record->Value(parameter1, parameter2) : 0;
}

platform::Task<void> PlayerDataContext::RefreshCommonStatisticResource(ResourceType type) {
    Contexts& contexts = *Contexts::sharedInstance();
    NetworkContext& network = *contexts.network();
    // The local reference keeps the client alive across the await, even if the network component
    // is replaced meanwhile.
    const platform::Ref<INetworkClient> client = network.hasNetworkClient() ? network.networkClient()->value : nullptr;
    if (!client) co_return;
    const Resource resource = ContextsResources::GetResource(contexts, type, std::string());
    // A copy, not a pointer into the statistics map, because the map may change while the request
    // is running. A type without an entry sends the empty statistics.
    ResourceStatistics statistics = ResourceStatistics::Empty;
    if (hasResourceStatistics() && resourceStatistics()->Data) {
        if (const ResourceStatistics* entry = resourceStatistics()->Data->Common.Find(type)) statistics = *entry;
    }
    co_await client->RefreshResource(resource, statistics);
}

}  // namespace game
