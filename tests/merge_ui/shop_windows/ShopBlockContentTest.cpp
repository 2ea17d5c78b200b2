// The card area of a shop block: which items get cards and in what order, the limit on cards
// shown, a sold-out card replaced without animation, pooled cards reused by rebuilds, the show
// animation restarting from transparent cards, and an animation that outlives its cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/shop/SampleShop.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ShopBlock.h"
#include "merge_ui/shop/ShopMergeBlockContent.h"
#include "merge_ui/shop/ShopMergeItemBigCard.h"
#include "merge_ui/shop/ShopMergeItemSmallCard.h"
#include "merge_ui/shop/ShopViewConfig.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace {

using game::ShopCardType;
using game::ShopItemData;
using game::ShopMergeItemCard;
using platform::Handle;
using platform::LogType;

// What an item costs, for the lines of items below.
enum class Price { Gems, Free, Ad, FirstForAd };

// Ad items carry a gem cost as well, so the ordering tests can't pass by looking at a zero gem
// cost alone; only Free leaves GemCost unset. A Count of 3 keeps an item from being sold out
// unless a test lowers it.
ShopItemData Item(std::string id, Price price, ShopCardType card = ShopCardType::Small) {
    ShopItemData item;
    item.Id = std::move(id);
    item.Resources.emplace_back(game::ResourceType::Coin, "", 10);
    if (price != Price::Free) item.GemCost = 5;
    item.IsAdCost = price == Price::Ad;
    item.IsFirstForAd = price == Price::FirstForAd;
    item.CardViewType = card;
    item.Count = 3;
    return item;
}

// A content area with bare card templates (a card and its canvas group) for the small and big
// card types, and a block of the test's items.
class ShopContent : public ::testing::Test {
protected:
    // Builds the shop first and the content area second, and leaves the first Refresh to each
    // test, since the items are still missing here. The 100 gems are far more than the items' cost
    // of 5.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        contexts->playerData()->ReplaceGems(100);
        contexts->playerData()->ReplaceCoins(0);
        block = platform::MakeRef<game::samples::SampleShopBlock>();
        game::ShopBlockData data;
        data.Type = game::ShopBlockType::Sale;
        block->set_Data(data);
        game::samples::InstallShop(*contexts, {block});

        auto root = platform::GameObject::Create("Content", platform::TransformKind::Rect);
        content = root->AddComponent<game::ShopMergeBlockContent>();
        auto items = platform::GameObject::Create("Items", platform::TransformKind::Rect);
        items->transform()->SetParent(root->transform(), false);
        content->itemRoot = Handle<platform::Transform>(items->transform());
        // Only small and big cards get a template. The rebuild test relies on the storage type
        // having none.
        content->itemSmallViewPrefab = CardTemplate<game::ShopMergeItemSmallCard>("SmallCard");
        content->itemBigViewPrefab = CardTemplate<game::ShopMergeItemBigCard>("BigCard");
        content->SetDelay(Delay);
        config = platform::MakeRef<game::ShopViewConfig>();
    }

    template <class Card>
    static Handle<ShopMergeItemCard> CardTemplate(std::string name) {
        auto object = platform::GameObject::Create(std::move(name), platform::TransformKind::Rect);
        auto card = object->AddComponent<Card>();
        // The alpha helpers read through this group, so a card without it could not be checked.
        card->_canvasGroup = object->AddComponent<platform::CanvasGroup>();
        // The template itself must not count as a visible card; the cards shown from it are
        // expected to be active.
        object->SetActive(false);
        return card;
    }

    // Changes a copy of the data and sets it back whole, which keeps the block type. Tests call
    // Refresh afterwards to rebuild the cards with the new limit.
    void SetVisible(int count) {
        game::ShopBlockData data = block->Data();
        data.VisualElementCount = count;
        block->set_Data(data);
    }
    void Refresh() { content->Refresh(*block, config); }
    // Ids in the order in which the content holds its entries, which is the order the tests
    // compare.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (const auto& entry : content->Items()) ids.push_back(entry.Key);
        return ids;
    }
    // Gives an empty handle for an id without a card. Alpha does not check for that, so it may be
    // asked only about an item that is shown.
    Handle<ShopMergeItemCard> CardOf(const std::string& id) const {
        const Handle<ShopMergeItemCard>* card = content->Items().Find(id);
        return card ? *card : Handle<ShopMergeItemCard>();
    }
    float Alpha(const std::string& id) const { return CardOf(id)->_canvasGroup->alpha; }
    std::vector<float> Alphas() const {
        std::vector<float> alphas;
        for (const auto& entry : content->Items()) alphas.push_back(entry.Value->_canvasGroup->alpha);
        return alphas;
    }

    // Seconds between two cards of the animation. The tests step by fractions of it to look
    // between two changes instead of exactly on one.
    static constexpr float Delay = 0.1f;
    // Declared first so that it is built before the contexts, block and content, and destroyed
    // after them.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::samples::SampleShopBlock> block;
    Handle<game::ShopMergeBlockContent> content;
    platform::Ref<game::ShopViewConfig> config;
};

TEST_F(ShopContent, FreeAndAdItemsComeFirstAndTheVisualCountLimitsTheCards) {
    block->items = {Item("c0", Price::Gems), Item("f1", Price::Free),       Item("c2", Price::Gems),
                    Item("a3", Price::Ad),   Item("c4", Price::Gems),       Item("c5", Price::Gems),
                    Item("a6", Price::FirstForAd), Item("c7", Price::Gems), Item("c8", Price::Gems),
                    Item("c9", Price::Gems)};
    // Free and ad-paid items form one group in front, and both groups keep the order of the
    // block's list: f1, a3 and a6 stay in sequence although they are paid in three different ways.
    const std::vector<std::string> sorted = {"f1", "a3", "a6", "c0", "c2", "c4", "c5", "c7", "c8", "c9"};
    struct Case {
        int visible;
        size_t cards;
    };
    // Zero and negative counts mean no limit, and a count above the ten items shows all ten. The
    // unlimited case runs first, so it makes all ten cards; going down to 4 and back up must then
    // make no more.
    for (const Case& c : {Case{0, 10}, Case{4, 4}, Case{-1, 10}, Case{12, 10}}) {
        SetVisible(c.visible);
        Refresh();
        EXPECT_EQ(Shown(), std::vector<std::string>(sorted.begin(), sorted.begin() + static_cast<long>(c.cards)))
            << "VisualElementCount " << c.visible;
        for (const auto& entry : content->Items()) {
            EXPECT_TRUE(entry.Value->gameObject()->activeSelf()) << entry.Key;
            EXPECT_EQ(entry.Value->ShopItem->Id, entry.Key) << "the card shows its own item";
        }
    }
    EXPECT_EQ(content->CardsMade(), 10) << "the widest display made the cards; the others reused them";

    block->items.clear();
    Refresh();
    EXPECT_TRUE(Shown().empty()) << "a block without items shows an empty area";
    // Cards of an emptied area stay in their pools, switched off, ready for the next rebuild.
    for (const auto& pool : content->Pools())
        for (const Handle<ShopMergeItemCard>& card : pool.Data) EXPECT_FALSE(card->gameObject()->activeSelf());
}

TEST_F(ShopContent, ASoldOutCardIsReplacedByTheNextItemWithoutAnimation) {
    ShopItemData once = Item("once", Price::Free);
    once.Count = 1;
    once.HideAfterPurchase = true;
    ShopItemData soldOut = Item("soldOut", Price::Free);
    soldOut.Count = 0;
    soldOut.HideAfterPurchase = true;
    ShopItemData empty = Item("empty", Price::Gems);
    empty.Count = 0;  // sold out, but not hidden: it keeps its card
    block->items = {once, soldOut, Item("b", Price::Gems), Item("c", Price::Gems), empty};
    // The limit counts cards, not list entries: soldOut is skipped before counting, so b takes the
    // second of the two places.
    SetVisible(2);
    Refresh();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"once", "b"})) << "a hidden sold-out item never gets a card";
    // Two cards at 0.1 seconds each are done well within a second, so an animation seen after the
    // purchase could only come from the purchase.
    runtime.StepSeconds(1.0);
    ASSERT_FALSE(content->IsAnimating());
    const Handle<ShopMergeItemCard> sold = CardOf("once");

    // No Refresh follows: the content has to react to the block's purchase by itself. The only
    // unit of this free item is bought, which makes it sold out and hidden.
    block->TryBuyItem(block->items[0], {});

    // The new card goes into the place that became free, so c stands before b although the block
    // lists it later. A full Refresh restores the list order, as the last check shows.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c", "b"})) << "the next item takes the free place";
    EXPECT_FALSE(content->IsAnimating()) << "no animation for the replacement";
    EXPECT_EQ(CardOf("c"), sold) << "the card given back is reused";
    // A replacement is opaque at once; it doesn't wait its turn as cards do in the show animation.
    EXPECT_EQ(Alpha("c"), 1.0f);
    EXPECT_EQ(Alpha("b"), 1.0f);
    EXPECT_EQ(content->CardsMade(), 2);

    // An item sold out but not hidden after purchase keeps a card.
    SetVisible(0);
    Refresh();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "c", "empty"}));
}

TEST_F(ShopContent, RebuildsReuseThePooledCardsOfEachType) {
    block->items = {Item("s1", Price::Gems), Item("b1", Price::Gems, ShopCardType::Big), Item("s2", Price::Gems),
                    Item("st", Price::Gems, ShopCardType::Storage)};
    Refresh();
    // No storage template: that item is left out, logged.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"s1", "b1", "s2"}));
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "no card template for card type 2"));
    // The storage type gets a pool even though it has no template and so no cards.
    ASSERT_EQ(content->Pools().size(), 3u) << "one pool per card type, in order of first use";
    EXPECT_EQ(content->Pools()[0].CardType, ShopCardType::Small);
    EXPECT_EQ(content->Pools()[1].CardType, ShopCardType::Big);
    EXPECT_EQ(content->Pools()[2].CardType, ShopCardType::Storage);
    const Handle<ShopMergeItemCard> big = CardOf("b1");
    EXPECT_TRUE(dynamic_cast<game::ShopMergeItemBigCard*>(big.Get())) << "the big template for a big item";
    const int made = content->CardsMade();

    // Every Refresh gives the cards back and takes them again. As the only big item, b1 must get
    // the very same card each time, while the total made stays put.
    for (int i = 0; i < 3; ++i) Refresh();
    EXPECT_EQ(content->CardsMade(), made);
    EXPECT_EQ(CardOf("b1"), big);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"s1", "b1", "s2"}));
}

TEST_F(ShopContent, ASecondShowStopsTheFirstAndStartsAgainFromTransparentCards) {
    block->items = {Item("a", Price::Gems), Item("b", Price::Gems), Item("c", Price::Gems), Item("d", Price::Gems)};
    Refresh();
    // Refresh starts the show by itself. The first card needs no wait, and each later one appears
    // one delay after the card before it.
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 0, 0, 0})) << "the first card shows at once, the rest wait";
    // At 0.15 seconds the second card, due at 0.1, is visible and the third, due at 0.2, is not.
    runtime.StepSeconds(Delay * 1.5);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 1, 0, 0}));

    // Restarts in the middle of a wait. If the first run were not stopped, both would go on
    // changing the same cards.
    content->Show(Delay);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 0, 0, 0})) << "started again from transparent cards";
    // Where the first animation would have shown the third card, the second one is still on
    // its first wait.
    runtime.StepSeconds(Delay * 0.7);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 0, 0, 0}));
    // This makes 0.12 seconds since the restart, just past the second card's turn at 0.1.
    runtime.StepSeconds(Delay * 0.5);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 1, 0, 0}));

    // It waits after the last card too, then ends.
    runtime.StepSeconds(Delay * 2.0);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_TRUE(content->IsAnimating());
    runtime.StepSeconds(Delay * 1.1);
    EXPECT_FALSE(content->IsAnimating());
}

TEST_F(ShopContent, AnAnimationOutlivingItsCardsEndsWithoutTouchingThem) {
    block->items = {Item("a", Price::Gems), Item("b", Price::Gems), Item("c", Price::Gems)};
    Refresh();
    // Lets the opening show finish, so that only the hide is running when objects disappear.
    runtime.StepSeconds(1.0);

    // The cards go first (the host keeps running the hide), then the whole area.
    content->Hide(Delay);
    // Fetched while the card still exists; afterwards this handle is used only to see that the
    // card is gone.
    const Handle<ShopMergeItemCard> b = CardOf("b");
    platform::Object::Destroy(Handle<platform::GameObject>(b->gameObject()));
    // One and a half delays carry the hide past its first wait, with the middle card already
    // destroyed.
    runtime.StepSeconds(Delay * 1.5);
    EXPECT_FALSE(b) << "destroyed";
    EXPECT_TRUE(content->IsAnimating()) << "the hide goes on over the card that is gone";
    platform::Object::Destroy(Handle<platform::GameObject>(content->gameObject()));
    // Five delays are longer than a hide over three cards needs, so a run that went on after the
    // area was destroyed would have reached the remaining cards.
    runtime.StepSeconds(Delay * 5);
    EXPECT_FALSE(content);
    // Use of a destroyed object would show up as an error or exception in the log, so both counts
    // must stay at zero; the dump prints what was logged if they don't.
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
    EXPECT_EQ(runtime.log().Count(LogType::Exception), 0) << runtime.log().Dump();
}

}  // namespace
