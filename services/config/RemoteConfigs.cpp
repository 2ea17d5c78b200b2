#include "services/config/RemoteConfigs.h"

#include <map>
#include <utility>

#include "platform/base/StaticState.h"
#include "protocol/common.pb.h"

namespace game {
namespace {

struct Tables {
    std::map<ConfigType, platform::Ref<RemoteConfigData>> byType;
};

Tables& S() {
    return platform::StaticState<Tables>::Get();
}

}  // namespace

bool RemoteConfigs::TryGetConfigByType(ConfigType type, platform::Ref<RemoteConfigData>& table) {
    auto it = S().byType.find(type);
    table = it == S().byType.end() ? nullptr : it->second;
    return table != nullptr;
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

std::vector<morv::common::ConfigMetaData> RemoteConfigs::GetConfigsMeta() const { return {}; }

}  // namespace game
