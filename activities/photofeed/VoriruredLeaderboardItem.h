#pragma once
// One row of the event leaderboard: place, cups, name and avatar, with the player's own row
// highlighted.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace morv::common {
class LeaderBoardPlayer;
}  // namespace morv::common

namespace game {

class Contexts;

struct VoriruredLeaderboardIcons {
    platform::Ref<platform::Sprite> _place1;
    platform::Ref<platform::Sprite> _place2;
    platform::Ref<platform::Sprite> _place3;
    platform::Ref<platform::Sprite> _placeBefore25;
    platform::Ref<platform::Sprite> _placeAfter25;
    platform::Ref<platform::Sprite> _backgroundNotPlayer;
    platform::Ref<platform::Sprite> _backgroundPlayer;

    const platform::Ref<platform::Sprite>& Cup(uint32_t place) const;
    const platform::Ref<platform::Sprite>& Background(bool isPlayer) const {
        return isPlayer ? _backgroundPlayer : _backgroundNotPlayer;
    }
};

class VoriruredLeaderboardItem : public platform::Behaviour {
public:
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Image> _playerIcon;
    platform::Handle<platform::Image> _cup;
    platform::Handle<platform::Image> _back;
    platform::Handle<platform::TextLabel> _description;
    platform::Handle<platform::TextLabel> _positionCount;
    platform::Handle<platform::TextLabel> _rewardCount;
    VoriruredLeaderboardIcons _leaderBoardsIcons;

    void SetData(const morv::common::LeaderBoardPlayer& player);
    // The nickname, or a generated name for a nameless player.
    static std::string GetPlayerName(const morv::common::LeaderBoardPlayer& player);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
