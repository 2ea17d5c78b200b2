// The game's shop made from the designers' table and restored from a save whose purchase counts
// run past the stock, as a store purchase counted twice leaves them, on the sample shop windows:
// only exactly none left reads as sold out; below none the item keeps its price and sells.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "activities/shop/ShopFeature.h"
#include "testkit/WindowScene.h"
#include "ui/shop/ShopWindowController.h"
#include "core/data/ResourceData.h"
#include "core/data/ShopBlock.h"
#include "core/data/ShopSaveData.h"
#include "core/generated/NetworkContext.h"
#include "core/helpers/LocationsHelper.h"
#include "merge_ui/shop/EnergyShopBlockWindow.h"
#include "merge_ui/shop/ShopBuyButton.h"
#include "merge_ui/shop/ShopMergeBlockContent.h"
#include "merge_ui/shop/ShopMergeItemSmallCard.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/base/Dictionary.h"
#include "platform/files/Files.h"
#include "platform/l10n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "merge/config/MergeConfigs.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/ShopConfig.h"
#include "testkit/ShopWindowsFixture.h"
#include "world/quests/DialogueSystemVariables.h"

namespace {

using game::ShopBlockType;
using platform::Handle;

class ShopSavedCounts : public testkit::ShopWindowsFixture {
protected:
    void SetUp() override {
        ShopWindowsFixture::SetUp();
        game::InstallMergeConfigSource();
        auto table = platform::MakeRef<game::ShopConfig>();
        ASSERT_TRUE(table->OverrideData(
            platform::File::ReadAllText(std::string(SHOP_TEST_SOURCE_DIR) + "/content/shop/MergeShop.json")));
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeShop, table->Config());
        contexts->network()->ReplaceServerTime(platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
        data = contexts->playerData();
        data->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        data->ReplaceGems(100);
        shop.emplace(contexts, true, "Shop feature");
        // The coin items are on sale once the first quest of chapter 1 is done, read from the
        // dialogue system as the game reads it.
        game::DialogueSystemVariables::Use();
        Quests().SetQuestState(game::AShopBlock::QuestForCoinsAvailable, platform::dialogue::QuestState::Success);
    }
    void TearDown() override {
        shop->TearDown();
        Quests().SetQuestState(game::AShopBlock::QuestForCoinsAvailable, platform::dialogue::QuestState::Unassigned);
        game::DialogueVariableSource::Set(nullptr);
        game::RemoteConfigs::Clear();
        ShopWindowsFixture::TearDown();
    }

    static platform::dialogue::QuestLog& Quests() { return platform::dialogue::DialogueManager::Instance().questLog(); }

    // The energy block's record of this morning (its 8-hour slot has not come round since), with
    // the given purchase counts.
    void SaveEnergyCounts(int32_t energy50, int32_t energy100) {
        game::ShopBlockSaveData energy;
        energy.Type = ShopBlockType::Energy;
        energy.LastBlockUpdateTimestamp = 1773133200000;  // 2026-03-10 09:00 UTC
        energy.Content["Energy50"].PurchasedCount = energy50;
        energy.Content["Energy100"].PurchasedCount = energy100;
        game::ShopSaves saves;
        saves[ShopBlockType::Energy] = energy;
        (*data->keyValueData()->value)[game::ResourceData::ShopBlockKey] = game::WriteShopSaves(saves);
    }

    Handle<game::EnergyShopBlockWindow> OpenEnergy() {
        game::ShopWindowController::OpenShopBlock(ShopBlockType::Energy, game::WindowSource::Default);
        runtime.StepFrames(2);
        return testkit::WindowInstance<game::EnergyShopBlockWindow>(*controller, game::WindowType::EnergyShopBlock);
    }

    static bool Shown(const Handle<platform::GameObject>& object) { return object && object->activeSelf(); }
    template <class T>
    static bool Shown(const Handle<T>& part) {
        return part && part->gameObject()->activeSelf();
    }
    // What the buy button says: its price, or the sold-out term; and whether it takes a press.
    static std::string Form(const game::ShopBuyButton& button) {
        std::string text;
        if (Shown(button.costLocalize)) text = button.costLocalize->Term;
        if (Shown(button.costText)) text = button.costText->text();
        return text + (button.buyButton->interactable() ? "" : ", off");
    }

    game::PlayerDataContext* data = nullptr;
    // The location's shop systems: they make the shop and redraw it when coins or gems change.
    std::optional<game::ShopFeature> shop;
};

TEST_F(ShopSavedCounts, AnItemBoughtPastItsStockKeepsItsPriceAndSellsOnlyNoneLeftIsSoldOut) {
    // Energy50: stock 3, bought 4 (one left below none); Energy100: stock 3, bought 3.
    SaveEnergyCounts(4, 3);
    data->ReplaceCoins(2000);
    shop->Initialize();
    runtime.Step();
    ASSERT_TRUE(data->ShopIsInitialized());
    game::AShopBlock* block = nullptr;
    ASSERT_TRUE(data->TryGetShopBlock(static_cast<int32_t>(ShopBlockType::Energy), block));
    const game::ShopItemData& energy50 = *block->FindItem("Energy50");
    ASSERT_EQ(block->GetLostItemCount(energy50), -1) << "the saved count is read as it is";

    Handle<game::EnergyShopBlockWindow> window = OpenEnergy();
    ASSERT_TRUE(window);
    const auto* cheap = window->content->Items().Find("Energy50");
    const auto* dear = window->content->Items().Find("Energy100");
    ASSERT_TRUE(cheap && dear);
    auto small = Handle<game::ShopMergeItemSmallCard>(dynamic_cast<game::ShopMergeItemSmallCard*>(cheap->Get()));
    ASSERT_TRUE(small);
    // 100 coins doubled for each of the four paid purchases.
    EXPECT_EQ(Form(*small->shopButton), "1600");
    EXPECT_FALSE(Shown(small->lostItemObject)) << "no stock label below none left";
    EXPECT_EQ(Form(*(*dear)->shopButton), std::string(game::ShopBuyButton::LocIsOut) + ", off");

    small->shopButton->buyButton->Press();
    shop->Execute();
    EXPECT_EQ(data->coins()->value, 400);
    EXPECT_EQ(block->GetLostItemCount(energy50), -2);
    EXPECT_EQ(Form(*small->shopButton), "3200, off") << "too poor now, not sold out: the price stays";
    EXPECT_EQ(window->content->Items().Count(), 2);
    window->Close();
    runtime.StepFrames(2);
}

}  // namespace
