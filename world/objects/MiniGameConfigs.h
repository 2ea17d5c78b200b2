#pragma once
// The configurations of the location's repeatable mini-games, a designer asset held by the
// location's parameters.

#include <string>
#include <vector>

#include "platform/base/Ref.h"

namespace game {

class MiniGameConfig;

class MiniGameConfigs {
public:
    std::vector<platform::Ref<MiniGameConfig>> _configs;

    // The first configuration whose ID equals `id` (ordinal), or null; true when one was found.
    bool GetConfig(const std::string& id, platform::Ref<MiniGameConfig>& config) const;
};

}  // namespace game
