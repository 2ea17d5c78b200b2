#pragma once
// The deployment's settings of the rewarded ads: the ad-mediation SDK key and the one rewarded
// ad unit id. The deployment supplies both; nothing in the game carries a real value.

#include <string>

namespace game {

struct AdsDeploymentSettings {
    std::string sdkKey;            // 86 characters
    std::string rewardedAdUnitId;  // 16 lower-case hexadecimal digits
};

namespace AdsSettings {

inline constexpr size_t SdkKeyLength = 86;
inline constexpr size_t AdUnitIdLength = 16;

// Replaces the settings until the runtime resets.
void Configure(AdsDeploymentSettings settings);
const AdsDeploymentSettings& Current();

// 86 letters, digits, '_' or '-'.
bool IsValidSdkKey(const std::string& key);
// 16 lower-case hexadecimal digits.
bool IsValidAdUnitId(const std::string& unitId);

}  // namespace AdsSettings

}  // namespace game
