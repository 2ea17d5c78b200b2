#pragma once
// The named icons the shop cards may show instead of their first good's icon (an item's
// IconName picks one).

#include <string>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {
class Sprite;
}

namespace game {

struct ShopItemCardIconData {
    std::string name;
    platform::Ref<platform::Sprite> icon;
};

class ShopViewConfig {
public:
    std::vector<ShopItemCardIconData> icons;

    // The first entry whose name equals `name` exactly; false with no sprite when none does.
    bool TryGetIconByName(const std::string& name, platform::Ref<platform::Sprite>& sprite) const;
};

}  // namespace game
