#pragma once
// The remote tables of the configuration root, in designer order, with the typed lookups every
// feature reads its table through, the exchange of hashes with the server and the local cache.
//
// Records put in by SetConfig (tests, demos, tools without a configuration root) are looked up
// before the root's tables.

#include <memory>
#include <vector>

#include "platform/base/Ref.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/RemoteConfigData.h"

namespace morv::common {
class ConfigMetaData;
class Configurations;
}  // namespace morv::common

namespace game {

class Contexts;

class RemoteConfigs {
public:
    std::vector<platform::Ref<ARemoteConfig>> configs;

    // The lookups on the shared contexts' configuration root. False with none when there is no
    // root (and nothing put in by SetConfig).
    static bool TryGetConfigByType(ConfigType type, platform::Ref<RemoteConfigData>& config);
    template <class T>
    static bool TryGetConfigByType(ConfigType type, platform::Ref<T>& config) {
        return TryGetConfigByType(SharedContexts(), type, config);
    }
    template <class T>
    static bool TryGetConfigByType(Contexts* contexts, ConfigType type, platform::Ref<T>& config) {
        config = std::dynamic_pointer_cast<T>(Placed(type));
        if (config) return true;
        const RemoteConfigs* root = OfRoot(contexts);
        return root ? root->TryGetRemoteConfigByType(type, config) : false;
    }

    // The first table of the kind whose record is a T; tables of the kind with another record
    // are skipped.
    template <class T>
    bool TryGetRemoteConfigByType(ConfigType type, platform::Ref<T>& config) const {
        config = nullptr;
        for (const platform::Ref<ARemoteConfig>& table : configs) {
            if (!table || table->Type() != type) continue;
            if ((config = std::dynamic_pointer_cast<T>(table->Config()))) return true;
        }
        return false;
    }
    // The same walk, testing the table asset itself against T.
    template <class T>
    bool TryGetScriptableConfig(ConfigType type, platform::Ref<T>& config) const {
        config = nullptr;
        for (const platform::Ref<ARemoteConfig>& table : configs) {
            if (!table || table->Type() != type) continue;
            if ((config = std::dynamic_pointer_cast<T>(table))) return true;
        }
        return false;
    }

    // One kind and hash per table, in list order: what the server is asked with.
    std::vector<morv::common::ConfigMetaData> GetConfigsMeta() const;
    // Takes, for each table in list order, the first configuration of its kind, then calls Apply
    // on its record in force whether or not one came. A cache file that cannot be written is
    // logged and the remaining tables are still taken.
    void ApplyConfigurations(const morv::common::Configurations& configurations);
    // Takes every table's cache file; a bad file is logged and dropped and the rest still load.
    void LoadLocalCache();

    // Puts the record in for its kind ahead of the root's tables, replacing the one before; none
    // takes it out.
    static void SetConfig(ConfigType type, platform::Ref<RemoteConfigData> table);
    // Takes out every record put in by SetConfig.
    static void Clear();

private:
    static Contexts* SharedContexts();
    static platform::Ref<RemoteConfigData> Placed(ConfigType type);
    // The configuration root's tables, or none.
    static const RemoteConfigs* OfRoot(Contexts* contexts);
};

}  // namespace game
