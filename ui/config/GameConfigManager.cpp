#include "ui/config/GameConfigManager.h"

#include "core/Contexts.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

void GameConfigData::Apply() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    platform::Ref<GameConfigData> self = weak_from_this().lock();
    if (!contexts || !contexts->assets() || !self) {
        platform::Debug::LogError(
            "The game configuration cannot be applied: no assets context, or the data is not shared.");
        return;
    }
    contexts->assets()->ReplaceGameConfig(std::move(self));
}

void GameConfigManager::OverrideData(std::string_view json) {
    try {
        std::vector<std::string> wrongKinds;
        auto read = platform::JsonUtility::FromJson<GameConfigData>(json, wrongKinds);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError("Game config: a value of the wrong kind is kept at its default: " +
                                      wrong);
        if (!read) {
            platform::Debug::LogError("Game config is empty; the current one is kept.");
            return;
        }
        config = platform::MakeRef<GameConfigData>(std::move(*read));
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("Game config cannot be read; the current one is kept: ") +
                                  e.what());
    }
}

}  // namespace game
