#include "app/MergeScene.h"

#include <iterator>
#include <string>

#include "app/BoardDemo.h"
#include "board/contents/ContentPool.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "content/merge_ui/SampleChainWindows.h"
#include "content/merge_ui/SampleInfoPanel.h"
#include "content/merge_ui/SampleMergeTutorials.h"
#include "content/world/SampleTaskExtras.h"
#include "content/merge_ui/SampleSmallWindows.h"
#include "content/merge_ui/SampleToolsPanel.h"
#include "core/localization/LocalizationHelper.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge_ui/CoreAnalyticController.h"
#include "merge/mode/MergeController.h"
#include "merge/mode/ResourceCollector.h"
#include "merge_ui/orders/ConditionsTest.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/orders/PlannerConfigData.h"
#include "merge/save/LevelSaver.h"
#include "merge_ui/CoreLocalize.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/info/InfoPanel.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "platform/content/Content.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "ui/windows/WindowProperties.h"
#include "ui/loading/Loading.h"
#include "world_loops/MergeLoop.h"

#ifndef VEXA_CONTENT_DIR
#define VEXA_CONTENT_DIR "content"
#endif

namespace vexa {

namespace {
// The player's order limit and the coins a generated order pays per unit of labour.
constexpr int32_t MaxOrders = 3;
constexpr float OrderCoinsPerLabour = 2.5f;
}  // namespace

int32_t CoinsInFlight(game::Contexts& contexts) {
    double coins = 0;
    for (game::PlayerDataEntity* e : *contexts.playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation()))
        if (e->collectResourceAnimation()->resource.type == game::ResourceType::Coin)
            coins += e->collectResourceAnimation()->resource.value;
    return static_cast<int32_t>(coins);
}

void UseMergeTables() {
    auto generation = platform::MakeRef<game::MergeOrderGenerationData>();
    // The same rules for players who have not paid (entry 0) and for those who have (entry 1).
    generation->Entries.emplace_back();
    generation->Entries.emplace_back();
    // The labour of each item the berry spawner gives, for a grade-1 spawner: its berry and jam
    // chain, and the shells its mutated grade drops (a lesson's forced order may ask for one). The
    // steps are small enough that an order's labour band (0.6 to 1.5 times what it asks) from 5 up
    // holds four or more of them: the three orders generated together, two of which may ask for two
    // items, each still find one not yet picked.
    const char* chain[] = {"BerryElement1", "BerryElement2", "BerryElement3", "JamElement1",
                           "JamElement2",   "ShellElement1", "ShellElement2"};
    const float labours[] = {2, 3, 5, 7, 10, 6, 9};
    for (size_t i = 0; i < std::size(chain); ++i) {
        game::MergeOrderItemData item;
        item.ID = chain[i];
        item.Labors = {labours[i]};
        generation->Items.push_back(item);
    }
    // A little energy spent starts a timed order once they are open.
    generation->TerminableData.MinEnergySpended = 1;
    generation->TerminableData.MaxEnergySpended = 1;
    game::TerminableVariant timed;
    timed.Chance = 1;
    timed.MinLabor = 5;
    timed.MaxLabor = 10;
    timed.DurationMin = 10;
    timed.DurationMax = 20;
    generation->TerminableData.Variants = {timed};
    generation->TerminableData.RepeatVariant = timed;
    auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
    game::samples::AddSampleLevelRows(*levels);
    // Every level plays the same board; the first is left with the fountain quest's experience.
    for (auto& [level, row] : levels->levels) {
        row.MaxOrdersCount = MaxOrders;
        row.OrderRewardCoeff = OrderCoinsPerLabour;
        row.AvailableSpawners = "BerrySpawner";
    }
    levels->levels[MergeTablesPlayerLevel].Experience = FirstLevelExperience;
    // The level-up rewards that hold the tools: the tools panel's unlock levels.
    game::samples::AddSampleToolRewards(*levels);
    game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
    game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData, generation);
    game::RemoteConfigs::SetConfig(game::ConfigType::MergePlanner, platform::MakeRef<game::orders::PlannerRemoteConfig>());
    // The start design.
    const std::string startDesign = std::string(VEXA_CONTENT_DIR) + "/merge/" + game::MergeController::StartDesignFile;
    platform::Content::RegisterText(std::string("Levels/") + game::MergeController::StartDesignFile,
                                    platform::File::ReadAllText(startDesign));
    // The texts go into the in-memory table; a language package in place keeps its own.
    if (auto* terms = dynamic_cast<game::InMemoryTermTable*>(&game::LocalizationHelper::GetTermTable())) {
        game::samples::AddSampleToolsTerms(*terms);
        game::samples::AddSampleMergeTutorialTerms(*terms);
    }
}

void AddMergeSpawnerWindow(game::WindowsConfig& config) {
    game::samples::RegisterSampleChainWindows();
    for (game::WindowProperties& window : game::samples::SampleChainWindowProperties())
        if (window.type == game::WindowType::MergeSpawnerWindow) config.windows.push_back(std::move(window));
}

bool EnterMergeScene(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene) {
    board.registry->TutorialManager = scene.tutorials;
    // The lessons' dialogue, bubble, finger and highlight, once per board.
    if (!board.pool->HasPrefab(game::samples::DialogueTemplateName))
        game::samples::AddSampleTutorialTemplates(*board.pool);
    runtime.StepFrames(1);
    game::Loading::NotifySceneLoaded(game::SceneNames::Merge);
    const bool started = runtime.RunUntil(
        [&] { return scene.controller->IsInitialized && board.Keeper().CurrentSession() && scene.orders->IsLoaded(); },
        600);
    if (!started) platform::Debug::LogError("The merge board did not start from the player's merge save");
    return started;
}

}  // namespace vexa
