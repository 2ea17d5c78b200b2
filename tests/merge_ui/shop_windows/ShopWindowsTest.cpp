// The shop windows on the real window manager with the sample shop and the sample templates:
// stepping between the Sale and Gem blocks, the HUD given back by every closing road, the
// all-blocks window built once in block order (also when the shop becomes ready later), its
// scroll position, and the energy window following its block.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testkit/WindowScene.h"
#include "ui/shop/ShopWindowController.h"
#include "content/merge_ui/SampleShopBlocks.h"
#include "content/shop/SampleShop.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ShopBlock.h"
#include "core/ui/UIServices.h"
#include "merge_ui/shop/EnergyShopBlockWindow.h"
#include "merge_ui/shop/ShopBlockWindow.h"
#include "merge_ui/shop/ShopMergeBlockContent.h"
#include "merge_ui/shop/ShopMergeBlockView.h"
#include "merge_ui/shop/ShopMergeItemBigCard.h"
#include "merge_ui/shop/ShopMergeItemSmallCard.h"
#include "merge_ui/shop/ShopMergeWindow.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widgets.h"
#include "testkit/ShopWindowsFixture.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/hud/HUD.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace samples = game::samples;
using game::HUDMode;
using game::ShopBlockType;
using game::WindowType;
using platform::Handle;
using platform::LogType;

// Tests install a shop, open a window through the real controller, then drive the blocks kept here
// and look at the cards and the HUD. Opening and installing are separate steps, so a test can
// choose which comes first.
class ShopWindows : public testkit::ShopWindowsFixture {
protected:
    // The base fixture must run first, as it provides the contexts that the player data is taken
    // from. Sounds are cleared at the end so that counts start with the test's own actions.
    void SetUp() override {
        ShopWindowsFixture::SetUp();
        data = contexts->playerData();
        data->ReplaceGems(100);
        data->ReplaceCoins(1000);
        audio.Clear();
    }

    // Makes new blocks on each call and keeps them in the members, so that a test can renew or buy
    // from the very objects the windows show. Without the gem block, the gem member stays null.
    void InstallShop(bool withGem = true) {
        sale = samples::MakeSaleBlock();
        energy = samples::MakeEnergyBlock();
        gem = samples::MakeGemBlock();
        std::vector<platform::Ref<samples::SampleShopBlock>> blocks = {sale, energy};
        if (withGem) blocks.push_back(gem);
        samples::InstallShop(*contexts, blocks);
    }
    template <class W>
    Handle<W> Window(WindowType type) {
        return testkit::WindowInstance<W>(*controller, type);
    }
    // Opens by block kind, as the shop's own entry point does, and gives the window two frames to
    // appear. A failed EXPECT does not stop the test and the handle comes back empty, so callers
    // assert it before use.
    template <class W>
    Handle<W> OpenBlock(ShopBlockType type, WindowType windowType) {
        game::ShopWindowController::OpenShopBlock(type, game::WindowSource::Default);
        runtime.StepFrames(2);
        auto window = Window<W>(windowType);
        EXPECT_TRUE(window) << "window type " << static_cast<int>(windowType) << " did not open as its class";
        return window;
    }
    // Goes straight to the window manager and names no block, so it also works before a shop is
    // installed.
    Handle<game::ShopMergeWindow> OpenShopMerge() {
        controller->Show(WindowType::Shop, std::function<void(game::IWindow*)>(), game::WindowSource::Default);
        runtime.StepFrames(2);
        auto window = Window<game::ShopMergeWindow>(WindowType::Shop);
        EXPECT_TRUE(window);
        return window;
    }
    // The ids come in the order of the content's items, so comparing the list checks both which
    // cards are there and how they are sorted.
    static std::vector<std::string> Shown(const game::ShopMergeBlockContent& content) {
        std::vector<std::string> ids;
        for (const auto& entry : content.Items()) ids.push_back(entry.Key);
        return ids;
    }
    // Errors and exceptions, but the cards' notes that this test has no merge data: neither the
    // spawner's products nor the merge items' sprites.
    int UnexpectedErrors() {
        // Known notes are subtracted from the total: three errors, two of them such notes, give 1.
        // The texts must match what the cards log, or a plain run would count as failing.
        return runtime.log().Count(LogType::Error) + runtime.log().Count(LogType::Exception) -
               runtime.log().CountContaining(LogType::Error, "finds no merge data") -
               runtime.log().CountContaining(LogType::Error, "not found sprite for MergeElement");
    }
    // The lock on the panels a shop window hides; the top panel stays.
    bool Locked(const std::string& reason) const { return hud->IsLockedBy(reason, false, true, true, true); }

    testkit::AudioRecorder audio;
    // Borrowed from the contexts, which own the player data.
    game::PlayerDataContext* data = nullptr;
    platform::Ref<samples::SampleShopBlock> sale, energy, gem;
};

TEST_F(ShopWindows, EverySampleShopTemplateIsAWindowOfItsNameWithCardTemplates) {
    game::WindowsConfig config;
    samples::AddSampleShopWindows(config);
    std::vector<std::string_view> templates = samples::SampleShopWindowNames();
    // The block view is a template but not a window. It joins the list for the card checks and is
    // left out of the window checks below.
    templates.push_back(samples::ShopMergeBlockViewName);
    for (std::string_view name : templates) {
        SCOPED_TRACE(std::string(name));
        Handle<platform::GameObject> root = platform::Content::GetTemplate(name);
        ASSERT_TRUE(root);
        if (name != samples::ShopMergeBlockViewName) {
            auto window = root->GetComponent<game::BaseWindow>();
            ASSERT_TRUE(window);
            EXPECT_EQ(window->ID, name);
            // One and the same entry has to meet all the conditions. It must not ask for the HUD
            // to be hidden, since the windows lock its panels under reasons of their own.
            EXPECT_TRUE(std::any_of(config.windows.begin(), config.windows.end(), [&](const game::WindowProperties& p) {
                return p.name == name && p.assetReference.key == name && !p.IsHideHUD;
            }));
        }
        // A template may hold several card areas, and each one needs its three card templates and
        // a root to put the cards under.
        for (const auto& content : root->GetComponentsInChildren<game::ShopMergeBlockContent>(true)) {
            EXPECT_TRUE(content->itemSmallViewPrefab && content->itemBigViewPrefab && content->storageViewPrefab)
                << content->gameObject()->name();
            EXPECT_TRUE(content->itemRoot);
        }
    }
}

TEST_F(ShopWindows, NextAndPrevSwitchBetweenSaleAndGem) {
    InstallShop();
    auto window = OpenBlock<game::ShopBlockWindow>(ShopBlockType::Sale, WindowType::ShopBlock);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->_currentShopBlockType, ShopBlockType::Sale);
    // This is the display order, which the steps below expect again each time Sale comes back.
    EXPECT_EQ(Shown(*window->blockView->Content()),
              (std::vector<std::string>{"FirstFree", "Coins100", "FirstAidKitSpawner2", "Gems50"}))
        << "free and ad items first";

    struct Step {
        bool next;
        ShopBlockType shows;
        std::vector<std::string> cards;
    };
    // Two steps forward and two back, so both directions wrap round: next from Gem gives Sale, and
    // prev from Sale gives Gem. The energy block is installed as well but does not take part.
    const Step steps[] = {{true, ShopBlockType::Gem, {"GemPack1"}},
                          {true, ShopBlockType::Sale, {"FirstFree", "Coins100", "FirstAidKitSpawner2", "Gems50"}},
                          {false, ShopBlockType::Gem, {"GemPack1"}},
                          {false, ShopBlockType::Sale, {"FirstFree", "Coins100", "FirstAidKitSpawner2", "Gems50"}}};
    // Each step starts from the block the previous one left, so the rows depend on their order.
    for (const Step& step : steps) {
        (step.next ? window->nextButton : window->prevButton)->Press();
        EXPECT_EQ(window->_currentShopBlockType, step.shows) << (step.next ? "next" : "prev");
        EXPECT_EQ(Shown(*window->blockView->Content()), step.cards);
    }
    // Counted before the next press further down, which would add to the total.
    EXPECT_EQ(audio.Played().size(), 4u + 1u) << "the window and four clicks";

    // Given a kind that is not stepped through, the window logs and keeps it.
    window->Initialize(energy.get());
    // The current kind is now Energy, which has no neighbour in the stepping order, so the press
    // must leave it in place.
    window->nextButton->Press();
    EXPECT_EQ(window->_currentShopBlockType, ShopBlockType::Energy);
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "no next or previous kind"));
}

TEST_F(ShopWindows, WithoutAGemBlockSteppingChangesNothing) {
    InstallShop(false);
    auto window = OpenBlock<game::ShopBlockWindow>(ShopBlockType::Sale, WindowType::ShopBlock);
    ASSERT_TRUE(window);
    // With Sale as the one block that can be stepped to, both directions end where they began and
    // its four cards stay.
    for (auto button : {window->nextButton, window->prevButton}) {
        button->Press();
        EXPECT_EQ(window->_currentShopBlockType, ShopBlockType::Sale);
        EXPECT_EQ(Shown(*window->blockView->Content()).size(), 4u);
    }
    // Asking directly for a missing block answers false, which lets a caller tell that nothing was
    // switched.
    EXPECT_FALSE(window->TryInitialize(ShopBlockType::Gem));
}

// Both roads must undo what opening did to the HUD: the panel lock held under the window's reason,
// and the mode. A road that skipped this would leave panels locked for the next screen.
TEST_F(ShopWindows, EveryClosingRoadGivesTheHudBackOnce) {
    InstallShop();
    struct Case {
        WindowType type;
        const char* reason;
        bool hideAll;  // hidden by the window manager instead of the window's Close
    };
    // Three window types, each taken down both ways. The reason is the key of the HUD lock, and
    // the block window and the all-blocks window share one.
    const Case cases[] = {{WindowType::ShopBlock, "ShopMerge", false}, {WindowType::ShopBlock, "ShopMerge", true},
                          {WindowType::EnergyShopBlock, "ShopEnergy", false},
                          {WindowType::EnergyShopBlock, "ShopEnergy", true},
                          {WindowType::Shop, "ShopMerge", false},     {WindowType::Shop, "ShopMerge", true}};
    // The same shop serves all six cases, so each case also shows that the one before left the HUD
    // ready for a new opening.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + (c.hideAll ? " hidden by HideAllWindows" : " closed"));
        Handle<game::BaseWindow> window;
        if (c.type == WindowType::Shop)
            window = OpenShopMerge();
        else if (c.type == WindowType::EnergyShopBlock)
            window = OpenBlock<game::EnergyShopBlockWindow>(ShopBlockType::Energy, c.type);
        else
            window = OpenBlock<game::ShopBlockWindow>(ShopBlockType::Sale, c.type);
        ASSERT_TRUE(window);
        EXPECT_TRUE(Locked(c.reason));
        // Asks about the top panel alone; the check above asked about the other three.
        EXPECT_FALSE(hud->IsLockedBy(c.reason, true, false, false, false)) << "the top panel stays";
        EXPECT_EQ(hud->Mode(), HUDMode::Shop);

        if (c.hideAll)
            controller->HideAllWindows();
        else
            window->Close();
        // The hide takes time, so the HUD is looked at after it has finished.
        runtime.StepSeconds(1.0);
        EXPECT_FALSE(controller->IsWindowActive(c.type));
        EXPECT_FALSE(hud->IsLockedBy(c.reason)) << "every panel is free again";
        EXPECT_EQ(hud->Mode(), HUDMode::Core) << "the mode is restored once, not swapped back";
    }
    // Read after the loop, so one check covers the errors of all the cases.
    EXPECT_EQ(UnexpectedErrors(), 0) << runtime.log().Dump();
}

// The window opens before any shop exists, so the build has to come from the signal that
// installing sends.
TEST_F(ShopWindows, TheAllBlocksWindowBuildsOnceInBlockOrderWhenTheShopIsReady) {
    auto window = OpenShopMerge();
    ASSERT_TRUE(window);
    EXPECT_TRUE(audio.WasPlayed("bank_open"));
    EXPECT_TRUE(window->additionalBack->activeSelf()) << "outside the location scenes";
    EXPECT_FALSE(window->IsInitialized()) << "the shop is not ready yet";
    EXPECT_TRUE(window->BlockViews().empty());

    InstallShop();
    ASSERT_TRUE(window->IsInitialized()) << "built on the shop-initialised signal";
    std::vector<std::string> firstCards;
    // front() needs at least one card in each view, which the sample blocks provide.
    for (const auto& view : window->BlockViews()) firstCards.push_back(Shown(*view->Content()).front());
    // The blocks were installed as Sale, Energy, Gem, so this order proves that the window sorts
    // them and does not keep the order of installation.
    EXPECT_EQ(firstCards, (std::vector<std::string>{"FirstFree", "GemPack1", "Energy2"}))
        << "Sale (order 1), Gem (2), Energy (3)";
    EXPECT_EQ(window->BlockViews()[0]->Content(), window->BlockViews()[0]->shopListBlockContentObject)
        << "a list block uses the list area";

    // Two more triggers, a direct call and a repeated ready signal. A build on each would raise
    // the three views to nine.
    window->Initialize();
    data->_initShopSubject.OnNext(true);
    EXPECT_EQ(window->BlockViews().size(), 3u) << "built once per window object";

    // The views follow their blocks: a renewal rebuilds that block's cards.
    sale->TryBuyItem(*sale->FindItem("Coins100"), {});
    EXPECT_EQ(Shown(*window->BlockViews()[0]->Content()),
              (std::vector<std::string>{"FirstFree", "FirstAidKitSpawner2", "Gems50"}))
        << "taken and hidden";
    sale->Renew();
    EXPECT_EQ(Shown(*window->BlockViews()[0]->Content()).size(), 4u) << "a new period brings it back";
}

TEST_F(ShopWindows, TheExtraBackdropShowsOnlyOutsideTheLocations) {
    InstallShop();
    auto window = OpenShopMerge();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->additionalBack->activeSelf()) << "on the test scene";
    // The first window is closed and given time to hide, so the next opening decides about the
    // backdrop anew.
    window->Close();
    runtime.StepSeconds(1.0);

    // The additive load keeps the test scene with its window manager and HUD. Loading does not
    // make the scene the active one, so that is done as a separate step a frame later.
    platform::SceneManager::LoadScene(game::SceneNames::Mansion, platform::LoadSceneMode::Additive);
    runtime.StepFrames(1);
    ASSERT_TRUE(platform::SceneManager::SetActiveScene(platform::SceneManager::GetSceneByName(game::SceneNames::Mansion)));
    window = OpenShopMerge();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->additionalBack->activeSelf()) << "in a location";
}

// The gems sit at the far end of the row, position 1; the other resources tried here go to the
// start, position 0.
TEST_F(ShopWindows, TheAllBlocksWindowScrollsToTheGemsOrTheStart) {
    InstallShop();
    auto window = OpenShopMerge();
    ASSERT_TRUE(window);
    struct Case {
        game::ResourceType resource;
        float position;
    };
    // The cases alternate between the two ends, so each call has to move the scroll and none can
    // pass on the position left by the one before.
    for (const Case& c : {Case{game::ResourceType::Gem, 1.0f}, Case{game::ResourceType::Coin, 0.0f},
                          Case{game::ResourceType::Gem, 1.0f}, Case{game::ResourceType::Energy, 0.0f}}) {
        window->SetContentPosition(c.resource);
        EXPECT_FLOAT_EQ(window->scrollRect->horizontalNormalizedPosition(), c.position)
            << static_cast<int>(c.resource);
    }
}

TEST_F(ShopWindows, TheEnergyWindowFollowsItsBlockAndStaysEmptyWithoutOne) {
    InstallShop();
    auto window = OpenBlock<game::EnergyShopBlockWindow>(ShopBlockType::Energy, WindowType::EnergyShopBlock);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->EnergyBlock(), energy.get());
    EXPECT_EQ(Shown(*window->content), (std::vector<std::string>{"Energy2", "Energy1"}));
    // Waits out the opening show. Otherwise the animation seen after the renewal could still be
    // the first one.
    runtime.StepSeconds(1.0);
    ASSERT_FALSE(window->content->IsAnimating());
    energy->Renew();
    EXPECT_TRUE(window->content->IsAnimating()) << "a renewal rebuilds the cards with their show";
    EXPECT_EQ(Shown(*window->content), (std::vector<std::string>{"Energy2", "Energy1"}));
    window->Close();
    runtime.StepSeconds(1.0);

    // Without an energy block the window opens empty.
    data->DestroyAllEntities();
    // The earlier shop went with the destroyed entities, so the basic player data has to be
    // created again before a shop holding just a sale block is installed.
    data->Init();
    samples::InstallShop(*contexts, {samples::MakeSaleBlock()});
    auto empty = OpenBlock<game::EnergyShopBlockWindow>(ShopBlockType::Energy, WindowType::EnergyShopBlock);
    ASSERT_TRUE(empty);
    // A missing block is a warning and not a failure to open: the window exists, with a null block
    // and no cards.
    EXPECT_EQ(empty->EnergyBlock(), nullptr);
    EXPECT_TRUE(empty->content->Items().Empty());
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "finds no energy block"));
}

TEST_F(ShopWindows, ClosingTheBlockWindowLetsTheCardsGoWhileItIsDestroyed) {
    InstallShop();
    auto window = OpenBlock<game::ShopBlockWindow>(ShopBlockType::Sale, WindowType::ShopBlock);
    ASSERT_TRUE(window);
    // Lets the opening show end first, so the animation checked after Close is the hide.
    runtime.StepSeconds(1.0);
    // Taken before closing, while the window still leads to its content.
    auto content = window->blockView->Content();
    window->Close();
    EXPECT_TRUE(content->IsAnimating()) << "the hide runs on the shared host";
    // Long enough for the hide to end and the window to be destroyed, which is when a callback
    // still holding a card would log an error.
    runtime.StepSeconds(2.0);
    EXPECT_FALSE(window) << "an uncached window is destroyed once hidden";
    EXPECT_EQ(UnexpectedErrors(), 0) << runtime.log().Dump();
}

}  // namespace
