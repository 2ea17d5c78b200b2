/*
 * Looks avatars up by position or by id and hands back references into the config itself, so a
 * change through one marks the shared entry.
 */
#include "activities/photofeed/AvatarsConfig.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace game {

AvatarInfo& AvatarsConfig::GetDataByIndex(int32_t index) {
    if (_data.empty()) return _defaultSpriteInfo;
    if (index < 0) {
        platform::Debug::LogError("AvatarsConfig: negative avatar position " + std::to_string(index));
        return _data.front();
    }
    // With 3 entries, position 7 gives entry 2.
    return _data[std::min(static_cast<size_t>(index), _data.size() - 1)];
}

AvatarInfo& AvatarsConfig::GetDataById(int32_t id) {
    for (AvatarInfo& info : _data)
        if (info.id == id) return info;
    return _defaultSpriteInfo;
}

}  // namespace game
