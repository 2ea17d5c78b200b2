/*
 * Finds the remote table record in force for a kind and carries tables between the server, the
 * local cache and the game. A lookup tries the records held in static state first, then walks the
 * tables of the configuration root. In an exchange, GetConfigsMeta gives the hashes to send and
 * ApplyConfigurations hands the answer to the tables. Both work on the list of the instance, so
 * records put in by SetConfig take no part in them.
 */
#include "services/config/RemoteConfigs.h"

#include <map>
#include <string>
#include <utility>

#include "core/Contexts.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "protocol/common.pb.h"
#include "services/config/ConfigurableRoot.h"

namespace game {
namespace {

struct Tables {
    std::map<ConfigType, platform::Ref<RemoteConfigData>> byType;
};

Tables& S() {
    return platform::StaticState<Tables>::Get();
}

std::string NameOf(ConfigType type) {
    return std::string(platform::EnumInfo<ConfigType>::ToString(type));
}

}  // namespace

Contexts* RemoteConfigs::SharedContexts() {
    return Contexts::sharedInstance().get();
}

platform::Ref<RemoteConfigData> RemoteConfigs::Placed(ConfigType type) {
    auto it = S().byType.find(type);
    return it == S().byType.end() ? nullptr : it->second;
}

// The pointer is borrowed from the root asset, so use it at once and don't keep it.
const RemoteConfigs* RemoteConfigs::OfRoot(Contexts* contexts) {
    if (!contexts || !contexts->assets() || !contexts->assets()->hasConfigurableRoot()) return nullptr;
    const platform::Handle<ConfigurableRoot>& root = contexts->assets()->configurableRoot()->value;
    if (!root) return nullptr;
    return root->RemoteConfigs.get();
}

bool RemoteConfigs::TryGetConfigByType(ConfigType type, platform::Ref<RemoteConfigData>& config) {
    // With the base class as T the cast accepts every record, so whichever one is placed for the
    // kind wins.
    return TryGetConfigByType<RemoteConfigData>(SharedContexts(), type, config);
}

std::vector<morv::common::ConfigMetaData> RemoteConfigs::GetConfigsMeta() const {
    std::vector<morv::common::ConfigMetaData> meta;
    meta.reserve(configs.size());
    for (const platform::Ref<ARemoteConfig>& table : configs) {
        // Empty slots are skipped, so an entry's index may differ from its table's index in
        // configs.
        if (!table) continue;
        morv::common::ConfigMetaData& entry = meta.emplace_back();
        entry.set_type(static_cast<morv::common::ConfigType>(table->Type()));
        entry.set_hash(table->hash);
    }
    return meta;
}

void RemoteConfigs::ApplyConfigurations(const morv::common::Configurations& configurations) {
    for (const platform::Ref<ARemoteConfig>& table : configs) {
        if (!table) continue;
        const ConfigType type = table->Type();
        for (const morv::common::Configuration& configuration : configurations.configs()) {
            // The two enums are separate types and are matched by number, so their values must
            // stay equal.
            if (static_cast<int32_t>(configuration.type()) != static_cast<int32_t>(type)) continue;
            try {
                table->OverrideFromServerData(configuration);
            } catch (const platform::Exception& e) {
                // The table is already taken; only its copy for the next start is missing, and
                // the later tables must not stay on old data for it.
                platform::Debug::LogError("The remote table " + NameOf(type) + " cannot be cached: " + e.what());
            }
            // Ends only the search for this table; a second table of the same kind searches again
            // and takes the same configuration.
            break;
        }
        // Outside the try, so the record is applied even after a failed cache write.
        if (const platform::Ref<RemoteConfigData> record = table->Config()) record->Apply();
    }
}

void RemoteConfigs::LoadLocalCache() {
    for (const platform::Ref<ARemoteConfig>& table : configs) {
        if (!table) continue;
        try {
            table->LoadCache();
        } catch (const platform::Exception& e) {
            platform::Debug::LogError("The cached remote table " + NameOf(table->Type()) +
                                      " cannot be loaded; the built-in one is kept: " + e.what());
        }
    }
}

void RemoteConfigs::SetConfig(ConfigType type, platform::Ref<RemoteConfigData> table) {
    if (!table) {
        S().byType.erase(type);
        return;
    }
    S().byType[type] = std::move(table);
}

void RemoteConfigs::Clear() {
    S().byType.clear();
}

}  // namespace game
