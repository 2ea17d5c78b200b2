#pragma once
// The rewarded-ads controller as the game's screens use it: whether an ad is loaded for a
// placement, showing it, and the one-shot notice that the shown ad granted its reward. The
// controller drops every handler of that notice whenever an ad ends (rewarded, hidden or
// failed) or is refused, so a handler added for one ad never fires for a later one.

#include <cstdint>
#include <string>

#include "core/generated/Fwd.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/services/AdMediation.h"

namespace game {

class Contexts;

enum class GamePlacement : int32_t { Empty = 0, Energy = 1, Merge = 2, BurstBubble = 3, SpeedUpSpawner = 4 };
PLATFORM_ENUM(GamePlacement, Empty, Energy, Merge, BurstBubble, SpeedUpSpawner)

// What the reward notice tells its handlers: the ad unit, the SDK's reward and its ad information.
struct AdReceivedRewardEvent {
    std::string Placement;
    platform::services::AdReward Reward;
    platform::services::AdInfo Info;
};

class IAdsController {
public:
    virtual ~IAdsController() = default;

    // Handlers are added just before ShowRewardedAd and grant the caller's reward.
    platform::Event<const AdReceivedRewardEvent&> RewardedAdFinishedCompletely;

    virtual void Initialize(Contexts& contexts) = 0;
    virtual void ShowRewardedAd(GamePlacement placement) = 0;
    virtual void PreloadRewardedAd(GamePlacement placement) = 0;
    // Whether a rewarded ad is loaded for the placement; starts loading one when not.
    virtual bool IsRewardedAdReady(GamePlacement placement) = 0;
    // The plugins entity holding the load status of the placement's ad unit.
    virtual PluginsEntity* GetRewardedAdEntity(GamePlacement placement) = 0;
    virtual bool IsInitialized() const = 0;

protected:
    // Ends the shown ad: the reward notice goes out when it was watched to the end, then every
    // handler is dropped.
    void FinishAd(bool rewarded, const AdReceivedRewardEvent& reward = {}) {
        if (rewarded) RewardedAdFinishedCompletely.Invoke(reward);
        RewardedAdFinishedCompletely.Clear();
    }
};

}  // namespace game
