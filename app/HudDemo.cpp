/*
 * Plays a fixed script against a sample HUD and prints what it shows after each stage: two scene
 * loads, two overlapping hide reasons and a coin reward. The HUD and two ECS systems work on the
 * same contexts, so the code changes a flag or queues a resource, runs the systems by hand and
 * then steps the runtime so that timed work can play out. The systems are initialised before the
 * first frame and torn down last, and each stage starts from the state the previous one left.
 */
#include "app/HudDemo.h"

#include <cstdio>
#include <string>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleHudCollector.h"
#include "content/ui/SampleHudTabs.h"
#include "core/Contexts.h"
#include "core/resources/ContextsResources.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HudUpdateSystem.h"
#include "ui/hud/ResourceAnimationCollectorSystem.h"
#include "ui/hud/ResourceCollectorBehaviour.h"
#include "ui/hud/ResourceTabPresenter.h"
#include "ui/hud/TopPanelCommon.h"

namespace vexa {

namespace {

void PrintHud(const game::HUD& hud, const char* step) { std::printf("vexa: hud %s: %s", step, hud.StateText().c_str()); }

}  // namespace

void PlayHud(platform::Runtime& runtime) {
    const platform::Ref<game::Contexts>& contexts = game::Contexts::sharedInstance();
    game::PlayerDataContext& data = *contexts->playerData();
    // A known starting balance makes the printed figures easy to check: 100 coins plus the reward
    // of 5 is 105.
    data.ReplaceCoins(100);
    game::samples::SampleHud parts = game::samples::BuildSampleHud(contexts);
    game::HUD& hud = *parts.hud;
    game::samples::AddSampleResourceTabs(*hud.TopPanel);
    game::samples::AddSampleResourceCollector(hud);
    platform::ecs::Systems systems;
    systems.Add(platform::MakeRef<game::HudUpdateSystem>(contexts));
    systems.Add(platform::MakeRef<game::ResourceAnimationCollectorSystem>(*contexts));
    systems.Initialize();
    runtime.StepFrames(1);

    // A scene change: every panel waits behind the loading screen, then the scene decides.
    for (const char* scene : {game::SceneNames::Merge, game::SceneNames::Mansion})
        platform::SceneManager::RegisterScene(scene, [] {});
    // The flag goes up and the systems run before the load, so the first print catches the HUD
    // while loading still counts as active. Once the flag is down, 0.3 s outlast the panels' 200
    // ms return before the second print.
    const auto enter = [&](const char* scene) {
        contexts->shared()->set_isLoadingActive(true);
        systems.Execute();
        PrintHud(hud, (std::string("while ") + scene + " loads").c_str());
        platform::SceneManager::LoadScene(scene);
        runtime.StepFrames(1);
        contexts->shared()->set_isLoadingActive(false);
        systems.Execute();
        runtime.StepSeconds(0.3);
        PrintHud(hud, (std::string("in ") + scene).c_str());
    };
    enter(game::SceneNames::Merge);
    enter(game::SceneNames::Mansion);

    // Locks are reasons: the panels come back only when the last one goes, 200 ms later.
    hud.Hide("ShopWindow");
    hud.Hide("TaskWindow", false);
    // TaskWindow still holds its lock here, so after a wait longer than the 200 ms return the
    // print should show panels that have not come back.
    hud.Show("ShopWindow");
    runtime.StepSeconds(0.3);
    PrintHud(hud, "with one of two locks released");
    hud.Show("TaskWindow");
    runtime.StepSeconds(0.3);
    PrintHud(hud, "with both released");

    // An order's reward of 5 coins flies from the middle of the screen to the coins counter.
    game::ContextsResources::AddAnimatedResource(
        *contexts, game::Resource(game::ResourceType::Coin, "", 5),
        game::ResourceInfoChange(game::ResourceInfoCategory::Rewards, "order"), {{400, 300, 0}, {64, 64, 0}},
        [] { std::printf("vexa: the 5 coins arrived\n"); });
    systems.Execute();
    platform::Handle<game::AResourceTab> coins;
    hud.TopPanel->TryGetResourceTab(game::ResourceType::Coin, coins);
    std::string shown = coins->presenter->countText->text();
    std::printf("vexa: coins counter %s, balance %d before the fly-in\n", shown.c_str(), data.coins()->value);
    // At 50 frames a second this watches for 4.8 s. Frames that leave the counter's text unchanged
    // are skipped, so each printed line is one step of the counter beside the balance at that
    // moment.
    for (int frame = 0; frame < 240; ++frame) {
        runtime.StepFrames(1);
        systems.Execute();
        if (coins->presenter->countText->text() == shown) continue;
        shown = coins->presenter->countText->text();
        std::printf("vexa: coins counter %s, balance %d\n", shown.c_str(), data.coins()->value);
    }
    std::printf("vexa: top panel\n%s", hud.TopPanel->StateText().c_str());
    std::printf("vexa: fly-in player\n%s", hud.resourceCollectorBehaviour->StateText().c_str());
    systems.TearDown();
}

}  // namespace vexa
