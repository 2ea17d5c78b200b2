/*
 * Resolves a placement to an ad unit id by reading the current deployment settings at each call,
 * so a later Configure takes effect at once.
 */
#include "services/ads/AdsHelper.h"

#include "services/ads/AdsSettings.h"

namespace game {

const std::string& AdsHelper::Default() {
    return AdsSettings::Current().rewardedAdUnitId;
}

platform::Dictionary<GamePlacement, std::string> AdsHelper::Placements() {
    platform::Dictionary<GamePlacement, std::string> placements;
    placements.Add(GamePlacement::Energy, Default());
    placements.Add(GamePlacement::Merge, Default());
    return placements;
}

std::string GamePlacementExtensions::GetAdsPlacement(GamePlacement placement) {
    // The table is a local built for this call and Find points into it, so the id is returned as a
    // copy.
    const platform::Dictionary<GamePlacement, std::string> placements = AdsHelper::Placements();
    if (const std::string* unit = placements.Find(placement)) return *unit;
    return AdsHelper::Default();
}

}  // namespace game
