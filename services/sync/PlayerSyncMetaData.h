#pragma once
// The local sync record: which server save this installation last uploaded or downloaded, and
// when. Kept as plain-record JSON in "/PlayerDataMeta".

#include <optional>
#include <string>

#include "platform/json/Record.h"
#include "platform/time/DateTime.h"

namespace game {

// The local sync record, "/PlayerDataMeta". Dates are decimal Unix milliseconds.
struct PlayerSyncMetaData {
    std::string UpdateTimeString;
    // The server's file identifier of the progress last uploaded or downloaded here; empty when
    // never synced.
    std::string PlayerDataIdentifier;
    // The update date the server holds for that progress; none until known.
    std::optional<std::string> RemoteUpdateTimeString;

    // An empty identifier, now (UTC) and no remote date: the record of a device never synced.
    PlayerSyncMetaData();
    PlayerSyncMetaData(std::string playerDataIdentifier, platform::DateTime updateDate);

    void SetUpdateDate(platform::DateTime date);
    void SetRemoteUpdateDate(platform::DateTime date);
    // Unreadable text reads as the Unix epoch.
    platform::DateTime UpdateDate() const;
    std::optional<platform::DateTime> RemoteUpdateDate() const;
    bool IsSyncData() const;

    PLAT_RECORD(PlayerSyncMetaData, F(UpdateTimeString), F(PlayerDataIdentifier), F(RemoteUpdateTimeString))
};

}  // namespace game
