#pragma once
// The shop's entry point for the screens, in its least form: it opens the shop block window
// that sells the resource. The shop window itself hands the block over once it exists.

#include <functional>

#include "core/data/Resource.h"
#include "core/ui/UIServices.h"

namespace game {

enum class ShopBlockType : int32_t { Empty = 0, Sale = 2, Energy = 4, Gem = 5 };
PLATFORM_ENUM(ShopBlockType, Empty, Sale, Energy, Gem)

class ShopWindowController {
public:
    // Energy sells in the energy block, gems in the gem block, anything else in the sale block.
    static ShopBlockType BlockFor(ResourceType resource);
    // Opens the block that sells `resource`; `callback` (may be empty) runs once it is shown.
    static void OpenShopWindow(ResourceType resource, std::function<void()> callback, WindowSource source);
    // Opens the shop block window (WindowType::ShopBlock) for `block`.
    static void OpenShopBlock(ShopBlockType block, std::function<void()> callback, WindowSource source);
    // The block of the last open request, for the shop window and tests to read.
    static ShopBlockType LastRequestedBlock();
};

}  // namespace game
