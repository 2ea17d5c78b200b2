#include "app/MergeModeDemo.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardDemo.h"
#include "app/BoardSeamsDemo.h"
#include "app/GameStart.h"
#include "app/InfoPanelDemo.h"
#include "app/MergeScene.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/ui/SampleTutorial.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "core/data/Paths.h"
#include "core/data/SessionData.h"
#include "core/generated/PlayerDataMatcher.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "content/merge/SampleMergeTemplates.h"
#include "merge_ui/info/InfoPanel.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "services_startup/InitializePluginsSystem.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/mode/MergeController.h"
#include "merge_ui/orders/ConditionsTest.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/orders/PlannerConfigData.h"
#include "merge/orders/TerminableOrderGenerator.h"
#include "platform/prefs/Prefs.h"
#include "merge/save/LevelSaver.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/orders/OrderTab.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "platform/content/Content.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/buttons/BaseButton.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialSystem.h"
#include "services/config/RemoteConfigs.h"
#include "ui/loading/Loading.h"

#ifndef VEXA_CONTENT_DIR
#define VEXA_CONTENT_DIR "content"
#endif

namespace vexa {

namespace {

using game::orders::ItemData;
using game::orders::OrderData;
using game::orders::OrdersAssistant;

constexpr int32_t DemoEnergy = 10;
// The start design's two grade-1 berries that the script merges, the second becoming grade 2.
constexpr platform::Vector2Int MergeFrom{1, 1};
constexpr platform::Vector2Int MergeInto{3, 1};

// Items on the board of that name and grade, not under a cover.
int CountOnBoard(const BoardDemo& board, const ItemData& item) {
    int n = 0;
    for (game::Slot* slot : board.registry->SlotManager->GetAll()) {
        auto* content = slot ? dynamic_cast<game::AMergeContent*>(slot->Block()) : nullptr;
        if (content && !slot->Cover && content->name() == item.Name && content->Layer() == item.Layer) ++n;
    }
    return n;
}

// The orders on the board, one per line: what each asks for and pays.
std::string OrdersText(const OrdersAssistant& orders) {
    std::string text;
    for (const platform::Ref<OrderData>& order : orders.Orders()) {
        text += "  order asks for ";
        for (size_t i = 0; i < order->Items.size(); ++i) {
            const ItemData& item = order->Items[i];
            text += (i ? " and " : "") + std::to_string(item.Count) + " x " + item.Name + " grade " +
                    std::to_string(item.Layer);
        }
        text += ", pays ";
        for (size_t i = 0; i < order->Rewards.size(); ++i)
            text += (i ? " and " : "") + std::to_string(order->Rewards[i].Count) + " x " + order->Rewards[i].Name;
        text += "\n";
    }
    return text;
}

// The cards the orders panel shows: how many, and whether each can be handed in.
std::string CardsText(const game::orders::OrdersPanel& panel) {
    int shown = 0, ready = 0;
    for (const auto& tab : panel.Tabs()) {
        if (!tab->IsActive) continue;
        ++shown;
        if (tab->IsReady) ++ready;
    }
    return std::to_string(shown) + " order cards shown, " + std::to_string(ready) + " ready to hand in";
}

// The cells of the board's items of that name and grade, not under a cover, in the slots' order.
std::vector<platform::Vector2Int> CellsOf(const BoardDemo& board, std::string_view name, int32_t grade) {
    std::vector<platform::Vector2Int> cells;
    for (game::Slot* slot : board.registry->SlotManager->GetAll()) {
        auto* content = slot ? dynamic_cast<game::AMergeContent*>(slot->Block()) : nullptr;
        if (content && !slot->Cover && content->name() == name && content->Layer() == grade) cells.push_back(slot->Coord());
    }
    return cells;
}

// The berry spawner's cell, or none.
std::optional<platform::Vector2Int> BerrySpawnerCell(const BoardDemo& board) {
    for (game::Slot* slot : board.registry->SlotManager->GetAll())
        if (auto* content = slot ? dynamic_cast<game::ASpawner*>(slot->Block()) : nullptr;
            content && content->name() == "BerrySpawner")
            return slot->Coord();
    return std::nullopt;
}

// A non-payer with the ad ready: a merge drops a resource bubble, which the info panel's watch
// button bursts through a rewarded ad, releasing the resource it holds.
bool PlayResourceBubble(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene) {
    // Two taps on the berry spawner drop the berry for the other grade-1 one.
    if (const std::optional<platform::Vector2Int> spawner = BerrySpawnerCell(board)) {
        board.Tap(*spawner);
        board.Tap(*spawner);
        runtime.StepSeconds(0.5);
    }
    const std::vector<platform::Vector2Int> berries = CellsOf(board, game::samples::BerryName, 1);
    if (berries.size() < 2) {
        platform::Debug::LogError("The board holds no two grade-1 berries to merge");
        return false;
    }
    board.Drag(berries[0], berries[1]);
    runtime.StepSeconds(1.0);
    game::ABubble* bubble = nullptr;
    platform::Vector2Int at;
    for (game::Slot* slot : board.registry->SlotManager->GetAll())
        if (auto* found = slot ? dynamic_cast<game::ResourceBubble*>(slot->Block()) : nullptr) {
            bubble = found;
            at = slot->Coord();
        }
    if (!bubble) {
        platform::Debug::LogError("The merge dropped no resource bubble");
        return false;
    }
    const std::string held = bubble->ContentName();
    const int32_t grade = bubble->ContentLayer();
    std::printf("vexa: merged the berries at %s into the one at %s: a resource bubble dropped at %s holding %s "
                "grade %d\n",
                CellText(berries[0]).c_str(), CellText(berries[1]).c_str(), CellText(at).c_str(), held.c_str(), grade);
    game::InfoPanel& panel = *scene.infoPanel;
    board.Tap(at);
    if (!runtime.RunUntil([&] { return panel.CurrentElement() == bubble; }, 120)) {
        platform::Debug::LogError("The info panel does not describe the resource bubble");
        return false;
    }
    runtime.StepFrames(30);
    if (!panel._singleWatchButton || !panel._singleWatchButton->gameObject()->activeSelf()) {
        platform::Debug::LogError("The info panel offers no ad for the resource bubble:\n" + panel.StateText());
        return false;
    }
    // The panel's buttons, the last line of what it shows.
    const std::string shown = panel.StateText();
    std::printf("vexa: selected the resource bubble: the info panel's %s\n", shown.substr(shown.rfind('\n') + 1).c_str());
    panel._singleWatchButton->Press();
    const auto released = [&] {
        game::Slot* slot = board.registry->SlotManager->GetSlot(at);
        auto* content = slot ? dynamic_cast<game::AMergeContent*>(slot->Block()) : nullptr;
        return content && content->name() == held && content->Layer() == grade;
    };
    if (!runtime.RunUntil(released, 600)) {
        platform::Debug::LogError("Watching the ad did not burst the resource bubble");
        return false;
    }
    std::printf("vexa: watched the ad from the info panel: the bubble burst and left %s grade %d at %s\n", held.c_str(),
                grade, CellText(at).c_str());
    return true;
}

// The timed order's card, or none.
platform::Ref<game::orders::OrderTab> TimedCard(const game::orders::OrdersPanel& panel) {
    for (const auto& tab : panel.Tabs())
        if (tab->IsActive && tab->Order() && tab->Order()->OrderType == game::orders::OrderType::MergeTerminable)
            return tab;
    return nullptr;
}

// A player past the quest that opens the timed orders: spending energy starts the first, whose
// card asks for its lesson through the meta tutorial; the lesson shows over the board and is
// closed, the card's countdown runs and the order runs out.
bool PlayTimedOrder(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene) {
    auto& contexts = *game::Contexts::sharedInstance();
    // The lessons show from here on, over the game's tutorial screen.
    game::ContextsFlags::set_DisabledTutorials(contexts, false);
    game::samples::SampleTutorialScreen screen =
        game::samples::BuildSampleTutorialScreen(contexts, game::samples::BuildSampleTutorialConfig());
    if (auto* terms = dynamic_cast<game::InMemoryTermTable*>(&game::LocalizationHelper::GetTermTable()))
        game::samples::AddSampleMetaTutorialTerms(*terms);
    // The game's loader, which its start makes: no scene is loading now.
    game::Loading::Create(game::Contexts::sharedInstance(), {});
    // The meta tutorial's system, as the board's loop runs it.
    platform::Ref<game::TutorialSystem> tutorial = platform::MakeRef<game::TutorialSystem>(contexts);
    tutorial->Initialize();
    const auto seconds = [&](double length) {
        for (int i = 0; i < static_cast<int>(length * 60); ++i) {
            tutorial->Execute();
            runtime.StepFrames(1);
        }
    };
    // The meta world's orders system opens them for a player past their quest.
    scene.orders->ToggleTerminableOrders(true);

    // Two taps on the berry spawner spend the energy that starts it.
    const std::optional<platform::Vector2Int> spawner = BerrySpawnerCell(board);
    if (!spawner) {
        platform::Debug::LogError("The board has no berry spawner to spend energy on");
        return false;
    }
    const int32_t energy = contexts.playerData()->energy()->value;
    board.Tap(*spawner);
    board.Tap(*spawner);
    seconds(0.5);
    platform::Ref<game::orders::OrderTab> card = TimedCard(*scene.panel);
    if (!card || card->Order()->Items.empty()) {
        platform::Debug::LogError("Spending energy started no timed order");
        return false;
    }
    const ItemData item = card->Order()->Items.front();
    std::printf("vexa: tapped the berry spawner at %s twice: energy %d -> %d; a timed order came: %d x %s grade "
                "%d within %d minutes, its clock %s\n",
                CellText(*spawner).c_str(), energy, contexts.playerData()->energy()->value, item.Count,
                item.Name.c_str(), item.Layer, card->Order()->LiveTimeSeconds / 60, card->TimerText.c_str());
    seconds(1.0);
    const std::string lesson = screen.panel->descriptionElement->text();
    if (lesson.empty()) {
        platform::Debug::LogError("The timed order's lesson did not show: " + tutorial->StateText());
        return false;
    }
    std::printf("vexa: the timed order's lesson shows: \"%s\" (%s)\n", lesson.c_str(), tutorial->StateText().c_str());
    // The clock stands while the lesson shows.
    platform::WallClock::Jump(platform::TimeSpan::FromMinutes(1));
    seconds(1.0);
    std::printf("vexa: a minute later the timed order's clock still reads %s\n", card->TimerText.c_str());
    screen.panel->closeButton->button->Press();
    seconds(1.0);
    platform::WallClock::Jump(platform::TimeSpan::FromMinutes(4));
    seconds(1.0);
    std::printf("vexa: closed the lesson; four minutes later the clock reads %s\n", card->TimerText.c_str());
    const platform::Ref<OrderData> timed = card->Order();
    platform::WallClock::Jump(platform::TimeSpan::FromSeconds(card->Order()->LiveTimeSeconds));
    seconds(2.0);
    for (const platform::Ref<OrderData>& order : scene.orders->Orders())
        if (order == timed) {
            platform::Debug::LogError("The timed order did not run out");
            return false;
        }
    std::printf("vexa: the timed order ran out: %s\n", CardsText(*scene.panel).c_str());
    tutorial->TearDown();
    return true;
}

}  // namespace

void PlayMergeMode(platform::Runtime& runtime, int frames) {
    auto& contexts = *game::Contexts::sharedInstance();
    contexts.playerData()->ReplaceEnergy(DemoEnergy);
    contexts.playerData()->ReplaceCoins(0);
    // The player's named integers (orders completed, ...), empty for a new player.
    contexts.playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    // The session record the game's start makes for every player (games played, purchases).
    contexts.playerData()->ReplaceSessionData(platform::MakeRef<game::SessionData>());
    // Nor has a new player met a timed order: an earlier run's cooldown, kept in the shared
    // preferences, goes.
    platform::PlayerPrefs::DeleteKey(std::string(game::orders::TerminableOrderGenerator::GenerationDataKey));
    // The meta world's parameters, on which the board's controller hears the meta lessons' steps.
    contexts.metaData()->ReplaceParameters({});
    UseMergeTables();
    UseInfoPanelData();
    contexts.playerData()->ReplaceLevel(MergeTablesPlayerLevel);
    // The orders alone: the board's lessons are switched off for this run, as the developer switch
    // does, so the first order does not wait for the orders lesson of the meta game. Only the
    // switch's cache is set: the player's preferences, which the game's start reads, stay as
    // they are.
    contexts._isTutorialsDisabled = true;
    BoardDemo board = BoardDemo::Build();
    MergeScene scene;
    if (!EnterMergeScene(board, runtime, scene)) return;
    std::printf("vexa: entered the merge board as a new player: the start design\n");
    std::fputs(board.FieldText().c_str(), stdout);

    platform::Ref<OrderData> order = scene.orders->Orders().empty() ? nullptr : scene.orders->Orders().front();
    if (!order || order->Items.empty()) {
        platform::Debug::LogError("The merge board shows no order");
        return;
    }
    const ItemData asked = order->Items.front();
    std::printf("vexa: order 1 asks for %d x %s grade %d and pays %d coins\n", asked.Count, asked.Name.c_str(),
                asked.Layer, FirstOrderCoins);

    board.Drag(MergeFrom, MergeInto);
    runtime.StepFrames(frames / 4);
    std::printf("vexa: merged the berry at %s into the one at %s\n", CellText(MergeFrom).c_str(),
                CellText(MergeInto).c_str());
    std::fputs(board.FieldText().c_str(), stdout);
    if (CountOnBoard(board, asked) < asked.Count) {
        platform::Debug::LogError("The board does not hold what the order asks for");
        return;
    }

    if (!ShowItemInfoFromInfoButton(board, runtime, scene, MergeInto)) return;
    // The card's hand-in button, which the player presses once the items are there.
    std::printf("vexa: %s\n", CardsText(*scene.panel).c_str());
    platform::Ref<game::orders::OrderTab> card;
    for (const auto& tab : scene.panel->Tabs())
        if (tab->IsActive && tab->Order() == order) card = tab;
    if (!card || !card->IsReady) {
        platform::Debug::LogError("The order's card is not ready to hand in");
        return;
    }
    card->OnCompleteButton();
    runtime.StepFrames(frames / 4);
    std::printf("vexa: handed in order 1: %d coins fly to the counter, the board gave up %d x %s grade %d; orders "
                "completed %d\n",
                CoinsInFlight(contexts), asked.Count, asked.Name.c_str(), asked.Layer,
                contexts.playerData()->GetIntValue(std::string(OrdersAssistant::OrdersCompletedKey), 0));
    std::fputs(board.FieldText().c_str(), stdout);
    // The scripted sequence is done: the board fills up with generated orders.
    const std::string ordersLeft = OrdersText(*scene.orders);
    std::printf("vexa: the scripted orders are done; %zu generated orders came:\n%s", scene.orders->Orders().size(),
                ordersLeft.c_str());
    runtime.StepFrames(frames / 4);
    std::printf("vexa: %s\n", CardsText(*scene.panel).c_str());

    // The exit button: the session stops (the saver writes the merge save) and the scene goes.
    const std::string left = board.FieldText();
    const int32_t predefinedIndex = scene.orders->GetPredefinedOrderIndex();
    scene.controller->ExitFromMerge(game::MergeExitReason::ExitButton);
    game::Loading::Unload(game::SceneNames::Merge, game::LoadingScreenType::Default, true, true, {});
    scene.Unload();
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    runtime.StepFrames(1);
    const std::string path = game::Paths::MergeFilePath();
    const std::string saved = platform::File::Exists(path) ? platform::File::ReadAllText(path) : std::string();
    if (saved.empty()) {
        platform::Debug::LogError("Leaving the merge board wrote no merge save at " + path);
        return;
    }
    std::printf("vexa: left the merge board: the merge save holds %zu bytes\n", saved.size());

    // Next time the game starts it reads the player's merge save from the file. The player is
    // marked as one who does not pay, and the start brings the ad SDK: the board offers ads.
    contexts.playerData()->ReplaceMergeData(saved);
    auto nonPayer = platform::MakeRef<game::SessionData>(*contexts.playerData()->sessionData()->value);
    nonPayer->IsMarkedAsNonPayer = true;
    contexts.playerData()->ReplaceSessionData(nonPayer);
    UseDeploymentSettings();
    platform::services::InstallFake<platform::services::FakeAdMediation>();
    game::InitializePluginsSystem(game::Contexts::sharedInstance(), true).Initialize();
    MergeScene again;
    if (!EnterMergeScene(board, runtime, again)) return;
    runtime.StepFrames(frames / 4);
    const std::string back = board.FieldText();
    if (back != left) {
        platform::Debug::LogError("The merge board entered again differs from the board left:\n" + left + "--\n" + back);
        return;
    }
    if (again.orders->GetPredefinedOrderIndex() != predefinedIndex || !again.orders->IsOrderCompleted(1) ||
        OrdersText(*again.orders) != ordersLeft) {
        platform::Debug::LogError("The orders entered again differ from the orders left");
        return;
    }
    std::printf("vexa: entered the merge board again from the save: the same board, order 1 done, the same %zu "
                "generated orders\n",
                again.orders->Orders().size());
    std::printf("vexa: %s\n", CardsText(*again.panel).c_str());
    if (!PlayResourceBubble(board, runtime, again)) return;
    PlayTimedOrder(board, runtime, again);
}

}  // namespace vexa
