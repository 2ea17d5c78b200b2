#include "app/BoardTabsDemo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/BoardDemo.h"
#include "app/MergeScene.h"
#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/RunTime.h"
#include "board/slots/Slot.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge_ui/SampleTabs.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ICoreDataProvider.h"
#include "match3/effects/CollectionEffect.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tabs/ResourceTabs.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace vexa {

namespace {

// The reward the run queues: a grade-2 coins item.
constexpr const char* CoinsReward = "CoinsElement2";
// Bounds on the waits, in frames: every wait ends.
constexpr int TapFrames = 120;
constexpr int FlyFrames = 600;

game::ICoreDataProvider* Provider(game::Contexts& contexts) {
    game::PlayerDataContext& data = *contexts.playerData();
    return data.hasCoreDataProvider() ? data.coreDataProvider()->value.get() : nullptr;
}

game::AResource* CoinsOnBoard(BoardDemo& board) {
    std::vector<game::AResource*> found;
    board.registry->RuntimeContentManager->FindAllNoAlloc<game::AResource>(
        found, [](game::AResource* item) { return item->name() == game::samples::CoinsElementName; });
    return found.empty() ? nullptr : found.front();
}

// A tap selects the cell's item, a second one a moment later uses it (taps closer together are
// one double tap).
void TapTwice(BoardDemo& board, platform::Runtime& runtime, platform::Vector2Int at) {
    board.Tap(at);
    runtime.StepSeconds(0.5);
    board.Tap(at);
}

}  // namespace

bool PlayBoardTabs(BoardDemo& board, platform::Runtime& runtime) {
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    game::samples::AddSampleTabEffects(*board.pool);
    game::samples::SampleBoardTabs tabs = game::samples::BuildSampleBoardTabs();
    runtime.StepFrames(1);
    game::BoardScreen::CoinsTab* coins = tabs.coins.Get();
    game::RewardsSpawner* rewards = board.registry->RuntimeContentManager->Find<game::RewardsSpawner>();
    game::ICoreDataProvider* provider = Provider(contexts);
    if (!coins || !coins->_counter || !rewards || !rewards->Slot() || !provider) {
        platform::Debug::LogError("The merge board has no coins counter, rewards spawner or data provider to collect with");
        return false;
    }

    // An order's item reward waits in the rewards spawner until the player taps it out.
    provider->AddReward(CoinsReward, 1);
    const platform::Vector2Int queue = rewards->Slot()->Coord();
    runtime.StepFrames(1);
    if (board.registry->TutorialManager && board.registry->TutorialManager->TutorStepIsActive())
        std::printf("vexa: the queued reward makes the board call for a lesson on the rewards spawner at %s; the "
                    "player's taps follow it\n",
                    CellText(queue).c_str());
    TapTwice(board, runtime, queue);
    if (!runtime.RunUntil([&] { return CoinsOnBoard(board) != nullptr; }, TapFrames)) {
        platform::Debug::LogError("The rewards spawner at " + CellText(queue) + " gave out no coins item");
        return false;
    }
    game::AResource* item = CoinsOnBoard(board);
    // It lands in its cell before it can be tapped.
    runtime.StepSeconds(1.0);
    if (!item->Slot()) {
        platform::Debug::LogError("The coins item from the rewards spawner found no cell");
        return false;
    }
    const platform::Vector2Int at = item->Slot()->Coord();
    const int32_t before = contexts.playerData()->coins()->value;
    std::printf("vexa: the rewards spawner at %s gave out a grade-%d coins item onto %s; the board's coins counter "
                "shows %s\n",
                CellText(queue).c_str(), item->Layer(), CellText(at).c_str(), coins->_counter->text().c_str());

    // The second tap collects it.
    TapTwice(board, runtime, at);
    if (!runtime.RunUntil([&] { return !coins->_inAir.empty() || coins->_pendingResources != 0; }, TapFrames)) {
        platform::Debug::LogError("Collecting the coins item at " + CellText(at) + " flew no icon to the coins counter");
        return false;
    }
    std::string steps = coins->_counter->text();
    const bool landed = runtime.RunUntil(
        [&] {
            if (coins->_counter->text() != steps.substr(steps.rfind(' ') + 1)) steps += " " + coins->_counter->text();
            return coins->_inAir.empty() && coins->_pendingResources == 0 && CoinsInFlight(contexts) == 0;
        },
        FlyFrames);
    if (!landed) {
        platform::Debug::LogError("The coins icons did not reach the board's coins counter");
        return false;
    }
    const int32_t after = contexts.playerData()->coins()->value;
    std::printf("vexa: collected it: coins %d -> %d; the counter left out what was in flight and rose as the icons "
                "landed: %s\n",
                before, after, steps.c_str());
    if (coins->_counter->text() != std::to_string(after)) {
        platform::Debug::LogError("The board's coins counter shows " + coins->_counter->text() + " once every icon landed, not " +
                                  std::to_string(after));
        return false;
    }
    return true;
}

}  // namespace vexa
