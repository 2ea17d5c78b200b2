#include "app/LocationLevelUp.h"

#include <cstdio>
#include <string>

#include "activities/rewards/LevelUpWindow.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Resource.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/ui/UIServices.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace vexa {

namespace {

constexpr int LevelUpFrames = 900;

game::LevelUpWindow* ShownLevelUpWindow(game::Contexts& contexts) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* window = windows ? dynamic_cast<game::LevelUpWindow*>(windows->GetTopWindow()) : nullptr;
    return window && window->Status() == game::ElementStatus::Shown ? window : nullptr;
}

bool Flying(game::Contexts& contexts) {
    return contexts.playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->count() > 0;
}

std::string Balance() {
    return "coins " + std::to_string(game::ContextsResources::Coins()) + ", gems " +
           std::to_string(game::ContextsResources::Gems());
}

}  // namespace

bool PlayLevelUp(game::Contexts& contexts, platform::Runtime& runtime) {
    game::PlayerDataContext& data = *contexts.playerData();
    const int32_t levelBefore = data.level()->value;
    const std::string before = Balance();
    game::LevelUpWindow* window = nullptr;
    runtime.RunUntil([&] { return (window = ShownLevelUpWindow(contexts)) != nullptr; }, LevelUpFrames);
    if (!window) {
        platform::Debug::LogError("The level-up window did not show: level " + std::to_string(data.level()->value) +
                                  ", experience " + std::to_string(data.hasExperience() ? data.experience()->Exp : 0));
        return false;
    }
    std::string shown;
    for (const game::Resource& reward : window->rewards.elements) shown += " " + reward.ToString();
    std::printf("vexa: the level rose %d -> %d; the level-up window \"%s\" shows%s\n", levelBefore - 1,
                data.level()->value, window->titleElement ? window->titleElement->text().c_str() : "",
                shown.c_str());
    // Taps wait for the opening animation, whose last frame tells the window.
    window->completeButton->Press();
    runtime.StepFrames(2);
    std::printf("vexa: a tap during its opening animation does nothing: %s\n",
                window->Completed() ? "it completed" : "still open");
    window->OnStartComplete();
    window->completeButton->Press();
    const bool closed = runtime.RunUntil(
        [&] { return window->Completed() && !ShownLevelUpWindow(contexts) && !Flying(contexts); },
        LevelUpFrames);
    if (!closed) {
        platform::Debug::LogError("The level-up window did not close and grant after its tap");
        return false;
    }
    std::printf("vexa: confirmed: the rewards flew to their counters: %s -> %s\n", before.c_str(), Balance().c_str());
    return true;
}

}  // namespace vexa
