#pragma once
// The game configuration section of the remote configuration: the store links and the support
// address, read from the server's or the cached JSON and put in the assets context.

#include <string>
#include <string_view>

#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/RemoteConfigData.h"

namespace game {

struct MarketLinks {
    std::string AppStoreLink;
    std::string GooglePlayLink;
    std::string AppGalleryLink;

    // The page of the store the purchasing module runs on: Google Play's, the App Store's for
    // the Apple store, AppGallery's for every other store.
    std::string Get() const;
    std::string Get(std::string_view storeName) const;

    PLAT_RECORD(MarketLinks, F(AppStoreLink), F(GooglePlayLink), F(AppGalleryLink))
};

class GameConfigData : public RemoteConfigData, public std::enable_shared_from_this<GameConfigData> {
public:
    MarketLinks Links;
    std::string SupportLink;

    // Makes this data the assets context's game configuration; it must be held by a Ref.
    void Apply() override;

    PLAT_RECORD(GameConfigData, F(Links), F(SupportLink))
};

class GameConfigManager : public ARemoteConfig {
public:
    platform::Ref<GameConfigData> config = platform::MakeRef<GameConfigData>();

    ConfigType Type() const override { return ConfigType::GameConfig; }
    platform::Ref<RemoteConfigData> Config() const override { return config; }
    // A new `config` read from the JSON; no version check. Unreadable JSON is logged, keeps the
    // current data and returns false.
    bool OverrideData(std::string_view json) override;
};

}  // namespace game
