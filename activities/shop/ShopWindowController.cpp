#include "activities/shop/ShopWindowController.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/flags/ContextsFlags.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"

namespace game {

namespace {

struct ShopRequests {
    ShopBlockType lastBlock = ShopBlockType::Sale;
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
    Requests().lastBlock = block;
    ContextsFlags::Windows(*contexts)->Show(
        WindowType::ShopBlock,
        [callback = std::move(callback)](IWindow*) {
            if (callback) callback();
        },
        source);
}

ShopBlockType ShopWindowController::LastRequestedBlock() { return Requests().lastBlock; }

}  // namespace game
