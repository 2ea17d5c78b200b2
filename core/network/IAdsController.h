#pragma once
// The rewarded-ads controller as the game's screens use it: whether an ad is loaded for a
// placement, showing it, and the one-shot notice that the shown ad granted its reward. The
// controller drops every handler of that notice whenever an ad ends (rewarded, hidden or
// failed), so a handler added for one ad never fires for a later one.

#include <cstdint>

#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"

namespace game {

enum class GamePlacement : int32_t { Empty = 0, Energy = 1, Merge = 2, BurstBubble = 3, SpeedUpSpawner = 4 };
PLATFORM_ENUM(GamePlacement, Empty, Energy, Merge, BurstBubble, SpeedUpSpawner)

class IAdsController {
public:
    virtual ~IAdsController() = default;

    // Whether a rewarded ad is loaded for the placement; starts loading one when not.
    virtual bool IsRewardedAdReady(GamePlacement placement) = 0;
    virtual void ShowRewardedAd(GamePlacement placement) = 0;

    // Raised once when the shown ad grants its reward.
    platform::Event<> RewardedAdFinishedCompletely;

protected:
    // Ends the shown ad: the reward notice goes out when it was watched to the end, then every
    // handler is dropped.
    void FinishAd(bool rewarded) {
        if (rewarded) RewardedAdFinishedCompletely.Invoke();
        RewardedAdFinishedCompletely.Clear();
    }
};

}  // namespace game
