#pragma once
// The player's resources on the root: balances, adding and spending (with the statistic actions
// and analytics records that go with them), merge items and tools through the core data
// provider, reward fly-ins, holdings and icons. Nothing is clamped: a spend below zero or energy
// above the cap is stored as computed; callers check HasResources before they spend.
//
// The four balance reads work on Contexts::sharedInstance(); the rest on the root given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/engine/EngineFwd.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace game {

class Contexts;
class PlayerDataEntity;
class PlayerLevelData;

namespace ContextsResources {

// The balance; a missing component is first created with 0.
int32_t Coins();
int32_t Gems();
int32_t Energy();
int32_t Souls();

void AddCoins(Contexts& contexts, int32_t coins, const ResourceInfoChange& info);
void AddGems(Contexts& contexts, int32_t gems, const ResourceInfoChange& info);
void AddEnergy(Contexts& contexts, int32_t count, const ResourceInfoChange& info);
void AddSouls(Contexts& contexts, int32_t souls, const ResourceInfoChange& info);
void AddEventCups(Contexts& contexts, int32_t cups, const ResourceInfoChange& info);
void AddExperience(Contexts& contexts, int32_t count);

// Adds one resource of any type (its value truncated to 32 bits) and counts it into the
// resource statistics; no info means ResourceInfoChange::Default().
void AddResource(Contexts& contexts, const Resource& resource, const std::optional<ResourceInfoChange>& info = {});

// What a reward grants: a card part becomes the part of a card still missing one; false, and
// nothing to grant, when no card misses a part. Other rewards stay as they are.
bool TryPickReward(Resource& resource);
// Grants a reward at once, without a fly-in, picked as TryPickReward does; false when nothing
// was granted.
bool AddReward(Contexts& contexts, Resource resource, const ResourceInfoChange& reason);

// Requests a reward fly-in; the resource is added when it lands. A card part with no card part
// missing requests nothing and gives none.
PlayerDataEntity* AddAnimatedResource(Contexts& contexts, Resource resource, ResourceInfoChange reason,
                                      ResourceCollectTarget target, platform::Delegate<void()> onComplete);

// The held amount as a resource of that type and id.
Resource GetResource(Contexts& contexts, ResourceType resourceType, std::string id);
// The held amount of the resource's type (and id).
double GetResource(Contexts& contexts, const Resource& resource);
// Whether every listed amount is held; true for an empty list.
bool HasResources(Contexts& contexts, const std::vector<Resource>& resources);

// The remote configuration of the player's current level; false and none without one.
bool TryGetCurrentLevelData(Contexts& contexts, platform::Ref<PlayerLevelData>& data);

// The resource's icon, or none.
platform::Sprite* GetResoureSprite(Contexts& contexts, const Resource& resource);
// The same icon, for an image to show: the icon service owns its sprites for the whole run, so the
// reference only points at one. None without contexts or an icon.
platform::Ref<platform::Sprite> ResourceIcon(Contexts* contexts, const Resource& resource);

}  // namespace ContextsResources

namespace CollectionCardHelper {
// Picks, uniformly at random, a card of the saved collection that still misses a part, and one
// of its missing parts. False (both 0) when there is no save or no part is missing.
bool HaveCollectionCard(int32_t& cardId, int32_t& partIndex);
}  // namespace CollectionCardHelper

}  // namespace game
