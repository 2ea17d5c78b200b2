#include "core/contexts/PlayerDataContext.h"

#include <utility>

#include "core/data/Cooldown.h"
#include "core/data/ShopBlock.h"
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
