/*
 * Reads the settings record from JSON text, logs what goes wrong and turns a platform exception
 * into an empty result.
 */
#include "match3/rules/DifficultyTweakData.h"

#include <string>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

std::optional<DifficultyTweakData> DifficultyTweakData::Load(std::string_view json) {
    std::optional<DifficultyTweakData> data;
    try {
        std::vector<std::string> wrongKinds;
        data = platform::JsonUtility::FromJson<DifficultyTweakData>(json, wrongKinds);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError("DifficultyTweakData.json: " + wrong + "; the default is kept.");
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("DifficultyTweakData.json does not read, no gifts: " + e.ToString());
        return std::nullopt;
    }
    // Parsing can also yield nothing without throwing; that is logged separately and the empty
    // optional is returned as it is.
    if (!data) platform::Debug::LogError("DifficultyTweakData.json is empty, no gifts.");
    return data;
}

}  // namespace game
