#pragma once
// The shop's systems as one group: the location loop builds it with the disposal, the board
// loop without, so the shop made in a location outlives a board scene opened over it.

#include <string_view>

#include "platform/base/Ref.h"
#include "core/SystemsTree.h"

namespace game {

class Contexts;

class ShopFeature final : public SystemsTree {
public:
    ShopFeature(const platform::Ref<Contexts>& contexts, bool withDispose, std::string_view name);
};

}  // namespace game
