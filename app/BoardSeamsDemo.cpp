/*
 * Taps a board item, waits until the info panel describes that item, presses the panel's info
 * button and waits for an information window, which it reports and closes. When the UI context
 * holds no window manager, one is created before the tap and taken away at the end, together with
 * the context changes made for it. Closing the window comes before that teardown. Waits are
 * bounded in frames, so a window that fails to open ends in a logged error and false.
 */
#include "app/BoardSeamsDemo.h"

#include <cstdio>
#include <string>
#include <utility>

#include "app/BoardDemo.h"
#include "app/MergeScene.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/merge_ui/SampleChainWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/SharedContext.h"
#include "merge/contents/AMergeContent.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "merge_ui/info/InfoPanel.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowsController.h"

namespace vexa {

namespace {
// Bounds on the waits, in frames: every wait ends.
constexpr int WaitFrames = 120;
}  // namespace

bool ShowItemInfoFromInfoButton(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene, platform::Vector2Int at) {
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    game::GameUIContext& ui = *contexts.gameUI();
    game::InfoPanel* panel = scene.infoPanel.Get();
    game::Slot* slot = board.registry->SlotManager->GetSlot(at);
    // An empty cell or a block of another kind gives null, and the check below returns before
    // anything is created, so that exit needs no teardown.
    auto* content = slot ? dynamic_cast<game::AMergeContent*>(slot->Block()) : nullptr;
    if (!panel || !content) {
        platform::Debug::LogError("No info panel or no item at " + CellText(at) + " for the info button");
        return false;
    }
    // Stays empty when the run already has a manager, which tells the teardown below to leave that
    // one alone.
    platform::Handle<game::WindowsController> made;
    const bool addressables = game::Contexts::IsAddressablesInitialized();
    if (!ui.hasWindowsController()) {
        game::samples::RegisterSampleChainWindows();
        game::WindowsConfig config;
        config.windows = game::samples::SampleChainWindowProperties();
        made = game::WindowsController::Create(std::move(config));
        game::Contexts::set_IsAddressablesInitialized(true);
        // This run has no scene loader; the window manager shows nothing while a load may run.
        if (!contexts.shared()->hasLoading()) contexts.shared()->SetLoading(nullptr);
        runtime.StepFrames(1);
    }
    // A failed cast leaves this null; open() then stays false, the wait runs out and the call
    // returns false.
    auto* windows = dynamic_cast<game::WindowsController*>(ui.windowsController()->value.Get());
    board.Tap(at);
    // Compares with this very item, so an earlier selection still shown in the panel does not
    // pass.
    const bool described = runtime.RunUntil([&] { return panel->CurrentElement() == content; }, WaitFrames);
    if (described && panel->_infoButton) panel->_infoButton->Press();
    const auto open = [&] {
        return windows && (windows->IsWindowActive(game::WindowType::MergeItemInfo) ||
                           windows->IsWindowActive(game::WindowType::MergeChestInfo));
    };
    const bool opened = described && runtime.RunUntil(open, WaitFrames);
    if (opened) {
        platform::Handle<game::BaseWindow> window;
        windows->GetWindowInstance(game::WindowType::MergeItemInfo, window);
        auto* info = dynamic_cast<game::CommonMergeItemInfo*>(window.Get());
        std::printf("vexa: the info button opened the item information window of %s grade %d\n",
                    info ? info->CurrentInfo.Name.c_str() : content->name().c_str(),
                    info ? info->CurrentInfo.Layer : content->Layer());
        if (info) info->Close();
        // The result is not used: the return value depends on the opening alone.
        runtime.RunUntil([&] { return !open(); }, WaitFrames);
    } else {
        platform::Debug::LogError("The info button opened no item information window for the item at " + CellText(at));
    }
    if (made) {
        ui.RemoveWindowsController();
        // Only the null placeholder set above is removed; a loading component with a value stays.
        if (contexts.shared()->hasLoading() && !contexts.shared()->loading()->value) contexts.shared()->RemoveLoading();
        platform::Object::Destroy(platform::Handle<platform::Object>(made->gameObject()));
        game::Contexts::set_IsAddressablesInitialized(addressables);
        runtime.StepFrames(1);
    }
    return opened;
}

}  // namespace vexa
