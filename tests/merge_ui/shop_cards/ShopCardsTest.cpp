// The shop cards on the sample templates against the sample shop, a scripted ads controller, the
// store fake and a recording window manager.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/merge_ui/SampleShopCards.h"
#include "content/shop/SampleShop.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ICoreDataProvider.h"
#include "core/data/ResourceServices.h"
#include "core/data/SessionData.h"
#include "core/data/ShopBlock.h"
#include "core/generated/PluginsContext.h"
#include "merge_ui/shop/EnergyBonusView.h"
#include "merge_ui/shop/ShopBuyButton.h"
#include "merge_ui/shop/ShopItemResourceView.h"
#include "merge_ui/shop/ShopMergeItemBigCard.h"
#include "merge_ui/shop/ShopMergeItemSmallCard.h"
#include "merge_ui/shop/ShopViewConfig.h"
#include "platform/harness/TestRuntime.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/FakeAdsController.h"
#include "tests/support/StubCoreDataProvider.h"
#include "testkit/audio/AudioRecorder.h"

namespace {

namespace samples = game::samples;
using game::DataTypes;
using game::Resource;
using game::ResourceType;
using game::ShopCardType;
using game::ShopItemData;
using game::WindowSource;
using game::WindowType;
using platform::Handle;

// Opens nothing and drops the callback it is given, so code that waits for a window to be created
// gets no window from it. Tests read the requested type and source from the list.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    void Show(WindowType windowType, std::function<void(game::IWindow*)>, WindowSource source) override {
        shown.push_back({windowType, source});
    }
    void HideAllWindows() override {}
    std::vector<std::pair<WindowType, WindowSource>> shown;
};

// The spawner "FirstAidKitSpawner" of grade 2 drops bandages of grades 1 and 2 and a pill of grade 1.
class SpawnerData final : public testsupport::StubCoreDataProvider {
public:
    platform::Dictionary<std::string, std::vector<int32_t>> GetSpawnerProducts(const std::string& name,
                                                                               int32_t grade) override {
        // Recorded before the name is checked, so questions about unknown spawners are logged too.
        asked.emplace_back(name, grade);
        platform::Dictionary<std::string, std::vector<int32_t>> products;
        if (name != "FirstAidKitSpawner") return products;
        // The lists hold zero-based grade indices: {0, 1} stands for grades 1 and 2.
        products.Add("Bandage", {0, 1});
        products.Add("Pill", {0});
        return products;
    }
    // Both ids carry their grade at the end, unlike the bare name in GetSpawnerProducts:
    // "FirstAidKitSpawner2" is the spawner of grade 2 and "Bandage1" the bandage of grade 1.
    bool TryGetElementProbability(const std::string& spawnerId, const std::string& elementId,
                                  float& probability) override {
        // A marker for "not found". It survives for "Pill1", so the final comparison returns
        // false, while a real chance of 0 would still count as found.
        probability = -1;
        if (spawnerId != "FirstAidKitSpawner2") return false;
        if (elementId == "Bandage1") probability = 62.5f;
        if (elementId == "Bandage2") probability = 25.0f;
        return probability >= 0;  // the pill has no chance on record
    }
    std::vector<std::pair<std::string, int32_t>> asked;
};

// One named sprite per resource type.
struct NamedIcons final : game::IResourceIcons {
    // Creates the sprite at the first request and keeps it in the map, which owns it, so the
    // returned pointer stays valid as long as this object lives. The amount plays no part: 10 gems
    // and 50 gems share one sprite.
    platform::Sprite* GetIcon(const Resource& resource) override {
        auto& sprite = sprites[static_cast<int>(resource.type)];
        if (!sprite) sprite = platform::Sprite::Named(platform::EnumInfo<ResourceType>::ToString(resource.type));
        return sprite.get();
    }
    platform::Sprite* GetLootBoxIcon(const std::string&) override { return nullptr; }
    std::map<int, platform::Ref<platform::Sprite>> sprites;
};

// Looks at the object's own switch only, so a part under a hidden parent still counts as shown. A
// missing or destroyed object counts as not shown.
bool Shown(const Handle<platform::GameObject>& object) { return object && object->activeSelf(); }
// The same question for a component, answered by the game object it sits on.
template <class T>
bool Shown(const Handle<T>& part) {
    return part && part->gameObject()->activeSelf();
}

class ShopCards : public ::testing::Test {
protected:
    void SetUp() override {
        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        root.gameUI()->RegisterWindowsController(Handle<game::IWindowsController>(windows.Get()));
        // These balances are the base of the numbers below: an item for 500 coins can be bought
        // twice, and a price of 500 gems is out of reach.
        data.ReplaceCoins(1000);
        data.ReplaceGems(100);
        data.ReplaceEnergy(0);
        data.ReplaceSessionData(game::SessionData::Default());
        ads = platform::MakeRef<testkit::FakeAdsController>();
        // The fake is in place before any card is made, so ad buttons reach it and not a real
        // controller.
        root.plugins()->ReplaceAds(ads);
        platform::LocalizationManager::AddLanguage("English", "en");
        platform::LocalizationManager::SetCurrentLanguageCode("en");
        samples::AddSampleShopCardTerms("en");
        shop = samples::InstallSampleShop(root);
        config = samples::MakeSampleShopViewConfig();
        game::ResourceServices::Get().icons = platform::MakeRef<NamedIcons>();
        // Several tests compare the complete list of played sounds, so nothing from the setup may
        // remain in it.
        audio.Clear();
    }

    template <class T = game::ShopMergeItemSmallCard>
    Handle<T> Card(game::AShopBlock& block, const std::string& itemId, ShopCardType type = ShopCardType::Small) {
        // Cards are always copies of their template, as the content area makes them.
        auto made = platform::Object::Instantiate(samples::BuildSampleShopCard(type));
        // T has to fit the template chosen by type, otherwise the cast gives an empty handle. A
        // big card therefore needs both ShopMergeItemBigCard and ShopCardType::Big.
        Handle<T> card(dynamic_cast<T*>(made.Get()));
        const ShopItemData* item = block.FindItem(itemId);
        EXPECT_TRUE(item) << itemId;
        // Binds the card to the block and the item. The tests also call Initialize again on a card
        // already in use, to show another item or the same one anew.
        card->Initialize(&block, item, config.get());
        return card;
    }

    // The price form a buy button shows, in the Part's words.
    static std::string Form(const game::ShopBuyButton& button) {
        // Joins the visible parts in a fixed order: price or label, currency, coin or gem sign,
        // then the button's sprite and "off" if it cannot be pressed. A price of 500 coins reads
        // "500 coin [shop_button_cost]".
        if (!button.gameObject()->activeSelf()) return "hidden";
        std::string text;
        // Fixed words such as "Free" come from the localized label and numbers from costText. If
        // both were visible, the number would replace the word.
        if (Shown(button.costLocalize)) text = button.costLocalize->gameObject()->GetComponent<platform::TextLabel>()->text();
        if (Shown(button.costText)) text = button.costText->text();
        if (Shown(button.currencyText)) text += " " + button.currencyText->text();
        if (Shown(button.coins)) text += " coin";
        if (Shown(button.gem)) text += " gem";
        const auto look = button.buyButton->GetComponent<platform::Image>()->sprite;
        return text + " [" + (look ? look->name : std::string("none")) + (button.buyButton->interactable() ? "" : ", off") + "]";
    }

    // Counts pending requests whose parts match exactly. A request for Resources and Merge
    // together is not found by asking for Resources alone.
    int SaveRequests(DataTypes types) {
        int n = 0;
        for (auto* e : data.GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->value == types) ++n;
        return n;
    }
    // The flights that have been started; a good that is still flying has not been added to its
    // balance yet.
    std::vector<game::PlayerDataEntity*> FlyIns() {
        return data.GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities();
    }

    // Declared first so that it is built before the contexts, handles and fakes below and
    // destroyed after them. For the same reason root has to stand above data, which is taken from
    // it.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    game::Contexts& root = *game::Contexts::sharedInstance();
    game::PlayerDataContext& data = *root.playerData();
    Handle<RecordingWindows> windows;
    platform::Ref<testkit::FakeAdsController> ads;
    samples::SampleShop shop;
    platform::Ref<game::ShopViewConfig> config;
};

TEST_F(ShopCards, TheBuyButtonShowsThePriceFormThatFitsTheItem) {
    auto* store = dynamic_cast<platform::services::FakePurchasing*>(
        &platform::services::Service<platform::services::IPurchasing>::Get());
    ASSERT_TRUE(store);
    // The store price "0.99 $" needs an initialized store, so this and the frames after it come
    // before any card is made.
    store->Initialize(samples::SampleStoreProductIds(), {});
    runtime.StepFrames(3);

    // Copied by value, so the variant can be changed without touching Gems50 and stays valid when
    // the list grows. One in stock and one bought leaves 0, which is sold out.
    ShopItemData soldOut = *shop.sale->FindItem("Gems50");
    soldOut.Id = "SoldOut";
    soldOut.Count = 1;
    shop.sale->items.push_back(soldOut);
    shop.sale->purchased["SoldOut"] = 1;
    ShopItemData dear = *shop.sale->FindItem("Gems50");
    dear.Id = "Dear";
    dear.CoinsCost = 0;
    // Five hundred gems against a balance of 100: the price is still shown, but on a disabled
    // button.
    dear.GemCost = 500;
    shop.sale->items.push_back(dear);
    // Bought past the stock (a store purchase counts twice): below none left is still on sale.
    ShopItemData overbought = *shop.sale->FindItem("Gems50");
    overbought.Id = "Overbought";
    overbought.Count = 1;
    shop.sale->items.push_back(overbought);
    shop.sale->purchased["Overbought"] = 2;
    // Combines both conditions. One in stock minus two bought is -1, which does not read as sold
    // out, so the unaffordable price decides the form.
    ShopItemData dearOverbought = dear;
    dearOverbought.Id = "DearOverbought";
    dearOverbought.Count = 1;
    shop.sale->items.push_back(dearOverbought);
    shop.sale->purchased["DearOverbought"] = 2;

    struct Case {
        game::AShopBlock* block;
        const char* item;
        const char* form;
    };
    const Case cases[] = {
        {shop.sale.get(), "FirstFree", "hidden"},
        {shop.gem.get(), "GemPack1", "0.99 $ [shop_button_cost]"},
        {shop.sale.get(), "Coins100", "Free [shop_button_free]"},
        {shop.sale.get(), "Gems50", "500 coin [shop_button_cost]"},
        {shop.sale.get(), "Dear", "500 gem [shop_button_disabled, off]"},
        {shop.sale.get(), "SoldOut", "Sold out [shop_button_disabled, off]"},
        {shop.sale.get(), "Overbought", "500 coin [shop_button_cost]"},
        {shop.sale.get(), "DearOverbought", "500 gem [shop_button_disabled, off]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto card = Card(*c.block, c.item);
        EXPECT_EQ(Form(*card->shopButton), c.form);
        // The two buttons exclude each other: the ad button is visible exactly when the buy button
        // is hidden, and this is checked for every row.
        EXPECT_EQ(Shown(card->_watchAdButton), std::string(c.form) == "hidden") << "the ad button stands in";
    }

    auto card = Card(*shop.sale, "Overbought");
    card->shopButton->buyButton->Press();
    EXPECT_EQ(data.coins()->value, 500) << "bought once more";
    // Two purchases were recorded by hand and the press adds a third, so a stock of 1 ends at -2.
    EXPECT_EQ(shop.sale->GetLostItemCount(*shop.sale->FindItem("Overbought")), -2);
    EXPECT_FALSE(Shown(card->lostItemObject)) << "no stock label below none left";
}

TEST_F(ShopCards, TheSmallCardShowsTheMultipliedAmountWithTheOldCountAndBadge) {
    struct Case {
        int32_t modificator;
        const char* title;
        bool badge;
        const char* bonus;  // of the first-for-ad item's 10 gems
    };
    // With a factor of 2 the 50 gems become 100, and the old 50 and an "x2" badge appear beside
    // them. With a factor of 1 both extras are hidden. The energy bonus of the other item scales
    // as well, from +10 to +20.
    for (const Case& c : {Case{2, "100", true, "+20"}, Case{1, "50", false, "+10"}}) {
        SCOPED_TRACE(c.modificator);
        // Set on the block before the card is made, because the card takes its texts from it when
        // it is initialized.
        shop.sale->modificator = c.modificator;
        auto card = Card(*shop.sale, "Gems50");
        EXPECT_EQ(card->iconImage->sprite->name, "Gem") << "no named icon: the first good's";
        EXPECT_FALSE(Shown(card->energyBonusView)) << "a coin price earns no energy";
        EXPECT_EQ(Card(*shop.sale, "FirstFree")->energyBonusView->energyBonusText->text(), c.bonus);
        EXPECT_EQ(card->titleText->text(), c.title);
        EXPECT_TRUE(Shown(card->title));
        EXPECT_FALSE(Shown(card->infoButton)) << "gems are no merge item";
        EXPECT_EQ(Shown(card->oldCountText), c.badge);
        EXPECT_EQ(Shown(card->modificatorRoot), c.badge);
        if (c.badge) {
            EXPECT_EQ(card->oldCountText->text(), "50");
            EXPECT_EQ(card->modificatorText->text(), "x2");
        }
    }
}

TEST_F(ShopCards, TheStockLabelShowsWhatIsLeftAndHidesForAStockOfZero) {
    // Added before any card shows an item: cards point into the block's list.
    ShopItemData none = *shop.sale->FindItem("Gems50");
    none.Id = "NoStock";
    none.Count = 0;
    shop.sale->items.push_back(none);

    // Three in stock minus two bought leaves the 1 on the label.
    shop.sale->purchased["Gems50"] = 2;  // of 3
    auto card = Card(*shop.sale, "Gems50");
    EXPECT_TRUE(Shown(card->lostItemObject));
    EXPECT_EQ(card->lostItemObject->GetComponent<platform::TextLabel>()->text(), "Left: 1");

    auto empty = Card(*shop.sale, "NoStock");
    EXPECT_FALSE(Shown(empty->lostItemObject));
}

TEST_F(ShopCards, ABuyFollowsThePurchaseAndASoldOutHiddenItemAsksToBeTakenOff) {
    auto gems = Card(*shop.sale, "Gems50");
    // A second card on the same block shows that one purchase refreshes its neighbours without
    // making them ask for removal.
    auto coins = Card(*shop.sale, "Coins100");
    int destroyed = 0;
    auto subscription = coins->OnDestroyItem().Subscribe([&destroyed](const platform::Unit&) { ++destroyed; });

    gems->shopButton->buyButton->Press();
    // Compares the whole list, so a second click or any other sound would fail too.
    EXPECT_EQ(audio.Played(), std::vector<std::string>{"click"});
    EXPECT_EQ(data.coins()->value, 500);
    // Only the price is taken at once. The 50 gems wait in the flight checked below, so the
    // balance still reads 100.
    EXPECT_EQ(data.gems()->value, 100) << "the good flies to its counter and is granted on landing";
    ASSERT_EQ(FlyIns().size(), 1u);
    EXPECT_EQ(FlyIns()[0]->collectResourceAnimation()->resource, Resource(ResourceType::Gem, 50));
    EXPECT_EQ(gems->lostItemObject->GetComponent<platform::TextLabel>()->text(), "Left: 2");
    // One request with both parts, not one for each of them.
    EXPECT_EQ(SaveRequests(DataTypes::Resources | DataTypes::Merge), 1);
    EXPECT_EQ(destroyed, 0) << "every card of the block refreshes; the free item is still there";

    // The purchase uses up the free item's stock, and an item that hides after its purchase then
    // signals for its card to be taken away.
    coins->shopButton->buyButton->Press();
    EXPECT_EQ(destroyed, 1) << "sold out and hidden after its purchase";

    // Sold out without HideAfterPurchase: it stays, on a disabled button.
    data.ReplaceCoins(1000);
    gems->shopButton->buyButton->Press();
    // With the earlier purchase this is the third of three, and the refilled 1000 coins are
    // exactly used up by two prices of 500.
    gems->shopButton->buyButton->Press();
    EXPECT_EQ(data.coins()->value, 0);
    EXPECT_EQ(Form(*gems->shopButton), "Sold out [shop_button_disabled, off]");
    // The line appears although the button was pressed only three times for a stock of three; no
    // fourth attempt is needed to produce it.
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, "can not buy item Gems50. all items already purchased"));
}

TEST_F(ShopCards, AnUnaffordablePriceTurnsBuyableWhenTheGemsArrive) {
    ShopItemData dear = *shop.sale->FindItem("Gems50");
    dear.Id = "Dear";
    dear.CoinsCost = 0;
    dear.GemCost = 500;
    shop.sale->items.push_back(dear);
    auto card = Card(*shop.sale, "Dear");
    EXPECT_EQ(Form(*card->shopButton), "500 gem [shop_button_disabled, off]");
    // The card is not touched or stepped: the button follows the balance by itself. Exactly 500 is
    // enough for a price of 500.
    data.ReplaceGems(500);
    EXPECT_EQ(Form(*card->shopButton), "500 gem [shop_button_cost]");
}

TEST_F(ShopCards, ADisabledCardUnbindsAndItsOldDestroySignalNeverFires) {
    auto card = Card(*shop.sale, "Coins100");
    const ShopItemData& item = *shop.sale->FindItem("Coins100");
    // The binding runs both ways: the card knows its item, and the item points back to the card
    // that shows it.
    EXPECT_EQ(item.View(), card.Get());
    int destroyed = 0;
    auto subscription = card->OnDestroyItem().Subscribe([&destroyed](const platform::Unit&) { ++destroyed; });

    card->gameObject()->SetActive(false);
    // Disabling clears the back pointer, so the item no longer names a card that is out of use.
    EXPECT_EQ(item.View(), nullptr);
    // A pooled card keeps its subscriptions and still refreshes its hidden view.
    shop.sale->TryBuyItem(item, {});
    // The same purchase raises the signal on a bound card, so the zero comes from the card having
    // been disabled and not from the item.
    EXPECT_EQ(destroyed, 0);
}

TEST_F(ShopCards, TheSpawnerCardListsEachProductGradeWithItsChanceAndOnlyTheSpawnerFlies) {
    auto provider = platform::MakeRef<SpawnerData>();
    // Replaced before the card is made, since the product list is asked for during Initialize.
    data.ReplaceCoreDataProvider(provider);
    auto card = Card<game::ShopMergeItemBigCard>(*shop.sale, "FirstAidKitSpawner2", ShopCardType::Big);
    ASSERT_EQ(provider->asked.size(), 1u);
    // The id "FirstAidKitSpawner2" is split into the name and the grade 2 for this question, which
    // is asked once and not once per product.
    EXPECT_EQ(provider->asked[0], std::make_pair(std::string("FirstAidKitSpawner"), 2));
    EXPECT_EQ(card->iconImage->sprite->name, "shop_spawner_first_aid") << "the item's named icon";

    std::vector<std::string> shown;
    for (const auto& object : card->Content()) {
        auto view = object->GetComponent<game::ShopItemResourceView>();
        EXPECT_EQ(view->transform()->parent(), card->resourcesRoot.Get());
        // A view without visible count text is written as "-", so a missing label shows up in the
        // comparison instead of being skipped.
        shown.push_back(Shown(view->countText) ? view->countText->text() : "-");
    }
    // Chances are printed without needless decimals: 62.5 becomes "62.5%" and 25.0 becomes "25%".
    EXPECT_EQ(shown, (std::vector<std::string>{"62.5%", "25%", "x1"})) << "the pill has no chance: its plain count";

    const game::ShopPurchaseTargets targets = card->GetResourceTransforms();
    // Three product views are drawn but none of them is a target, because the buyer receives the
    // spawner and not its drops.
    ASSERT_EQ(targets.size(), 2u) << "the spawner and the sale's energy bonus";
    EXPECT_EQ(targets[0].first, Resource(ResourceType::MergeElement, "FirstAidKitSpawner2", 1));
    EXPECT_EQ(targets[1].first, Resource(ResourceType::Energy, 50));
    EXPECT_EQ(card->energyBonusView->energyBonusText->text(), "+50");

    // Shown again for another item, and then disabled: no goods view is left over.
    card->Initialize(shop.sale.get(), shop.sale->FindItem("FirstAidKitSpawner2"), config.get());
    // Still three and not six: binding again has to discard the old views before drawing new ones.
    EXPECT_EQ(card->Content().size(), 3u);
    // A copy of the handles, because the card empties its own list when it is disabled.
    std::vector<Handle<platform::GameObject>> views = card->Content();
    card->gameObject()->SetActive(false);
    // The destroyed views are checked after a frame has passed, when their handles have turned
    // empty.
    runtime.StepFrames(1);
    EXPECT_TRUE(card->Content().empty());
    for (const auto& view : views) EXPECT_FALSE(view);
}

TEST_F(ShopCards, GoodsThatCompareEqualKeepTheFirstPlace) {
    ShopItemData twins;
    twins.Id = "Twins";
    // Two equal coin goods followed by a gem: three views are drawn, but equal goods share one
    // target, so two targets remain.
    twins.Resources = {Resource(ResourceType::Coin, 10), Resource(ResourceType::Coin, 10), Resource(ResourceType::Gem, 1)};
    shop.energy->items.push_back(twins);
    auto card = Card<game::ShopMergeItemBigCard>(*shop.energy, "Twins", ShopCardType::Big);
    EXPECT_EQ(card->Content().size(), 3u) << "each good is drawn";
    const game::ShopPurchaseTargets targets = card->GetResourceTransforms();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].first, Resource(ResourceType::Coin, 10));
    // Of the two coin views the first one keeps the place as the start of the flight, not the
    // second.
    EXPECT_EQ(targets[0].second.Position,
              game::ResourceCollectTargetExtensions::GetResourceCollectTargetData(*card->Content()[0]->transform()).Position);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, "Twins lists Coin_10 twice"));
}

TEST_F(ShopCards, AFirstForAdItemIsPaidByAnAdOnceThenShowsItsPrice) {
    auto card = Card(*shop.sale, "FirstFree");
    EXPECT_FALSE(Shown(card->shopButton));
    ASSERT_TRUE(Shown(card->_watchAdButton));

    card->_watchAdButton->Press();
    EXPECT_EQ(ads->shown, std::vector<game::GamePlacement>{game::GamePlacement::Energy});
    // The purchase is made when the ad ends, not when the button is pressed.
    ads->Complete();
    // The balance stays at 100 although the item also has a price of 10 gems, which the button
    // shows from now on.
    EXPECT_EQ(data.gems()->value, 100) << "the ad paid";
    EXPECT_EQ(shop.sale->GetPurchasedItemCount(*card->ShopItem), 1);
    EXPECT_TRUE(Shown(card->shopButton));
    EXPECT_FALSE(Shown(card->_watchAdButton));
    EXPECT_EQ(Form(*card->shopButton), "10 gem [shop_button_cost]");
    EXPECT_EQ(SaveRequests(DataTypes::Session), 0) << "only energy-for-ad watches are recorded";

    // No ad ready: the connection-failure message instead.
    ads->shown.clear();
    ads->ready = false;
    // Renew makes the item available for an ad again; without it the card would show its price and
    // there would be no ad button to press.
    shop.sale->Renew();
    card->_watchAdButton->Press();
    EXPECT_TRUE(ads->shown.empty());
    ASSERT_EQ(windows->shown.size(), 1u);
    EXPECT_EQ(windows->shown[0].first, WindowType::MessageBoxWindow);
}

TEST_F(ShopCards, AnEnergyForAdWatchIsRecordedAndSaved) {
    // Session data has to allow the offer before the card is made, otherwise the card would come
    // up with its coin price.
    data.sessionData()->value->CanOfferEnergyForAdWatch = true;
    auto card = Card(*shop.energy, "Energy1");  // energy for coins, so an ad pays for it
    ASSERT_TRUE(Shown(card->_watchAdButton));
    EXPECT_FALSE(Shown(card->shopButton));

    card->_watchAdButton->Press();
    ads->Complete();
    // The coin price is not charged, since the watched ad paid for the energy.
    EXPECT_EQ(data.coins()->value, 1000);
    EXPECT_EQ(data.sessionData()->value->EnergyRestoreWatches.size(), 1u);
    EXPECT_EQ(SaveRequests(DataTypes::Session), 1);
    ASSERT_EQ(FlyIns().size(), 1u) << "the energy flies from the card's icon";
    EXPECT_EQ(FlyIns()[0]->collectResourceAnimation()->resource, Resource(ResourceType::Energy, 50));

    // An ad that ends after the card shows another item still pays for the one it was shown for.
    card->_watchAdButton->Press();
    // The card is bound to another item while the ad is still running, so the purchase must
    // remember its item from the moment of the press.
    card->Initialize(shop.energy.get(), shop.energy->FindItem("Energy2"), config.get());
    ads->Complete();
    // One purchase from the first ad and one from this ad, both credited to Energy1, although the
    // card shows Energy2 by now.
    EXPECT_EQ(shop.energy->GetPurchasedItemCount(*shop.energy->FindItem("Energy1")), 2);
    EXPECT_EQ(shop.energy->GetPurchasedItemCount(*shop.energy->FindItem("Energy2")), 0);
    EXPECT_EQ(SaveRequests(DataTypes::Session), 1) << "one pending request of the same parts";
}

TEST_F(ShopCards, AStorePurchaseFliesFromTheBoundCardWhenItCompletes) {
    auto card = Card<game::ShopMergeItemBigCard>(*shop.gem, "GemPack1", ShopCardType::Big);
    card->shopButton->buyButton->Press();
    // The press only leaves a pending purchase behind. It is filed under the store's product id,
    // which differs from the item's id in the shop.
    ASSERT_EQ(shop.gem->pendingStorePurchases, std::vector<std::string>{"gems_pack_1"});
    EXPECT_TRUE(FlyIns().empty()) << "nothing before the store answers";

    ASSERT_TRUE(shop.gem->CompleteStorePurchase("gems_pack_1"));
    ASSERT_EQ(FlyIns().size(), 1u);
    // The flight starts at the view of the first good on the big card, so the card must still be
    // bound when the store answers.
    EXPECT_EQ(FlyIns()[0]->collectResourceAnimation()->fromComponent.Position,
              game::ResourceCollectTargetExtensions::GetResourceCollectTargetData(*card->Content()[0]->transform()).Position);
}

TEST_F(ShopCards, TheSmallCardOfAMergeItemOpensItsInformation) {
    auto card = Card(*shop.sale, "FirstFree");
    EXPECT_TRUE(Shown(card->infoButton));
    // A merge item offers its information button in the place where gems would show their amount
    // as a title.
    EXPECT_FALSE(Shown(card->title));
    card->infoButton->Press();
    // The click sounds on the press itself, even though no information window can be opened here.
    EXPECT_EQ(audio.Played(), std::vector<std::string>{"click"});
    // Without a board there is no collection for "Apple": the window is asked for that chain.
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "No information window for Apple"));
}

TEST_F(ShopCards, ShowAndHidePlayTheClipsFromATransparentCard) {
    auto card = Card(*shop.sale, "Gems50");
    card->ResetVisual();
    EXPECT_FLOAT_EQ(card->_canvasGroup->alpha, 0.0f);
    card->Show();
    // The card turns opaque at once when Show is called, while its clip is still playing.
    EXPECT_FLOAT_EQ(card->_canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(card->IsAnimating());
    // Longer than the show clip, so the card has come to rest before Hide starts the next one.
    runtime.StepSeconds(0.3);
    EXPECT_FALSE(card->IsAnimating());
    card->Hide();
    EXPECT_TRUE(card->IsAnimating());
}

}  // namespace
