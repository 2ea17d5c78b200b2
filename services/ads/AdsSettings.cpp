/*
 * Keeps one settings object in static state and checks the form of its two values. Configure
 * stores without checking, so the validators have to be run by whoever uses the values.
 */
#include "services/ads/AdsSettings.h"

#include <utility>

#include "platform/base/StaticState.h"

namespace game::AdsSettings {

namespace {

AdsDeploymentSettings& Settings() {
    return platform::StaticState<AdsDeploymentSettings>::Get();
}

}  // namespace

void Configure(AdsDeploymentSettings settings) {
    Settings() = std::move(settings);
}

const AdsDeploymentSettings& Current() {
    return Settings();
}

bool IsValidSdkKey(const std::string& key) {
    // The length is compared first, so an empty key fails before the loop.
    if (key.size() != SdkKeyLength) return false;
    for (const char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

bool IsValidAdUnitId(const std::string& unitId) {
    if (unitId.size() != AdUnitIdLength) return false;
    // Upper-case digits fail: sixteen characters with one 'A' among them are rejected.
    for (const char c : unitId)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace game::AdsSettings
