#include "services/player/EnergySystem.h"

#include <algorithm>

#include "core/Contexts.h"
#include "core/data/Cooldown.h"
#include "core/contexts/PlayerDataContext.h"

namespace game {

float EnergySystem::GetEnergyProgress() {
    const auto& contexts = Contexts::sharedInstance();
    return contexts ? GetEnergyProgress(*contexts) : 0.0f;
}

float EnergySystem::GetEnergyProgress(Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    PlayerDataEntity* infinite = data.GetTimer(CooldownTypes::InfiniteEnergy);
    const auto& cooldown = infinite->cooldown()->value;
    if (cooldown && !cooldown->IsComplete()) return 1.0f;
    const int32_t energy = data.hasEnergy() ? data.energy()->value : 0;
    return std::min(1.0f, static_cast<float>(energy) / static_cast<float>(Contexts::MaxEnergy));
}

}  // namespace game
