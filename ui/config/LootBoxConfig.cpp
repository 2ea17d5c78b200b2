#include "ui/config/LootBoxConfig.h"

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

void LootBoxConfig::OverrideData(std::string_view json) {
    std::optional<LootBoxConfigData> read;
    try {
        std::vector<std::string> wrongKinds;
        read = platform::JsonUtility::FromJson<LootBoxConfigData>(json, wrongKinds);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError("Loot-box config: a value of the wrong kind is kept at its default: " +
                                      wrong);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("Loot-box config cannot be read; the current one is kept: ") +
                                  e.what());
        return;
    }
    if (!read) {
        platform::Debug::LogError("Loot-box config is empty; the current one is kept.");
        return;
    }
    if (read->Version >= Data->Version) Data = platform::MakeRef<LootBoxConfigData>(std::move(*read));
}

void LootBoxConfig::Clear() {
    Data->Boxes.Clear();
}

}  // namespace game
