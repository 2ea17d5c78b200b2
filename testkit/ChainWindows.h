#pragma once
// A merge board's chain windows under the real window manager: the chain names several window
// tests give their own templates, the board's templates as the player's core data, and the
// sample chain windows with the content ready and no loading running.

#include <string>
#include <utility>

#include "content/merge_ui/SampleChainWindows.h"
#include "board/contents/ContentPool.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/SharedContext.h"
#include "merge/save/MergeDataProvider.h"
#include "platform/base/Ref.h"
#include "ui/windows/WindowsController.h"

namespace testkit::chain_windows {

// A chain of its own, long enough for several grid rows, and an event chain of its own.
inline const std::string Pearl = "PearlElement";
inline constexpr int PearlGrades = 7;
inline const std::string Lantern = "LanternElement";

// The player's core data read from the board's templates.
inline platform::Ref<game::MergeDataProvider> UseBoardAsCoreData(game::Contexts& contexts,
                                                                 platform::Handle<game::ContentPool> pool) {
    contexts.playerData()->Init();
    auto provider = platform::MakeRef<game::MergeDataProvider>();
    provider->SetContent(std::move(pool));
    contexts.playerData()->ReplaceCoreDataProvider(provider);
    return provider;
}

// The real window manager holding the sample chain windows; the test clears the addressables
// flag in its tear-down.
inline platform::Handle<game::WindowsController> SampleChainWindowsController(game::Contexts& contexts) {
    game::Contexts::set_IsAddressablesInitialized(true);
    contexts.shared()->SetLoading(nullptr);
    game::samples::RegisterSampleChainWindows();
    game::WindowsConfig windows;
    windows.windows = game::samples::SampleChainWindowProperties();
    return game::WindowsController::Create(std::move(windows));
}

}  // namespace testkit::chain_windows
