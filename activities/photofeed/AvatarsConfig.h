#pragma once
// The avatar pictures players choose from, in display order, each with the play statistic that
// unlocks it; an unknown id shows the default picture.

#include <cstdint>
#include <vector>

#include "core/data/StatisticAction.h"
#include "platform/base/Ref.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace game {

struct AvatarInfo {
    int32_t id = 0;
    platform::Ref<platform::Sprite> sprite;
    ::game::ActionType ActionType{};
    ActionParams Params;
    bool _isOpen = false;       // open from the start
    bool _isCollected = false;  // unlocked in this run; never written back to the asset

    bool IsCollected() const noexcept { return _isOpen || _isCollected; }
    void SetCollected() noexcept { _isCollected = true; }
};

class AvatarsConfig {
public:
    std::vector<AvatarInfo> _data;
    AvatarInfo _defaultSpriteInfo;

    int32_t GetSpritesCount() const noexcept { return static_cast<int32_t>(_data.size()); }
    // Past the end gives the last entry; the default one when there are none.
    AvatarInfo& GetDataByIndex(int32_t index);
    // The first entry of that id, else the default one.
    AvatarInfo& GetDataById(int32_t id);
};

}  // namespace game
