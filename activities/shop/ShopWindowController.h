#pragma once
// The shop's entry point for the screens, in its least form: it opens the shop block window
// that sells the resource. The shop window itself hands the block over once it exists.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/data/Resource.h"
#include "core/ui/UIServices.h"

namespace game {

class AShopBlock;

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

    // Shows the no-gems window (source Default) and tells it the price the player lacks gems for.
    static void OpenNoGemsWindow(int32_t price);
    // The prices of the no-gems requests so far, oldest first (the window may not have shown).
    static const std::vector<int32_t>& NoGemsRequests();

    // The first block of that kind: true with it; else false (none). Callers check that the
    // shop is initialised (PlayerDataContext::ShopIsInitialized).
    static bool TryGetShopBlock(ShopBlockType type, AShopBlock*& block);
};

}  // namespace game
