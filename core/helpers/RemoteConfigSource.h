#pragma once
// What core reads of the remote configuration tables. The start-up services put their store in
// place; until then (and in tests without one) no table is available.

#include <cstdint>
#include <optional>

#include "platform/base/Ref.h"

namespace game {

struct ShopConfigData;

class IRemoteConfigSource {
public:
    virtual ~IRemoteConfigSource() = default;
    // The merge table's energy restore period in seconds; none while that table is not loaded.
    virtual std::optional<int32_t> EnergyRestoreCooldownSeconds() const = 0;
    // The shop table's data; null while that table is not loaded.
    virtual const ShopConfigData* MergeShop() const { return nullptr; }
};

namespace RemoteConfigSource {
// Null removes the source. Resets with the runtime.
void Set(platform::Ref<IRemoteConfigSource> source);
// Null when none is in place.
const IRemoteConfigSource* Current();
}  // namespace RemoteConfigSource

}  // namespace game
