/*
 * Free functions that tie buildings to their timers, their minions and their tile animations. A
 * timer is a player data entity found by a text id made from the building id and state, and the
 * freeze functions reach it through the building's BuildingTimer component. Lookups go through
 * FindTimer, so asking about a timer does not create one. AnimateTiles stands apart: it uses ids
 * too, but to replace running tweens.
 */
#include "world/buildings/BuildingHelper.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldMatcher.h"
#include "platform/base/EnumInfo.h"
#include "platform/math/Matrix4x4.h"
#include "platform/text/Format.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/time/TimeSpan.h"
#include "platform/tween/Tween.h"
#include "services/time/ServerTime.h"
#include "world/objects/WorldHelper.h"

namespace game::BuildingHelper {

namespace {

PlayerDataContext& PlayerData() { return *Contexts::sharedInstance()->playerData(); }

// The timer entity of that id, or none; unlike GetTimer it never makes one. Before the context's
// timer index is built the timer entities are looked through.
PlayerDataEntity* FindTimer(const std::string& id) {
    PlayerDataContext& playerData = PlayerData();
    // HasTimer is asked first because GetTimer would make a missing entry, and a mere query would
    // then leave a new timer in the player data.
    if (playerData.HasCache()) return playerData.HasTimer(id) ? playerData.GetTimer(id) : nullptr;
    for (PlayerDataEntity* entity : *playerData.GetGroup(PlayerDataMatcher::Cooldown()))
        if (entity->cooldown()->value && entity->cooldown()->value->Id() == id) return entity;
    return nullptr;
}

// The building's timer entity, or none when the building has no timer id or the player data
// does not hold it.
PlayerDataEntity* TimerOf(WorldEntity* entity) {
    if (!entity || !entity->hasBuildingTimer()) return nullptr;
    PlayerDataEntity* timer = FindTimer(entity->buildingTimer()->timerId);
    // A non-null result has a cooldown with a value, which lets the freeze functions dereference
    // it without further tests.
    return timer && timer->hasCooldown() && timer->cooldown()->value ? timer : nullptr;
}

}  // namespace

// Map instance 42 and cell (3, -1, 0) give "tile42:3,-1,0". The instance id keeps equal cells of
// two maps apart. The map must not be null.
std::string TileTweenId(const platform::Tilemap* tileMap, platform::Vector3Int cell) {
    return platform::Format("tile{0}:{1},{2},{3}", tileMap->GetInstanceID(), cell.x, cell.y, cell.z);
}

// The same building and state give the same id, so there is one timer for each pair, and a
// building has a different id in each state.
std::string GetTimerId(const std::string& buildingId, BuildingState state) {
    return platform::Format("{0}{1}{2}{3}", CooldownPrefix, buildingId, std::string(1, StateSeparator),
                            platform::EnumInfo<BuildingState>::ToString(state));
}

bool TryCreateTimer(const std::string& buildingId, BuildingState state, std::string& timerId) {
    timerId = GetTimerId(buildingId, state);
    // The end is an absolute server time. A second call for the same building and state uses the
    // same id, with the end counted from the new call.
    PlayerData().SetTimer(timerId, ServerTime::Now() + platform::TimeSpan::FromSeconds(BuildingTimeout));
    return true;
}

// True means the timer is still running. False has two forms: `cooldown` is null if no timer was
// found, but is set if the timer exists and is complete, so callers can tell them apart.
bool TryGetBuildingTimer(const std::string& timerId, platform::Ref<Cooldown>& cooldown) {
    cooldown = nullptr;
    PlayerDataEntity* timer = FindTimer(timerId);
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) return false;
    cooldown = timer->cooldown()->value;
    return !cooldown->IsComplete();
}

void SetBuildingFreeze(const std::string& buildingId, bool isFreeze) {
    WorldEntity* entity = nullptr;
    // An id that matches no building entity changes nothing.
    if (WorldHelper::TryToGetWorldEntity(buildingId, WorldMatcher::AllOf({WorldMatcher::Building(), WorldMatcher::ID()}), entity))
        SetBuildingFreeze(entity, isFreeze);
}

void SetBuildingFreeze(WorldEntity* entity, bool isFreeze) {
    PlayerDataEntity* timer = TimerOf(entity);
    if (!timer) return;
    Cooldown& cooldown = *timer->cooldown()->value;
    if (isFreeze)
        cooldown.Freeze();
    else
        cooldown.DeFreeze();
}

bool BuildingIsFreeze(WorldEntity* entity) {
    PlayerDataEntity* timer = TimerOf(entity);
    // A building without a timer counts as not frozen.
    return timer && timer->cooldown()->value->IsFreeze();
}

// Minions must be in work and carry this building's id; one that has the id but another state is
// left out. The result holds plain entity pointers, so it is meant for immediate use.
std::vector<CharacterEntity*> GetMinionsByBuildingId(const std::string& buildingId) {
    std::vector<CharacterEntity*> minions;
    auto group = Contexts::sharedInstance()->character()->GetGroup(
        CharacterMatcher::AllOf({CharacterMatcher::Mignon(), CharacterMatcher::State(), CharacterMatcher::BuildingId()}));
    for (CharacterEntity* character : group->GetEntities())
        if (character->state()->value == Meta::Characters::State::InWork && character->buildingId()->value == buildingId)
            minions.push_back(character);
    return minions;
}

// Scales tiles up from nothing, one after another. Three tiles with a time of 0.5 and a delay of
// 0.1 start at 0, 0.1 and 0.2. The last ends at 0.7 and the callback comes at 0.8, because the
// delay also grows after the last tile. With no tiles the callback comes after 0.5.
void AnimateTiles(platform::Tilemap* tileMap, const std::vector<platform::Vector3Int>& tiles, float timeAnimation,
                  float delayAnimation, platform::Delegate<void()> callback) {
    float delay = 0.0f;
    if (tileMap) {
        // The tweens outlive this call, so they hold a handle and skip the write once the map is
        // gone.
        const platform::Handle<platform::Tilemap> map(tileMap);
        for (const platform::Vector3Int cell : tiles) {
            const std::string id = TileTweenId(tileMap, cell);
            // An earlier tween on the same cell has to stop first, or both would write the cell's
            // scale in turn.
            platform::Tweens::KillById(id);
            // Set at once, not by the tween, so that a tile waiting for its delay is already
            // invisible.
            tileMap->SetTransformMatrix(cell, platform::Matrix4x4::Scale(platform::Vector3(0.0f, 0.0f, 0.0f)));
            auto tween = platform::Tweens::To<platform::Vector3>(
                [map, cell] { return map ? map->GetTransformMatrix(cell).lossyScale() : platform::Vector3(1.0f, 1.0f, 1.0f); },
                [map, cell](platform::Vector3 scale) {
                    if (map) map->SetTransformMatrix(cell, platform::Matrix4x4::Scale(scale));
                },
                platform::Vector3(1.0f, 1.0f, 1.0f), timeAnimation);
            tween->SetDelay(delay).SetId(id).SetTarget(tileMap);
            delay += delayAnimation;
        }
    } else {
        // Without a map the callback keeps the same timing as with one: three tiles again give 0.3
        // plus 0.5.
        delay = static_cast<float>(tiles.size()) * delayAnimation;
    }
    platform::Tweens::DelayedCall(delay + timeAnimation, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

}  // namespace game::BuildingHelper
