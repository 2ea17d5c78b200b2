/*
 * Finds a mini-game's configuration by scanning the list in order, skipping empty slots; with
 * duplicate IDs the earliest entry wins.
 */
#include "world/objects/MiniGameConfigs.h"

#include "world/objects/MiniGameConfig.h"

namespace game {

bool MiniGameConfigs::GetConfig(const std::string& id, platform::Ref<MiniGameConfig>& config) const {
    for (const platform::Ref<MiniGameConfig>& candidate : _configs) {
        if (candidate && candidate->ID == id) {
            config = candidate;
            return true;
        }
    }
    // A miss also clears whatever the caller passed in.
    config = nullptr;
    return false;
}

}  // namespace game
