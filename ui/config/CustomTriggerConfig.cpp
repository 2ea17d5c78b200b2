/*
 * Reads the trigger asset so that bad designer data costs as little as possible: a value of the
 * wrong kind falls back to its default alone, while a platform exception during reading resets the
 * whole asset. In both cases the problem is logged and the caller still gets a config object.
 */
#include "ui/config/CustomTriggerConfig.h"

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

platform::Ref<CustomTriggerConfig> CustomTriggerConfig::FromJson(std::string_view json,
                                                                 std::string_view where) {
    auto config = platform::MakeRef<CustomTriggerConfig>();
    try {
        std::vector<std::string> wrongKinds;
        // An empty result leaves the freshly made config as it is, with no triggers.
        if (auto read = platform::JsonUtility::FromJson<CustomTriggerConfig>(json, wrongKinds))
            *config = std::move(*read);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError(std::string(where) +
                                      ": a value of the wrong kind is kept at its default: " + wrong);
    } catch (const platform::Exception& e) {
        *config = CustomTriggerConfig();
        platform::Debug::LogError(std::string(where) +
                                  " cannot be read; no game triggers are used: " + e.what());
    }
    return config;
}

}  // namespace game
