/*
 * Opens shop windows through the window manager held by the UI context. Both openers need live
 * contexts and a window manager; without them they log an error and show nothing. What was asked
 * for is kept in one static record, from which LastRequestedBlock and NoGemsRequests read.
 */
#include "activities/shop/ShopWindowController.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "ui/windows/NoGemsWindow.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"

namespace game {

namespace {

struct ShopRequests {
    ShopBlockType lastBlock = ShopBlockType::Sale;
    std::vector<int32_t> noGemsPrices;
};

ShopRequests& Requests() { return platform::StaticState<ShopRequests>::Get(); }

}  // namespace

ShopBlockType ShopWindowController::BlockFor(ResourceType resource) {
    switch (resource) {
        case ResourceType::Energy: return ShopBlockType::Energy;
        case ResourceType::Gem: return ShopBlockType::Gem;
        default: return ShopBlockType::Sale;
    }
}

void ShopWindowController::OpenShopWindow(ResourceType resource, std::function<void()> callback, WindowSource source) {
    OpenShopBlock(BlockFor(resource), std::move(callback), source);
}

void ShopWindowController::OpenShopBlock(ShopBlockType block, std::function<void()> callback, WindowSource source) {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("The shop cannot open: no window manager is in place.");
        return;
    }
    // Stored ahead of Show, so code that runs during the call already reads the new block. A
    // request refused above leaves the earlier block in place.
    Requests().lastBlock = block;
    ContextsFlags::Windows(*contexts)->Show(
        WindowType::ShopBlock,
        [callback = std::move(callback)](IWindow*) {
            // Calling an empty std::function would throw, and callers may pass none.
            if (callback) callback();
        },
        source);
}

ShopBlockType ShopWindowController::LastRequestedBlock() { return Requests().lastBlock; }

void ShopWindowController::OpenNoGemsWindow(int32_t price) {
    // Recorded before the check below, so the price is listed even when no window can open. The
    // list only grows.
    Requests().noGemsPrices.push_back(price);
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("The no-gems window cannot open: no window manager is in place.");
        return;
    }
    ContextsFlags::Windows(*contexts)->Show(
        WindowType::NoGemsWindow,
        [price](IWindow* window) {
            // If the window shown is of another class, the cast gives null and the price is not
            // passed on.
            if (auto* noGems = dynamic_cast<NoGemsWindow*>(window)) noGems->Init(price);
        },
        WindowSource::Default);
}

const std::vector<int32_t>& ShopWindowController::NoGemsRequests() { return Requests().noGemsPrices; }

bool ShopWindowController::TryGetShopBlock(ShopBlockType type, AShopBlock*& block) {
    // Cleared first, so the caller reads null rather than a stale pointer when there are no
    // contexts or no player data.
    block = nullptr;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    return data && data->TryGetShopBlock(static_cast<int32_t>(type), block);
}

}  // namespace game
