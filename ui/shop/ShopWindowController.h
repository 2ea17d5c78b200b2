#pragma once
// The shop's entry point for the screens: it opens the window of the shop block that sells a
// resource and hands the block to it, or the no-internet notice.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/data/Resource.h"
#include "core/data/ShopBlock.h"
#include "core/ui/UIServices.h"

namespace game {

// A shop window that shows one block; the controller hands it the block once it is shown.
class IShopBlockWindow {
public:
    virtual ~IShopBlockWindow() = default;
    virtual void Initialize(AShopBlock* block) = 0;
};

class ShopWindowController {
public:
    // Energy sells in the energy block, gems in the gem block, anything else in the sale block.
    static ShopBlockType GetBlockTypeByResource(ResourceType resource);
    // Opens the block that sells `resource` with source Default (`source` is not used);
    // `callback` (may be empty) runs once it is shown.
    static void OpenShopWindow(ResourceType resource, std::function<void()> callback, WindowSource source);
    // With the shop initialised and the internet reachable: Energy shows the energy block window,
    // another kind whose block exists the block window (both with source Default), which is then
    // given the block; a missing block opens nothing. Otherwise the no-internet notice shows,
    // with `source`.
    static void OpenShopBlock(ShopBlockType block, WindowSource source);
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
