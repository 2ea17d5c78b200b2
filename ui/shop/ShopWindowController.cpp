/*
 * Routes a request for a resource or a shop block to the right window and remembers what was
 * asked. A resource is first mapped to a block kind, and both shorter entry points end in the
 * three-argument OpenShopBlock. That one checks for a window manager, then for an initialised shop
 * and a network, then for the block itself. Windows receive their content in the callback given to
 * Show, not before.
 */
#include "ui/shop/ShopWindowController.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "ui/windows/NoGemsWindow.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

namespace game {

namespace {

// Shared by all the static methods of the controller. Until a first request, the last block reads
// as Sale.
struct ShopRequests {
    ShopBlockType lastBlock = ShopBlockType::Sale;
    std::vector<int32_t> noGemsPrices;
};

ShopRequests& Requests() { return platform::StaticState<ShopRequests>::Get(); }

}  // namespace

ShopBlockType ShopWindowController::GetBlockTypeByResource(ResourceType resource) {
    switch (resource) {
        case ResourceType::Energy: return ShopBlockType::Energy;
        case ResourceType::Gem: return ShopBlockType::Gem;
        default: return ShopBlockType::Sale;
    }
}

void ShopWindowController::OpenShopWindow(ResourceType resource, std::function<void()> callback, WindowSource source) {
    // The resource entry opens with source Default, whoever asked.
    (void)source;
    OpenShopBlock(GetBlockTypeByResource(resource), std::move(callback), WindowSource::Default);
}

void ShopWindowController::OpenShopBlock(ShopBlockType block, WindowSource source) {
    OpenShopBlock(block, nullptr, source);
}

void ShopWindowController::OpenShopBlock(ShopBlockType block, std::function<void()> callback, WindowSource source) {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("The shop cannot open: no window manager is in place.");
        return;
    }
    // Recorded ahead of the shop and network checks, so a request that ends in the no-internet
    // notice or finds no block still counts. One made without a window manager does not.
    Requests().lastBlock = block;
    IWindowsController* windows = ContextsFlags::Windows(*contexts);
    PlayerDataContext* data = contexts->playerData();
    const bool reachable =
        platform::Application::internetReachability() != platform::NetworkReachability::NotReachable;
    // Missing player data, an uninitialised shop and a lost connection all lead to the same
    // notice, and the callback does not run.
    if (!data || !data->ShopIsInitialized() || !reachable) {
        windows->Show(WindowType::NoInternet, nullptr, source);
        return;
    }
    // Calling an empty std::function throws, so the test is kept here once for both window
    // callbacks.
    auto done = [callback = std::move(callback)] {
        if (callback) callback();
    };
    // Energy has a window type of its own, which is handed no block, so it is opened without a
    // block lookup.
    if (block == ShopBlockType::Energy) {
        windows->Show(WindowType::EnergyShopBlock, [done](IWindow*) { done(); }, WindowSource::Default);
        return;
    }
    // This lookup only decides whether to open at all. When it finds nothing, neither the window
    // nor the callback follows.
    AShopBlock* shopBlock = nullptr;
    if (!data->TryGetShopBlock(static_cast<int32_t>(block), shopBlock) || !shopBlock) return;
    // The block is looked up again when the window shows: the shop may have been rebuilt since.
    windows->Show(
        WindowType::ShopBlock,
        [block, done](IWindow* window) {
            // If the window is of another type or the block is gone by now, Initialize is skipped
            // but the caller's callback still runs.
            AShopBlock* shown = nullptr;
            if (auto* blockWindow = dynamic_cast<IShopBlockWindow*>(window); blockWindow && TryGetShopBlock(block, shown))
                blockWindow->Initialize(shown);
            done();
        },
        WindowSource::Default);
}

ShopBlockType ShopWindowController::LastRequestedBlock() { return Requests().lastBlock; }

void ShopWindowController::OpenNoGemsWindow(int32_t price) {
    // Prices are only added, without merging: two requests at 50 leave 50 in the list twice.
    Requests().noGemsPrices.push_back(price);
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("The no-gems window cannot open: no window manager is in place.");
        return;
    }
    ContextsFlags::Windows(*contexts)->Show(
        WindowType::NoGemsWindow,
        [price](IWindow* window) {
            if (auto* noGems = dynamic_cast<NoGemsWindow*>(window)) noGems->Init(price);
        },
        WindowSource::Default);
}

// This is the live list, not a copy: a later OpenNoGemsWindow extends it and can invalidate
// iterators and element references taken from it.
const std::vector<int32_t>& ShopWindowController::NoGemsRequests() { return Requests().noGemsPrices; }

bool ShopWindowController::TryGetShopBlock(ShopBlockType type, AShopBlock*& block) {
    // Cleared first, so the caller gets null and not an old pointer when the contexts or the
    // player data are missing.
    block = nullptr;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    return data && data->TryGetShopBlock(static_cast<int32_t>(type), block);
}

}  // namespace game
