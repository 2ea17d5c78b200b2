#pragma once
// The remote tables the game currently runs on, one per kind. A least form: the game (and the
// fetching and caching, when they come) put tables in; readers look them up by kind.

#include <memory>
#include <vector>

#include "platform/base/Ref.h"
#include "services/config/RemoteConfigData.h"

namespace morv::common {
class ConfigMetaData;
}

namespace game {

class RemoteConfigs {
public:
    // False when no table of that kind is in; `table` is then none.
    static bool TryGetConfigByType(ConfigType type, platform::Ref<RemoteConfigData>& table);
    // The same, as the record the kind is read into; false too when the table is of another record.
    template <class T>
    static bool TryGetConfigByType(ConfigType type, platform::Ref<T>& table) {
        platform::Ref<RemoteConfigData> found;
        table = TryGetConfigByType(type, found) ? std::dynamic_pointer_cast<T>(found) : nullptr;
        return table != nullptr;
    }

    // Puts the table in for its kind, replacing the one before; none takes the kind out.
    static void SetConfig(ConfigType type, platform::Ref<RemoteConfigData> table);
    static void Clear();

    // The type and hash of every table, as the server is asked for newer ones; none in this
    // least form, which keeps no hashes.
    std::vector<morv::common::ConfigMetaData> GetConfigsMeta() const;
};

}  // namespace game
