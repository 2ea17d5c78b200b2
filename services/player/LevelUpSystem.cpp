#include "services/player/LevelUpSystem.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/resources/ContextsResources.h"
#include "services/config/PlayerLevelsConfigData.h"

namespace game {

float LevelUpSystem::GetProgressCoeff() {
    const auto& contexts = Contexts::sharedInstance();
    return contexts ? GetProgressCoeff(*contexts) : 1.0f;
}

float LevelUpSystem::GetProgressCoeff(Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    if (!data.hasLevel()) return 1.0f;
    platform::Ref<PlayerLevelData> level;
    if (!ContextsResources::TryGetCurrentLevelData(contexts, level) || !level) return 1.0f;
    const int32_t experience = data.hasExperience() ? data.experience()->Exp : 0;
    // A level row that requires no experience is already complete; never divide by zero.
    if (level->Experience <= 0) return 1.0f;
    return static_cast<float>(experience) / static_cast<float>(level->Experience);
}

}  // namespace game
