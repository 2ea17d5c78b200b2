#pragma once
// The remote table of developer devices: the device identifiers whose analytics stay home.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "services/config/ARemoteConfig.h"

namespace game {

class DevelopersList : public RemoteConfigData {
public:
    std::vector<std::string> ids;

    PLAT_RECORD(DevelopersList, F(ids))
};

class DeveloperListConfig : public ARemoteConfig {
public:
    platform::Ref<DevelopersList> config = platform::MakeRef<DevelopersList>();

    ConfigType Type() const override { return ConfigType::Developers; }
    platform::Ref<RemoteConfigData> Config() const override { return config; }
    // Empty or unreadable JSON keeps the current list (logged) and returns false.
    bool OverrideData(std::string_view jsonData) override;
};

}  // namespace game
