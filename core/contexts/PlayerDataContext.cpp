#include "core/contexts/PlayerDataContext.h"

#include <memory>
#include <utility>

#include "core/data/Cooldown.h"
#include "core/data/ShopBlock.h"
#include "core/data/TimerData.h"
#include "platform/tasks/Async.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/log/Log.h"
#include "platform/text/Number.h"

namespace game {

PlayerDataEntity* PlayerDataContext::CreateAction(ActionType type, ActionParams actionData) {
    PlayerDataEntity* entity = CreateEntity();
    entity->AddAction(type, std::move(actionData));
    return entity;
}

PlayerDataEntity* PlayerDataContext::CreateAction(ActionType type, int32_t count, std::string parameter1,
                                                  std::string parameter2) {
    return CreateAction(type, ActionParams(count, std::move(parameter1), std::move(parameter2)));
}

void PlayerDataContext::Save(DataTypes types) { Save(types, false, nullptr); }

void PlayerDataContext::Save(DataTypes types, bool force, platform::Delegate<void()> onComplete) {
    if (!force) {
        for (PlayerDataEntity* pending : *GetGroup(PlayerDataMatcher::SaveData()))
            if (pending->saveData()->value == types && !pending->saveData()->force) return;
    }
    CreateEntity()->AddSaveData(types, force, std::move(onComplete));
}

void PlayerDataContext::SaveForce(DataTypes types, platform::Delegate<void()> onComplete) {
    Save(types, true, std::move(onComplete));
}

void PlayerDataContext::TearDown() {
    timers.Clear();
    _hasCache = false;
    UnlockSave(nullptr);
}

platform::Task<void> PlayerDataContext::SaveForceAsync(DataTypes types) {
    auto done = std::make_shared<bool>(false);
    SaveForce(types, [done] { *done = true; });
    co_await platform::Async::WaitUntil([done] { return *done; });
}

void PlayerDataContext::LockSave(platform::Delegate<void()> onComplete) {
    if (!hasSaveDataLock()) {
        platform::Event<> callbacks;
        callbacks += std::move(onComplete);
        CreateEntity()->AddSaveDataLock(std::move(callbacks));
    } else {
        saveDataLock()->onComplete += std::move(onComplete);
    }
}

void PlayerDataContext::UnlockSave(platform::Delegate<void()> callback) {
    if (hasSaveDataLock()) {
        if (hasUnlockSaveDataCallback()) {
            unlockSaveDataCallback()->callback += callback;
        } else {
            platform::Event<> callbacks;
            callbacks += callback;
            CreateEntity()->AddUnlockSaveDataCallback(std::move(callbacks));
        }
        saveDataLockEntity()->Destroy();
    }
    if (callback) callback();
}

ResourceData PlayerDataContext::CreateResourceData() {
    ResourceData data = ResourceData::Default();
    if (hasCoins()) data.Coins = coins()->value;
    if (hasGems()) data.Gems = gems()->value;
    if (hasEnergy()) data.Energy = energy()->value;
    if (hasLevel()) data.Level = level()->value;
    if (hasExperience()) data.Experience = experience()->Exp;
    if (hasActiveLocation()) data.Location = activeLocation()->value;
    if (hasPlayerName()) data.PlayerName = playerName()->value;
    if (hasResourceStatistics()) data.ResourceStatisticsData = resourceStatistics()->Data;
    for (const auto& [id, entity] : timers)
        if (entity && entity->hasCooldown()) data.Timers.push_back(TimerData(*entity->cooldown()->value));
    if (hasKeyValueData() && keyValueData()->value)
        for (const auto& [key, value] : *keyValueData()->value) data.KeyValue.emplace_back(key, value);
    return data;
}

PlayerDataEntity* PlayerDataContext::GetTimer(CooldownTypes type) {
    return GetTimer(platform::EnumInfo<CooldownTypes>::ToString(type));
}

PlayerDataEntity* PlayerDataContext::GetTimer(const std::string& id) {
    PlayerDataEntity* entity = nullptr;
    if (timers.TryGetValue(id, entity) && entity && entity->isEnabled() && entity->hasCooldown()) return entity;
    auto cooldown = platform::MakeRef<Cooldown>(id);
    entity = CreateEntity();
    entity->AddCooldown(cooldown);
    timers[id] = entity;
    return entity;
}

int32_t PlayerDataContext::GetAvailableFreeItemCount() {
    int32_t count = 0;
    for (PlayerDataEntity* entity : *GetGroup(PlayerDataMatcher::ShopBlock()))
        if (const auto& block = entity->shopBlock()->value) count += block->GetAvailableFreeItemCount();
    return count;
}

int32_t PlayerDataContext::GetIntValue(const std::string& key, int32_t defaultValue) {
    const std::string text = GetKeyValueInternal(key);
    if (text.empty()) return defaultValue;
    int32_t value = 0;
    if (platform::TryParseInt32(text, value)) return value;
    platform::Debug::LogError("Wrong Parse Int Type KeyValue: Key " + key + " Value: " + text +
                              " Exception not a 32-bit integer");
    return defaultValue;
}

void PlayerDataContext::SetIntValue(const std::string& key, int32_t value) {
    if (!hasKeyValueData() || !keyValueData()->value) return;
    auto& store = *keyValueData()->value;
    const std::string text = std::to_string(value);
    if (const std::string* old = store.Find(key); old && *old == text) return;
    store[key] = text;
    Save(DataTypes::Resources);
}

std::string PlayerDataContext::GetKeyValueInternal(const std::string& key) {
    if (!hasKeyValueData()) return {};
    const auto& store = keyValueData()->value;
    if (!store) return {};
    const std::string* text = store->Find(key);
    return text ? *text : std::string();
}

}  // namespace game
