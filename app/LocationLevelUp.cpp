/*
 * Waits for a reward window to reach the top of the window stack, confirms it with a tap and polls
 * frame by frame until the window and its flying rewards are done. ShownRewardWindow is the shared
 * test for "on screen": WaitForRewardWindow polls it for an arrival and CollectRewards for a
 * departure. PlayLevelUp chains them around one tap made too early, and reads the balance first so
 * that the last line can show what the rewards added.
 */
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
#include "platform/scene/Handle.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace vexa {

namespace {

constexpr int LevelUpFrames = 900;

// An entity in this group is a reward still on its way to a counter, so an empty group means that
// the fly-ins have landed.
bool Flying(game::Contexts& contexts) {
    return contexts.playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->count() > 0;
}

std::string Balance() {
    return "coins " + std::to_string(game::ContextsResources::Coins()) + ", gems " +
           std::to_string(game::ContextsResources::Gems());
}

}  // namespace

game::RewardWindow* ShownRewardWindow(game::Contexts& contexts) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    // A top window of another kind, or one still opening or closing, gives null, so this can be
    // polled each frame.
    auto* window = windows ? dynamic_cast<game::RewardWindow*>(windows->GetTopWindow()) : nullptr;
    return window && window->Status() == game::ElementStatus::Shown ? window : nullptr;
}

game::RewardWindow* WaitForRewardWindow(game::Contexts& contexts, platform::Runtime& runtime, int frames) {
    game::RewardWindow* window = nullptr;
    // The test stores the window as it looks, so after a timeout the variable holds the null of
    // the last poll and RunUntil's own result is not needed.
    runtime.RunUntil([&] { return (window = ShownRewardWindow(contexts)) != nullptr; }, frames);
    return window;
}

std::string RewardsText(const game::RewardWindow& window) {
    std::string text;
    for (const game::Resource& reward : window.rewards.elements) text += (text.empty() ? "" : " ") + reward.ToString();
    return text;
}

bool CollectRewards(game::Contexts& contexts, platform::Runtime& runtime, game::RewardWindow& window, int frames) {
    // The window goes once it has hidden: it is watched through a handle.
    const platform::Handle<game::RewardWindow> watched(&window);
    window.completeButton->Press();
    return runtime.RunUntil(
        [&] {
            // The handle is tested first because the right side dereferences it. A window that
            // still exists counts as gone once it has completed and no longer shows on top.
            const bool gone = !watched || (watched->Completed() && ShownRewardWindow(contexts) != watched.Get());
            return gone && !Flying(contexts);
        },
        frames);
}

bool PlayLevelUp(game::Contexts& contexts, platform::Runtime& runtime, int32_t levelBefore) {
    game::PlayerDataContext& data = *contexts.playerData();
    const std::string before = Balance();
    // A reward window of another kind also becomes null here and takes the error path.
    auto* window = dynamic_cast<game::LevelUpWindow*>(WaitForRewardWindow(contexts, runtime, LevelUpFrames));
    if (!window) {
        platform::Debug::LogError("The level-up window did not show: level " + std::to_string(data.level()->value) +
                                  ", experience " + std::to_string(data.hasExperience() ? data.experience()->Exp : 0));
        return false;
    }
    std::printf("vexa: the level rose %d -> %d; the level-up window \"%s\" shows %s\n", levelBefore,
                data.level()->value, window->titleElement ? window->titleElement->text().c_str() : "",
                RewardsText(*window).c_str());
    // Taps wait for the opening animation, whose last frame tells the window.
    window->completeButton->Press();
    runtime.StepFrames(2);
    std::printf("vexa: a tap during its opening animation does nothing: %s\n",
                window->Completed() ? "it completed" : "still open");
    // Reports the end of the animation by hand, so that the next tap counts.
    window->OnStartComplete();
    if (!CollectRewards(contexts, runtime, *window, LevelUpFrames)) {
        platform::Debug::LogError("The level-up window did not close and grant after its tap");
        return false;
    }
    std::printf("vexa: confirmed: the rewards flew to their counters: %s -> %s\n", before.c_str(), Balance().c_str());
    return true;
}

}  // namespace vexa
