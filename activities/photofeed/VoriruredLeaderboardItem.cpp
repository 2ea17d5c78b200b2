/*
 * Fills one leaderboard row from a LeaderBoardPlayer message. SetData decides whether the row
 * belongs to the signed-in player, and that decision picks the source of the name and avatar, the
 * marker icon and the background, while the place number picks the cup. Widget handles are checked
 * before use, so a row may be wired without some of them.
 */
#include "activities/photofeed/VoriruredLeaderboardItem.h"

#include <string>

#include "activities/photofeed/AvatarsConfig.h"
#include "activities/photofeed/PhotoFeedCommon.h"
#include "activities/photofeed/VoriruredProfileView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "protocol/auth.pb.h"
#include "protocol/common.pb.h"
#include "services/network/Authorization.h"

namespace game {

namespace {

platform::Ref<platform::Sprite> AvatarPicture(int64_t id) {
    platform::Ref<AvatarsConfig> avatars = PhotoFeed::Avatars(nullptr);
    // Without an avatar config the result is null, and SetData then assigns an empty sprite to the
    // image.
    if (!avatars) return nullptr;
    // Ids outside 32 bits name no avatar: the default picture.
    const bool fits = id >= INT32_MIN && id <= INT32_MAX;
    return fits ? avatars->GetDataById(static_cast<int32_t>(id)).sprite : avatars->_defaultSpriteInfo.sprite;
}

}  // namespace

// Places 4 to 24 get _placeBefore25, and 25 itself already gets _placeAfter25. A place of 0 also
// lands on _placeBefore25.
const platform::Ref<platform::Sprite>& VoriruredLeaderboardIcons::Cup(uint32_t place) const {
    switch (place) {
        case 1: return _place1;
        case 2: return _place2;
        case 3: return _place3;
        default: return place >= 25 ? _placeAfter25 : _placeBefore25;
    }
}

void VoriruredLeaderboardItem::SetData(const morv::common::LeaderBoardPlayer& player) {
    if (_positionCount) _positionCount->set_text(std::to_string(player.place()));
    if (_rewardCount) _rewardCount->set_text(std::to_string(player.score()));
    const platform::Ref<Authorization> login = PhotoFeed::Login(nullptr);
    const bool own = login && login->IsAuthorized() && player.identifier() == login->UserID();
    // The own row takes name and avatar from the login's User rather than the board entry; place
    // and score still come from the board.
    if (own) {
        const ::User& user = *login->User();
        if (_description) _description->set_text(user.nickname());
        if (_icon) _icon->sprite = AvatarPicture(user.avatar());
    } else {
        if (_description) _description->set_text(GetPlayerName(player));
        if (_icon) _icon->sprite = AvatarPicture(player.avatar_id());
    }
    if (_playerIcon) _playerIcon->gameObject()->SetActive(own);
    if (_cup) _cup->sprite = _leaderBoardsIcons.Cup(player.place());
    if (_back) _back->sprite = _leaderBoardsIcons.Background(own);
}

// A nameless player gets a newly drawn name on each call, so two calls for the same player can
// return different names.
std::string VoriruredLeaderboardItem::GetPlayerName(const morv::common::LeaderBoardPlayer& player) {
    return player.nickname().empty() ? VoriruredProfileView::GenerateName() : player.nickname();
}

void VoriruredLeaderboardItem::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_icon);
    remap.Remap(_playerIcon);
    remap.Remap(_cup);
    remap.Remap(_back);
    remap.Remap(_description);
    remap.Remap(_positionCount);
    remap.Remap(_rewardCount);
}

}  // namespace game
