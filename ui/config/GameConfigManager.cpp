/*
 * Reads the configuration section from JSON, publishes it to the assets context and picks the link
 * for the current store. OverrideData only swaps the manager's own config; the context sees the
 * new data once Apply is called on it.
 */
#include "ui/config/GameConfigManager.h"

#include "core/Contexts.h"
#include "platform/log/Log.h"
#include "platform/services/Purchasing.h"
#include "platform/services/Services.h"
#include "services/config/RemoteTableReader.h"

namespace game {

void GameConfigData::Apply() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // lock() yields an empty Ref when no Ref owns this object, which the check below turns into a
    // logged error.
    platform::Ref<GameConfigData> self = weak_from_this().lock();
    if (!contexts || !contexts->assets() || !self) {
        platform::Debug::LogError(
            "The game configuration cannot be applied: no assets context, or the data is not shared.");
        return;
    }
    contexts->assets()->ReplaceGameConfig(std::move(self));
}

std::string MarketLinks::Get() const {
    return Get(platform::services::Service<platform::services::IPurchasing>::Get().StoreName());
}

std::string MarketLinks::Get(std::string_view storeName) const {
    // Names are compared exactly, so "googleplay" would fall through to the AppGallery link.
    if (storeName == "GooglePlay") return GooglePlayLink;
    if (storeName == "AppleAppStore") return AppStoreLink;
    return AppGalleryLink;
}

bool GameConfigManager::OverrideData(std::string_view json) {
    std::optional<GameConfigData> read = ReadRemoteTable<GameConfigData>(json, "Game config");
    if (!read) return false;
    // A new object is made instead of editing the old one, so holders of the earlier Ref keep
    // unchanged data.
    config = platform::MakeRef<GameConfigData>(std::move(*read));
    return true;
}

}  // namespace game
