#pragma once
// What the photo feed's pieces share: the configured avatar and subscriber assets, the login
// state, the player's avatar id and the subscribers' saved record.

#include <cstdint>

#include "ui/config/SubscriptionsConfig.h"
#include "platform/base/Ref.h"

namespace game {

class Authorization;
class AvatarsConfig;
class Contexts;

namespace PhotoFeed {

// The player-data key of the chosen avatar id and the id used while none is chosen.
inline constexpr const char* PlayerIconIndexKey = "PlayerIconIndex";
inline constexpr int32_t DefaultIconId = 8;

// The shared contexts when `contexts` is null.
Contexts* ContextsOr(Contexts* contexts);
// The configuration root's avatars (none when absent).
platform::Ref<AvatarsConfig> Avatars(Contexts* contexts);
platform::Ref<SubscriptionsConfig> Subscribers(Contexts* contexts);
// The login state; none while the network is not set up.
platform::Ref<Authorization> Login(Contexts* contexts);
int32_t PlayerIconId(Contexts* contexts);
// "SubscriptionsCount", 0 when absent or negative.
int32_t SubscriptionsCount(Contexts* contexts);
// The record under "SubscriptionsData"; an empty one when absent or unreadable (logged).
SubscriptionsData LoadSubscriptions(Contexts* contexts);
void StoreSubscriptions(Contexts* contexts, const SubscriptionsData& data);

}  // namespace PhotoFeed

}  // namespace game
