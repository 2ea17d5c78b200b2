#include "services/config/PlayerLevelsConfigData.h"

#include <optional>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

void PlayerLevelsConfig::OverrideData(std::string_view jsonData) {
    std::optional<PlayerLevelsConfigData> read;
    try {
        std::vector<std::string> wrongKinds;
        read = platform::JsonUtility::FromJson<PlayerLevelsConfigData>(jsonData, wrongKinds);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogWarning("Player levels config: a value of the wrong kind is kept at its default: " +
                                        wrong);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("Player levels config cannot be read; the current one is kept: ") +
                                  e.what());
        return;
    }
    if (!read) {
        platform::Debug::LogError("Player levels config is empty; the current one is kept.");
        return;
    }
    // Overwritten in place: whoever already holds the table (the remote tables by kind) sees the
    // new rows.
    if (!config) config = platform::MakeRef<PlayerLevelsConfigData>();
    config->Levels() = std::move(read->Levels());
}

void PlayerLevelsConfig::Clear() {
    if (config) config->Levels().Clear();
}

}  // namespace game
