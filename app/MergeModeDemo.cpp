#include "app/MergeModeDemo.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardDemo.h"
#include "app/BoardSeamsDemo.h"
#include "app/InfoPanelDemo.h"
#include "app/MergeScene.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/data/SessionData.h"
#include "core/generated/PlayerDataMatcher.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/mode/MergeController.h"
#include "merge/orders/ConditionsTest.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/orders/PlannerConfigData.h"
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

}  // namespace

void PlayMergeMode(platform::Runtime& runtime, int frames) {
    auto& contexts = *game::Contexts::sharedInstance();
    contexts.playerData()->ReplaceEnergy(DemoEnergy);
    contexts.playerData()->ReplaceCoins(0);
    // The player's named integers (orders completed, ...), empty for a new player.
    contexts.playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    // The session record the game's start makes for every player (games played, purchases).
    contexts.playerData()->ReplaceSessionData(platform::MakeRef<game::SessionData>());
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

    // Next time the game starts it reads the player's merge save from the file.
    contexts.playerData()->ReplaceMergeData(saved);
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
}

}  // namespace vexa
