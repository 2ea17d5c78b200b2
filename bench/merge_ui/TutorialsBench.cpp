// The board lessons' hub handlers on a full 12 x 9 merge board with the nine sample lessons all
// taken up by the tutorial manager: the tools in stock and unlocked, a reward spawner, spawners,
// the storage button and items of three chains in every other cell, and no lesson able to show.
// These handlers run on every player action: a grade change (the four item-tool lessons search
// the board), a successful action with two lessons waiting for a free cell, and a content that
// finished moving.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/BoardDemo.h"
#include "bench/MergeBenchBoard.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/merge/SampleChests.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge/SampleStorage.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "content/merge_ui/SampleMergeTutorials.h"
#include "merge/contents/AMergeContent.h"
#include "merge/save/MergeGameData.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorials/SpawnerTutorials.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

namespace {

namespace samples = game::samples;
using game::SlotManager;

// Every cell full: the reward spawner in a corner, the storage button where the game puts it, a
// spawner in every eleventh cell, the rest items of grades 1 to 3.
platform::Ref<game::LevelDesign> FullDesign() {
    platform::Ref<game::LevelDesign> design = bench::MergeDesign("FullLessonsBoard");
    for (const char* tool : {game::MergeToolsPanel::AmplifierId, game::MergeToolsPanel::BursterId,
                             game::MergeToolsPanel::ChargerId, game::MergeToolsPanel::DuplicatorId,
                             game::MergeToolsPanel::SettlerId})
        design->Item(tool)->set_Bool(true);
    // The player stored an item before: the storage lesson waits for its second step.
    design->Item("T:storageContent1")->set_Bool(true);
    const std::string_view chains[] = {samples::BerryName, samples::JamName, samples::ShellName};
    int n = 0;
    for (int x = 0; x < SlotManager::Width; ++x)
        for (int y = 0; y < SlotManager::Height; ++y, ++n) {
            auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y});
            if (x == 0 && y == 0)
                settings->Content.push_back(bench::MergeItem(samples::RewardsSpawnerName, 1));
            else if (x == 8 && y == 6)
                settings->Content.push_back(bench::MergeItem(samples::StorageElementName, 1));
            else if (n % 11 == 5)
                settings->Content.push_back(bench::MergeItem(samples::BerrySpawnerName, 1));
            else
                settings->Content.push_back(bench::MergeItem(chains[n % 3], 1 + n % 3));
            design->slots.push_back(settings);
        }
    return design;
}

struct Board : bench::MergeBoardScene {
    Board() : MergeBoardScene("bench_merge_ui") {
        samples::AddSampleTutorialTemplates(*demo.pool);
        tools = platform::GameObject::Create("MergeToolsPanel")->AddComponent<game::MergeToolsPanel>();
        lessons = samples::BuildSampleMergeTutorials(tools.Get(), nullptr);
        demo.registry->TutorialManager = lessons.manager;
        game::ToolCounts counts;
        for (const char* tool : {game::MergeToolsPanel::AmplifierId, game::MergeToolsPanel::BursterId,
                                 game::MergeToolsPanel::ChargerId, game::MergeToolsPanel::DuplicatorId,
                                 game::MergeToolsPanel::SettlerId})
            counts.Add(tool, 3);
        tools->UpdateData(counts);
        runtime->StepFrames(1);
        auto session = demo.Keeper().CreateSession(false, 0, FullDesign());
        session->Rule->Run();
        runtime->RunUntil([&] { return lessons.manager->ActualTutorials().size() == 9; }, 300);
        runtime->StepFrames(10);
        for (game::Slot* slot : demo.registry->SlotManager->GetAllActive())
            if (auto* item = dynamic_cast<game::AMergeContent*>(slot->Block());
                item && item->name() == samples::BerryName)
                berry = item;
    }
    // Nothing may show: a lesson on screen would turn every later call into a refusal.
    bool Ready(benchmark::State& state) {
        std::string problem;
        if (lessons.manager->ActualTutorials().size() != 9)
            problem = "not all nine lessons were taken up";
        else if (!berry)
            problem = "the board has no berry";
        for (const auto& extension : demo.Field().Extensions)
            if (dynamic_cast<game::Dialogue*>(extension.Get())) problem = "a lesson shows on the full board";
        if (lessons.manager->TutorStepIsActive()) problem = "a lesson step is active";
        if (!problem.empty()) state.SkipWithError(problem.c_str());
        return problem.empty();
    }

    platform::Handle<game::MergeToolsPanel> tools;
    samples::SampleMergeTutorials lessons;
    platform::Handle<game::AMergeContent> berry;
};

// A grade change: the settler, burster, amplifier and duplicator lessons each search the board.
void BM_ContentLayerChanged(benchmark::State& state) {
    Board board;
    if (!board.Ready(state)) return;
    for (auto _ : state) game::Project::ContentLayerChanged().Invoke(board.berry.Get());
    board.Ready(state);
}
BENCHMARK(BM_ContentLayerChanged)->Unit(benchmark::kMicrosecond);

// A merge with two lessons waiting for a free cell: both look for one and keep waiting.
void BM_ActionSucceedWithTwoWaits(benchmark::State& state) {
    Board board;
    board.lessons.oneTimeSpawner->WaitForFreeSlot();
    board.lessons.rewardSpawner->WaitForFreeSlot();
    if (!board.Ready(state)) return;
    for (auto _ : state) game::Project::ActionSucceed().Invoke(game::UserAction::Merge);
    if (!board.lessons.oneTimeSpawner->IsWaitingForFreeSlot() ||
        !board.lessons.rewardSpawner->IsWaitingForFreeSlot())
        state.SkipWithError("a wait ended on the full board");
    board.Ready(state);
}
BENCHMARK(BM_ActionSucceedWithTwoWaits)->Unit(benchmark::kMicrosecond);

// An item finished moving: the speed-up lesson looks at it, the storage lesson tries its start.
void BM_ContentMoved(benchmark::State& state) {
    Board board;
    if (!board.Ready(state)) return;
    for (auto _ : state) game::Project::ContentMoved().Invoke(board.berry.Get());
    board.Ready(state);
}
BENCHMARK(BM_ContentMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
