#pragma once
// Which ad unit serves a placement. Every placement resolves to the deployment's one rewarded
// unit, so all placements share one load status.

#include <string>

#include "core/network/IAdsController.h"
#include "platform/base/Dictionary.h"

namespace game {

namespace AdsHelper {

// The rewarded ad unit id of the deployment.
const std::string& Default();
// The placements with an entry of their own (Energy and Merge), each naming the default unit.
platform::Dictionary<GamePlacement, std::string> Placements();

}  // namespace AdsHelper

namespace GamePlacementExtensions {

// The placement's entry when it has one, else the default unit.
std::string GetAdsPlacement(GamePlacement placement);

}  // namespace GamePlacementExtensions

}  // namespace game
