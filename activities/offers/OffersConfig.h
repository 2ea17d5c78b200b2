#pragma once
// The "Offers" remote table: every configured offer in table order. Applying it (at every
// application of the remote tables) reads the offers' dates, hands the table to the offers
// context and refreshes the offers' store products.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/RemoteConfigData.h"

namespace game {

class OfferData;

class OffersConfigData : public RemoteConfigData, public std::enable_shared_from_this<OffersConfigData> {
public:
    std::vector<platform::Ref<OfferData>> Offers;

    // UpdateTime on every offer, this record made the offers context's configuration, and the
    // product refresh started on the shared routine host. The record must be held by a Ref (the
    // context keeps it).
    void Apply() override;

    PLAT_RECORD(OffersConfigData, F(Offers))
};

class OffersConfig : public AGoogleSheetRemoteConfig {
public:
    platform::Ref<OffersConfigData> Data = platform::MakeRef<OffersConfigData>();

    ConfigType Type() const override { return ConfigType::Offers; }
    platform::Ref<RemoteConfigData> Config() const override { return Data; }
    // Takes the JSON's table whatever its version; empty or unreadable JSON keeps the current one
    // (logged) and returns false.
    bool OverrideData(std::string_view json) override;
    void Clear() override;
};

// The store side of the offers' product refresh. The in-app manager puts itself in place once it
// exists; until then (and while it reports itself not initialised) the refresh keeps looking.
struct OfferProductsStore {
    std::function<bool()> IsInitialized;
    // Fetches the products of `ids` (in table order, repeats kept) and calls `done` once they are in.
    std::function<void(const std::vector<std::string>& ids, std::function<void()> done)> UpdateInApps;
};

namespace OfferProducts {
// Class-wide: replaced by each call, forgotten with the runtime.
void SetStore(OfferProductsStore store);
// The refresh routine: a frame, then a look every 0.5 s until the store is initialised, then the
// offers' product ids; its callback sets the offers context's OfferIAPInitialized.
void StartUpdate(platform::Ref<OffersConfigData> config);
}  // namespace OfferProducts

}  // namespace game
