#include "core/contexts/PlayerDataContext.h"

#include <utility>

#include "core/generated/PlayerDataMatcher.h"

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

std::string PlayerDataContext::GetKeyValueInternal(const std::string& key) {
    if (!hasKeyValueData()) return {};
    const auto& store = keyValueData()->value;
    if (!store) return {};
    const std::string* text = store->Find(key);
    return text ? *text : std::string();
}

}  // namespace game
