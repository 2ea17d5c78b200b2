#pragma once
// The base of every remote table asset: its kind, the record in force and the hash the server
// knows that record by, replaced from the server's answer or the local cache under "/Configs".

#include <string>
#include <string_view>

#include "platform/base/Ref.h"
#include "services/config/RemoteConfigData.h"

namespace morv::common {
class Configuration;
}  // namespace morv::common

namespace game {

class ARemoteConfig {
public:
    virtual ~ARemoteConfig() = default;

    // The version hash of the record in force: the built-in one until a cached or received
    // table replaces it; empty after a table that could not be read, so the server sends it again.
    std::string hash;

    virtual ConfigType Type() const = 0;
    virtual platform::Ref<RemoteConfigData> Config() const = 0;
    // Replaces the record by one read from the JSON. False when the text cannot be read (the
    // record in force stays); a newer-only table that keeps its record because the read one is
    // older still returns true.
    virtual bool OverrideData(std::string_view jsonData) = 0;

    // A table the server sent: takes it, marks the record remote and writes the cache file.
    // A failed cache write lets its IoError through, after the table was taken.
    void OverrideFromServerData(const morv::common::Configuration& configuration);
    // Takes the configuration's data and hash; unreadable data keeps the record and empties hash.
    void OverrideConfiguration(const morv::common::Configuration& configuration);
    // Writes the configuration as the cache file of this table's kind, replacing an earlier one.
    void SaveCache(const morv::common::Configuration& configuration);
    // Takes this kind's cache file when there is a readable one, marking the record cached. A
    // file that cannot be decrypted, decoded or parsed, or holds another kind's table, is logged
    // and deleted: the server sends the table again for the hash kept. False for such a file.
    bool LoadCache();
};

// A table the designers fill from a published spreadsheet at design time.
class AGoogleSheetRemoteConfig : public ARemoteConfig {
public:
    std::string googleSheetPublicUrl;

    const std::string& GoogleSheetPublicURL() const { return googleSheetPublicUrl; }
    // Empties the table's lists before a spreadsheet import; the game itself never calls it.
    virtual void Clear() = 0;
};

}  // namespace game
