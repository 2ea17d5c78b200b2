/*
 * Follows a coins reward from the queue to the board's counter, then opens the energy shop block
 * from the energy counter. PlayBoardTabs queues the reward with the data provider, taps the
 * spawner until a coins item is on the board, taps that item and watches the counter until nothing
 * is in flight. It then passes the tabs it built to ShowEnergyBlock. Each step works on what the
 * step before left on the board, so the first one that fails is logged and ends the play with
 * false.
 */
#include "app/BoardTabsDemo.h"

#include <cstdio>
#include <functional>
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
#include "board/contents/effects/CollectionEffect.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "content/shop/SampleShop.h"
#include "core/flags/ContextsFlags.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/shop/EnergyShopBlockWindow.h"
#include "merge_ui/shop/ShopBuyButton.h"
#include "merge_ui/shop/ShopMergeBlockContent.h"
#include "merge_ui/shop/ShopMergeItemCard.h"
#include "ui/windows/WindowsController.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widgets.h"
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
// Rewards a player may have queued before the coins: a few taps bring the coins out.
constexpr int MaxQueueTaps = 4;
// Bounds the icons' flight and also the wait for the energy block's cards.
constexpr int FlyFrames = 600;

// Borrowed, not owned. Null both when the component is absent and when it holds no provider, so
// callers need one check.
game::ICoreDataProvider* Provider(game::Contexts& contexts) {
    game::PlayerDataContext& data = *contexts.playerData();
    return data.hasCoreDataProvider() ? data.coreDataProvider()->value.get() : nullptr;
}

// Matches on the element name and not on the grade. Gives the first match in the manager's order,
// or null when there is none; the pointer is borrowed from the board.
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

// The price a card's buy button shows, with the currency it names.
std::string PriceText(const game::ShopBuyButton& button) {
    // A part counts as shown when its handle is set and its own object is switched on; the state
    // of its parents is not asked.
    const auto shown = [](const auto& part) { return part && part->gameObject()->activeSelf(); };
    if (!shown(button.self)) return "paid by an ad";
    std::string text = button.costText ? button.costText->text() : std::string();
    // The first shown currency wins, in the order gems, coins, store. A cost text of 50 with the
    // gem icon on gives "50 gems"; 0.99 with only a currency text of USD gives "0.99 (store,
    // USD)".
    if (shown(button.gem)) text += " gems";
    else if (shown(button.coins)) text += " coins";
    else if (shown(button.currencyText)) text += " (store, " + button.currencyText->text() + ")";
    return text;
}

// The energy counter's buy button opens the energy block; its cards, in their order.
bool ShowEnergyBlock(platform::Runtime& runtime, const game::samples::SampleBoardTabs& tabs) {
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    // A run without the game's start-up has no shop of its own: the sample blocks take its place.
    if (!contexts.playerData()->ShopIsInitialized()) game::samples::InstallSampleShop(contexts);
    if (!tabs.energy || !tabs.energy->_buyBitton) {
        platform::Debug::LogError("The board's energy counter has no buy button");
        return false;
    }
    tabs.energy->_buyBitton->Press();
    game::EnergyShopBlockWindow* window = nullptr;
    // Looks the window up afresh on each check and clears the old pointer first, so after the wait
    // it holds the last check's result. The failure message and the card listing below both read
    // it.
    const std::function<bool()> open = [&] {
        window = nullptr;
        auto* windows = dynamic_cast<game::WindowsController*>(game::ContextsFlags::Windows(contexts));
        platform::Handle<game::BaseWindow> shown;
        if (windows && windows->GetWindowInstance(game::WindowType::EnergyShopBlock, shown) && shown)
            window = dynamic_cast<game::EnergyShopBlockWindow*>(shown.Get());
        // Being open is not enough: the cards must exist and their animation must be over before
        // the list is read.
        return window && window->gameObject()->activeInHierarchy() && window->content &&
               !window->content->Items().Empty() && !window->content->IsAnimating();
    };
    if (!runtime.RunUntil(open, FlyFrames)) {
        auto* windows = dynamic_cast<game::WindowsController*>(game::ContextsFlags::Windows(contexts));
        // Tells the failures apart: no manager, the state of the windows, and the card count when
        // the block's window was found with its content.
        platform::Debug::LogError("The energy counter's buy button did not show the energy block's cards; the windows: " +
                                  (windows ? windows->StateText() : std::string("no manager")) +
                                  (window && window->content ? ", " + std::to_string(window->content->Items().Count()) + " card(s)" : ""));
        return false;
    }
    std::printf("vexa: tapped the energy counter's buy button: the energy block shows %zu cards\n",
                static_cast<size_t>(window->content->Items().Count()));
    for (const auto& [id, card] : window->content->Items()) {
        // Entries without a card or a shop item are passed over, so fewer lines than the count
        // printed above may follow.
        if (!card || !card->ShopItem) continue;
        std::string goods;
        for (const game::Resource& good : card->ShopItem->Resources)
            goods += (goods.empty() ? "" : " and ") + std::to_string(static_cast<int32_t>(good.value)) + " " +
                     platform::ToString(good.type);
        std::printf("vexa:   %s: %s for %s\n", id.c_str(), goods.c_str(),
                    card->shopButton ? PriceText(*card->shopButton).c_str() : "no price");
    }
    window->Close();
    // Gives the window a second of play to close before control goes back to the caller.
    runtime.StepSeconds(1.0);
    return true;
}

}  // namespace

bool PlayBoardTabs(BoardDemo& board, platform::Runtime& runtime) {
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    game::samples::AddSampleTabEffects(*board.pool);
    game::samples::SampleBoardTabs tabs = game::samples::BuildSampleBoardTabs();
    runtime.StepFrames(1);
    game::BoardScreen::CoinsTab* coins = tabs.coins.Get();
    // The spawner must also stand in a slot, because the taps are aimed at its cell.
    game::RewardsSpawner* rewards = board.registry->RuntimeContentManager->Find<game::RewardsSpawner>();
    game::ICoreDataProvider* provider = Provider(contexts);
    if (!coins || !coins->_counter || !rewards || !rewards->Slot() || !provider) {
        platform::Debug::LogError("The merge board has no coins counter, rewards spawner or data provider to collect with");
        return false;
    }

    // An order's item reward waits in the rewards spawner until the player taps it out.
    provider->AddReward(CoinsReward, 1);
    // Read once: all the taps below go to this cell.
    const platform::Vector2Int queue = rewards->Slot()->Coord();
    runtime.StepFrames(1);
    if (board.registry->TutorialManager && TutorialManagerOf(*board.registry)->TutorStepIsActive())
        std::printf("vexa: the queued reward makes the board call for a lesson on the rewards spawner at %s; the "
                    "player's taps follow it\n",
                    CellText(queue).c_str());
    // Rewards queued earlier (a quest's item from the last visit) come out first.
    bool gaveCoins = false;
    // Each round is a pair of taps and a wait of at most 120 frames, so four rounds wait 480
    // frames at most, besides the half second inside each pair. The loop stops as soon as a coins
    // item is seen.
    for (int taps = 0; taps < MaxQueueTaps && !gaveCoins; ++taps) {
        TapTwice(board, runtime, queue);
        gaveCoins = runtime.RunUntil([&] { return CoinsOnBoard(board) != nullptr; }, TapFrames);
    }
    if (!gaveCoins) {
        platform::Debug::LogError("The rewards spawner at " + CellText(queue) + " gave out no coins item");
        return false;
    }
    // The wait above has just found an item and no frame has run since, so this lookup finds it
    // too.
    game::AResource* item = CoinsOnBoard(board);
    // It lands in its cell before it can be tapped.
    runtime.StepSeconds(1.0);
    if (!item->Slot()) {
        platform::Debug::LogError("The coins item from the rewards spawner found no cell");
        return false;
    }
    const platform::Vector2Int at = item->Slot()->Coord();
    // Read before the collecting taps, so that the printed change covers the whole collection.
    const int32_t before = contexts.playerData()->coins()->value;
    std::printf("vexa: the rewards spawner at %s gave out a grade-%d coins item onto %s; the board's coins counter "
                "shows %s\n",
                CellText(queue).c_str(), item->Layer(), CellText(at).c_str(), coins->_counter->text().c_str());

    // The second tap collects it.
    TapTwice(board, runtime, at);
    // Either sign is enough to show that collecting has begun: an icon in the air, or an amount
    // the counter still holds back.
    if (!runtime.RunUntil([&] { return !coins->_inAir.empty() || coins->_pendingResources != 0; }, TapFrames)) {
        platform::Debug::LogError("Collecting the coins item at " + CellText(at) + " flew no icon to the coins counter");
        return false;
    }
    // Collects the texts the counter has shown, separated by spaces, starting with the current
    // one.
    std::string steps = coins->_counter->text();
    const bool landed = runtime.RunUntil(
        [&] {
            // Adds a text only when it differs from the last one. With "100 105" the last space is
            // at 3, so the comparison starts at 4 with "105". With no space yet, rfind gives npos,
            // adding 1 wraps it to 0, and the whole string is compared. This relies on counter
            // texts that hold no spaces.
            if (coins->_counter->text() != steps.substr(steps.rfind(' ') + 1)) steps += " " + coins->_counter->text();
            // All three must be clear: the tab's icons, the amount it holds back, and the coins
            // counted as in flight for the whole game. Stopping earlier would compare a counter
            // that is still rising.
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
    // The comparison is by text, so the counter has to show the plain digits of the balance, with
    // no grouping or suffix.
    if (coins->_counter->text() != std::to_string(after)) {
        platform::Debug::LogError("The board's coins counter shows " + coins->_counter->text() + " once every icon landed, not " +
                                  std::to_string(after));
        return false;
    }
    return ShowEnergyBlock(runtime, tabs);
}

}  // namespace vexa
