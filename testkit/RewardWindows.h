#pragma once
// Reward windows as a test reads them: every window the game asks for is a plain builder, kept in
// the order asked.

#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/base/Ref.h"

namespace testkit {

// `windows` must outlive the factory (a fixture's member, or a local the test outlives).
inline void RecordRewardWindows(game::Contexts& contexts,
                                std::vector<platform::Ref<game::IRewardWindowBuilder>>& windows) {
    contexts.gameUI()->rewardWindowBuilderFactory = [&windows](const game::ResourceList& list) {
        auto builder = platform::MakeRef<game::IRewardWindowBuilder>(list);
        windows.push_back(builder);
        return builder;
    };
}

}  // namespace testkit
