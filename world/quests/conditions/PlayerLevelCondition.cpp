/*
 * Compares the player's current level with the required one, and watches the entity holding the
 * level for replaced components. The entity is retained for as long as it is watched, so
 * TrackFulfillment and Dispose must stay balanced.
 */
#include "world/quests/conditions/PlayerLevelCondition.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/text/Number.h"

namespace game::Meta::Quests {

namespace {

PlayerDataContext* PlayerData() {
    Contexts* root = Contexts::sharedInstance().get();
    return root ? root->playerData() : nullptr;
}

}  // namespace

PlayerLevelCondition::PlayerLevelCondition(std::string_view data) : ACondition("PlayerLevelCondition") {
    ParseData(data);
}

PlayerLevelCondition::~PlayerLevelCondition() { Dispose(); }

void PlayerLevelCondition::SetValues(const std::string& valuesText) {
    int32_t level = 0;
    // Unreadable text requires level 0, which even a player without a level meets.
    _level = platform::TryParseInt32(valuesText, level) ? level : 0;
}

bool PlayerLevelCondition::IsMet() {
    PlayerDataContext* playerData = PlayerData();
    const int32_t level = playerData && playerData->hasLevel() ? playerData->level()->value : 0;
    return level >= _level;
}

void PlayerLevelCondition::TrackFulfillment() {
    // Drops an earlier watch first, so tracking twice leaves one handler and one retain.
    Dispose();
    PlayerDataContext* playerData = PlayerData();
    if (!playerData) return;
    _levelEntity = playerData->levelEntity();
    if (!_levelEntity) return;
    _levelEntity->Retain(this);
    _levelEntity->OnComponentReplaced += platform::Bind(this, &PlayerLevelCondition::OnLevelReplaced);
}

void PlayerLevelCondition::OnLevelReplaced(platform::ecs::Entity*, int, platform::ecs::IComponent*,
                                           platform::ecs::IComponent*) {
    // Fires for any component replaced on the entity, so the level is read afresh instead of taken
    // from the arguments.
    if (IsMet()) Fulfilled();
}

void PlayerLevelCondition::Dispose() {
    platform::ecs::Entity* entity = _levelEntity;
    if (!entity) return;
    // Cleared first, so a repeated Dispose returns early; the handler then goes before the
    // release, while the entity is still held.
    _levelEntity = nullptr;
    entity->OnComponentReplaced -= platform::Bind(this, &PlayerLevelCondition::OnLevelReplaced);
    entity->Release(this);
}

}  // namespace game::Meta::Quests
