/*
 * Prints the shop's blocks and buys from them through the same block objects the game uses. Both
 * entry points reach the blocks as entities of the player data context's ShopBlock group.
 * PrintShop only reads, while BuyShopItems first makes sure the shop is ready and the coin items
 * are open, then runs one purchase routine twice with different predicates. FindItem applies the
 * predicate, and the predicates test an item's price in the same order as PriceOf does.
 */
#include "app/ShopDemo.h"

#include <cstdio>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ShopBlock.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/loop/Runtime.h"
#include "platform/text/Number.h"

namespace {

// The order decides the answer: a store item is named by its store id before any cost is asked
// for, then an ad item, then a resource price. An item for which TryGetCost finds no cost counts
// as free. Amounts lose their fraction in the cast, so 50.9 would print as 50.
std::string PriceOf(const game::AShopBlock& block, const game::ShopItemData& item) {
    if (item.IsIAP()) return "store " + item.InAppId;
    if (block.IsItemAdCost(item)) return "an ad";
    game::Resource cost;
    if (!block.TryGetCost(item, cost)) return "free";
    return std::to_string(static_cast<long long>(cost.value)) + " " + platform::EnumInfo<game::ResourceType>::ToString(cost.type);
}

// A good is named by its id when it has one and by its type otherwise, so two goods of one type
// can still be told apart. Two goods are joined as "100 A + 1 B".
std::string GoodsOf(const game::ShopItemData& item) {
    std::string text;
    for (const game::Resource& good : item.Resources) {
        if (!text.empty()) text += " + ";
        text += std::to_string(static_cast<long long>(good.value)) + " " +
                (good.id.empty() ? platform::EnumInfo<game::ResourceType>::ToString(good.type) : good.id);
    }
    return text.empty() ? "nothing" : text;
}

// The first block item the predicate picks, with its block; none otherwise.
template <class Pick>
bool FindItem(game::Contexts& contexts, Pick pick, game::AShopBlock*& block, const game::ShopItemData*& item) {
    // The out parameters are written on a match only, so on false the caller's pointers keep their
    // values. The pointers handed out belong to the block.
    for (game::PlayerDataEntity* entity : *contexts.playerData()->GetGroup(game::PlayerDataMatcher::ShopBlock())) {
        game::AShopBlock* candidate = entity->shopBlock()->value.get();
        if (!candidate) continue;
        // Sold-out items are dropped before the predicate is called, so a predicate need not look
        // at the stock.
        for (const game::ShopItemData* content : candidate->GetAvailableContent())
            if (!candidate->IsSoldOut(*content) && pick(*candidate, *content)) {
                block = candidate;
                item = content;
                return true;
            }
    }
    return false;
}

}  // namespace

void PrintShop(game::Contexts& contexts, const char* step) {
    game::PlayerDataContext& data = *contexts.playerData();
    const std::string state = platform::EnumInfo<game::ShopState>::ToString(data.GetShopState());
    auto* group = data.GetGroup(game::PlayerDataMatcher::ShopBlock());
    // An empty group gets its own line and ends the report here.
    if (group->count() == 0) {
        std::printf("vexa: %s, the shop: %s, no blocks (the shop table is not loaded)\n", step, state.c_str());
        return;
    }
    std::printf("vexa: %s, the shop: %s, %d block(s)\n", step, state.c_str(), group->count());
    for (game::PlayerDataEntity* entity : *group) {
        const game::AShopBlock* block = entity->shopBlock()->value.get();
        if (!block) continue;
        std::string next = "no refresh";
        platform::DateTime date;
        // The text set above stays unless the block has an update date to give.
        if (block->Data().UpdateData.TryGetUpdateDate(date)) next = "next refresh " + date.ToString("yyyy-MM-dd HH:mm");
        std::printf("vexa:   block %s, %s:\n",
                    platform::EnumInfo<game::ShopBlockType>::ToString(static_cast<game::ShopBlockType>(block->Type())).c_str(),
                    next.c_str());
        // Goes through the full content, not the available part that FindItem searches, so an item
        // that cannot be bought now can still be listed.
        for (const game::ShopItemData& item : block->GetContent())
            std::printf("vexa:     %s: %s for %s, %d left\n", item.Id.c_str(), GoodsOf(item).c_str(),
                        PriceOf(*block, item).c_str(), block->GetLostItemCount(item));
    }
}

bool BuyShopItems(game::Contexts& contexts, platform::Runtime& runtime) {
    // This is the one case that returns false. A missing coin or ad item is only printed, and the
    // function still returns true.
    if (!contexts.playerData()->ShopIsInitialized()) {
        std::printf("vexa: the shop is not ready to sell: no purchase\n");
        return false;
    }
    // Coin items open with the first quest of chapter 1, which the sample story does not reach:
    // the run stands in for it, as it hands in what a later visit would.
    if (!game::AShopBlock::IsCoinsItemsAvailable()) {
        std::printf("vexa: the run marks the quest %s done, which opens the shop's coin items\n",
                    game::AShopBlock::QuestForCoinsAvailable);
        platform::dialogue::DialogueManager::Instance().questLog().SetQuestState(
            game::AShopBlock::QuestForCoinsAvailable, platform::dialogue::QuestState::Success);
    }
    // The predicate parameter is generic because each lambda passed in has a type of its own.
    const auto buy = [&](const char* what, auto pick) {
        game::AShopBlock* block = nullptr;
        const game::ShopItemData* item = nullptr;
        if (!FindItem(contexts, pick, block, item)) {
            std::printf("vexa: the shop offers no %s item\n", what);
            return;
        }
        // The id is copied and the count read before the purchase, since the item pointer refers
        // to content the purchase may change. Afterwards the item is looked up again by id, and
        // one that is gone from the block counts as 0 left.
        const std::string id = item->Id;
        const int32_t before = block->GetLostItemCount(*item);
        block->TryBuyItem(*item, {});
        // Gives the purchase three frames to go through before the count is read again.
        runtime.StepFrames(3);
        const game::ShopItemData* after = block->FindItem(id);
        std::printf("vexa: bought the %s item %s: %d -> %d left\n", what, id.c_str(), before,
                    after ? block->GetLostItemCount(*after) : 0);
    };
    // Store and ad items are ruled out before the cost is read. The last test then turns away
    // prices in any resource other than coins.
    buy("coin", [](const game::AShopBlock& block, const game::ShopItemData& item) {
        game::Resource cost;
        return !item.IsIAP() && !block.IsItemAdCost(item) && block.TryGetCost(item, cost) &&
               cost.type == game::ResourceType::Coin;
    });
    // Leaves store items out first, so what this picks is an item PriceOf would print as "an ad".
    buy("ad", [](const game::AShopBlock& block, const game::ShopItemData& item) {
        return !item.IsIAP() && block.IsItemAdCost(item);
    });
    return true;
}
