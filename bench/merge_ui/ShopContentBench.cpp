// A shop block's card area rebuilt with 20 cards, as a renewal of the block's goods rebuilds it,
// after one warm-up rebuild has filled the pool. Counters per rebuild: heap allocations and the
// cards made (expected 0: every card comes from the pool).

#include <benchmark/benchmark.h>

#include <string>

#include "content/merge_ui/SampleShopCards.h"
#include "content/shop/SampleShop.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ShopBlock.h"
#include "merge_ui/shop/ShopMergeBlockContent.h"
#include "merge_ui/shop/ShopMergeItemCard.h"
#include "merge_ui/shop/ShopViewConfig.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "testkit/AllocationCounter.h"

namespace {

constexpr int Cards = 20;

void BM_ShopContentRebuild(benchmark::State& state) {
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    contexts->playerData()->Init();
    contexts->playerData()->ReplaceGems(100);
    contexts->playerData()->ReplaceCoins(1000);

    auto block = platform::MakeRef<game::samples::SampleShopBlock>();
    game::ShopBlockData data;
    data.Type = game::ShopBlockType::Sale;
    block->set_Data(data);
    for (int i = 0; i < Cards; ++i) {
        game::ShopItemData item;
        item.Id = "Item" + std::to_string(i);
        item.Resources.emplace_back(game::ResourceType::Coin, "", 10 + i);
        if (i % 4 != 0) item.GemCost = 5;
        item.Count = 3;
        block->items.push_back(item);
    }
    game::samples::InstallShop(*contexts, {block});

    // The sample small card: icon, buy button, stock label, title and badge.
    platform::Handle<game::ShopMergeItemCard> card = game::samples::BuildSampleShopCard(game::ShopCardType::Small);

    auto root = platform::GameObject::Create("Content", platform::TransformKind::Rect);
    auto content = root->AddComponent<game::ShopMergeBlockContent>();
    content->itemSmallViewPrefab = card;
    auto config = platform::MakeRef<game::ShopViewConfig>();
    content->Refresh(*block, config);  // warm-up: the pool gets its 20 cards

    int64_t allocations = 0;
    int64_t made = 0;
    int64_t rebuilds = 0;
    for (auto _ : state) {
        const int before = content->CardsMade();
        testkit::AllocationCounter counter;
        content->Refresh(*block, config);
        allocations += counter.Allocations();
        made += content->CardsMade() - before;
        ++rebuilds;
        // A frame between rebuilds, as in the game: the card animation and deferred work run.
        state.PauseTiming();
        runtime.StepSeconds(0.5);
        state.ResumeTiming();
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(rebuilds));
    state.counters["cardsMade"] = benchmark::Counter(static_cast<double>(made) / static_cast<double>(rebuilds));
    state.counters["cardsShown"] = static_cast<double>(content->Items().Count());
}
BENCHMARK(BM_ShopContentRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
