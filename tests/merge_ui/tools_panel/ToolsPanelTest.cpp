// The tools panel on a 5-by-5 merge board with the sample panel, the sample buy window on the
// real window manager, the sample HUD and the sample merge configuration.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/EffectManager.h"
#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge_ui/SampleMergeTerms.h"
#include "content/merge_ui/SampleToolsPanel.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/contents/ASpawner.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tools/BuyToolWindow.h"
#include "merge_ui/tools/RightPanelComponent.h"
#include "merge_ui/tools/ToolButton.h"
#include "merge_ui/tools/ToolsActivityEffect.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/WindowScene.h"
#include "tests/merge/MergeFixture.h"
#include "tests/merge/RecordingText.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/hud/HUD.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace samples = game::samples;
using game::AmplifierTool;
using game::MergeToolsPanel;
using game::ToolButton;
using game::WindowType;
using merge_test::ShownTextsWithPrefix;
using platform::Handle;

// SaveRequests compares for equality, so a save request counts only if it carries exactly this
// value, not if it merely shares some of its bits.
constexpr game::DataTypes ResourcesAndMerge = static_cast<game::DataTypes>(272);

// Everything is public because the case tables hold functions that take a ToolsPanel&, and a
// derived test class cannot reach protected members through a reference to its base. The two using
// lines open up inherited members for the same reason.
class ToolsPanel : public merge_test::MergeBoard {
public:
    testkit::AudioRecorder audio;
    using MergeBoard::pool;
    using MergeBoard::runtime;
    // Runs several times within one test, because the table tests call TearDown and SetUp for each
    // row. Whatever is added here must therefore be replaced or reset on a second run, not just
    // created once.
    void SetUp() override {
        MergeBoard::SetUp();
        // The list of shown texts lives outside the fixture, so texts from an earlier test or row
        // would still be in it.
        merge_test::ClearShownTexts();
        // The recorder is a member built once per test, while SetUp can repeat, so it is installed
        // again for each fresh board. The click road relies on a clean start: its row 3 plays
        // "goal" and row 4 expects not to hear it.
        audio.Install();
        auto text = platform::GameObject::Create("RecordingText")->AddComponent<merge_test::RecordingText>();
        text->_label = platform::GameObject::Create("PopupLabel")->AddComponent<platform::TextLabel>();
        // The recording text becomes the template for pop-ups in two places, the pool's items and
        // the effect manager. The pool is refreshed after the push so that it takes the new entry
        // in.
        pool->Items.push_back({text, ""});
        registry->EffectManager->_popupTextEffect = text;
        pool->RefreshContents();
        tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = tutorials;
        rule = StartMergeSession();
        rule->Initialize();
        rule->set_IsLevelCreated(true);

        terms = platform::MakeRef<game::InMemoryTermTable>();
        samples::AddSampleToolsTerms(*terms);
        // This is the title that the armed effect is expected to show in the test of the effect's
        // end.
        terms->Set("merge/info_name_AmplifierTool", "Amplifier");
        game::LocalizationHelper::SetTermTable(terms);
        // The pop-up's label is localised by its key and group, as the board's localiser does.
        game::Project::LocalizeCall() += [](platform::TextLabel* label, const std::string& key, const std::string& group) {
            // An empty group falls back to "merge": the key "popup_notarget" without a group is
            // looked up as "merge/popup_notarget", while "toolsMenuButtonBlocked" with the group
            // "gui" becomes "gui/toolsMenuButtonBlocked".
            label->SetText(game::LocalizationHelper::GetStringByToken((group.empty() ? "merge" : group) + "/" + key));
        };
        game::RemoteConfigs::SetConfig(game::ConfigType::Merge, samples::SampleMergeConfig());

        contexts = testkit::StartContexts();
        samples::BuildSampleHud(contexts);
        // The tools windows have to be both registered and listed in the configuration, and both
        // before the controller is created, since the configuration is moved into it.
        samples::RegisterSampleWindows();
        samples::RegisterSampleToolsWindows();
        game::WindowsConfig config = samples::SampleWindowsConfig();
        samples::AddSampleToolsWindows(config);
        windows = game::WindowsController::Create(std::move(config));
        // The starting balance that the purchase tests count from: one amplifier at 15 leaves 85.
        contexts->playerData()->ReplaceGems(100);

        // Built last, so the session, terms, configuration, windows and gems are already there
        // when the panel starts in the frame below.
        panel = samples::BuildSampleToolsPanel();
        panel->ProjectSubscribe();
        runtime->StepFrames(1);
    }
    // The configuration and the flag are static and would otherwise carry over into the next test
    // or row. The board underneath goes last, the reverse of SetUp.
    void TearDown() override {
        game::RemoteConfigs::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
        MergeBoard::TearDown();
    }

    // Puts a one-by-one berry spawner on layer 1, as a target for the tools. Both coordinates run
    // from 0 to 4, and the caller has to pick a free slot, as nothing here checks for one.
    game::ASpawner* SpawnerAt(int x, int y) {
        auto* spawner =
            pool->Emit<game::ASpawner>(pool->GetPrefab<game::ASpawner>(samples::BerrySpawnerName), false, true);
        spawner->Setup(SlotAt(x, y), {1, 1});
        spawner->Initialize();
        spawner->set_Layer(1);
        spawner->OnChangeLayer(1);
        return spawner;
    }
    // Looked up on each call, because a repeated SetUp starts a new session; do not keep the
    // reference across a TearDown.
    game::LevelDesign& Design() { return *registry->SessionAssistant->CurrentSession()->Design; }
    // Unlocks the tool and gives it `count` in stock.
    void Stock(const std::string& id, int count) {
        Design().Item(id)->set_Bool(true);
        // Starts from the current counts and hands the whole set back, so stocking a second tool
        // keeps the first one. The unlocking flag is written before UpdateData, which is the last
        // thing here to refresh the panel.
        game::ToolCounts counts = panel->ToolsData();
        counts[id] = count;
        panel->UpdateData(counts);
    }
    ToolButton& AmplifierButton() { return *panel->_rightPanel->AmplifierButton; }
    // Calls the button's listeners directly, without a pointer or hit test, so a full-screen
    // button lying over the panel does not get in the way.
    void Click(ToolButton& button) { button.Button->onClick.Invoke(); }
    // Not a plain getter: it steps two frames so a requested window can appear, and whatever is
    // checked afterwards is seen two frames later. The handle is empty if no window is found.
    Handle<game::BuyToolWindow> BuyWindow() {
        runtime->StepFrames(2);
        return platform::Object::FindObjectOfType<game::BuyToolWindow>();
    }
    // Goes through the save requests in the player data group. Other steps may add requests too,
    // so compare with an earlier count where Stock or a purchase came before.
    int SaveRequests(game::DataTypes types) {
        int n = 0;
        for (auto* e : contexts->playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->value == types) ++n;
        return n;
    }
    // The handle is tested first, as there may be no effect at all while nothing has been armed.
    bool EffectShown() { return panel->_activityEffect && panel->_activityEffect->gameObject()->activeInHierarchy(); }
    // Asks for the lock held under the effect's name, so a lock taken by anything else does not
    // count.
    bool HudLocked() {
        Handle<game::HUD> hud = game::HUD::Instance();
        return hud && hud->IsLockedBy(std::string(samples::ToolsActivityEffectName));
    }

    // Valid until the next TearDown. Each SetUp fetches the rule of the new session.
    game::MergeDragRule* rule = nullptr;
    Handle<game::TutorialManager> tutorials;
    Handle<MergeToolsPanel> panel;
    Handle<game::WindowsController> windows;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::InMemoryTermTable> terms;
    // Captures from the construction of the fixture on, so it also holds what is logged while a
    // panel is being built. It is not emptied between the rows of a table.
    platform::LogCapture log;
};

// ---- the click road, one row per stop ----

struct RoadCase {
    // The first character is the number of the stop, and the test reads it to recognise row 2.
    const char* label;
    std::function<void(ToolsPanel&)> arrange;
    // What the tap showed and whether an amplifier ended up armed.
    std::vector<std::string> texts;
    // Refers to the amplifier alone. In row 1 another tool stays active and this is still false.
    bool armed;
    bool buyWindow;
};

TEST_F(ToolsPanel, TheClickRoadStopsWhereItsCheckFails) {
    const RoadCase cases[] = {
        {"1: an armed tool that cannot be cancelled keeps the tap",
         [](ToolsPanel& t) {
             // The amplifier is unlocked, in stock and has a target, so the tool that is already
             // armed is the one thing that can hold up the tap. The rows below follow the same
             // pattern: each meets the checks before its own stop.
             t.Stock(MergeToolsPanel::AmplifierId, 1);
             game::ASpawner* spawner = t.SpawnerAt(0, 0);
             auto* forced = t.pool->Emit<game::BursterTool>(nullptr, false, false);
             // Being bound to one target is what makes this tool impossible to cancel. It is bound
             // before it is initialised and activated, so it is never armed in a cancellable
             // state.
             forced->ForceSingleTarget(spawner);
             forced->Initialize();
             t.rule->ActivateTool(forced);
         },
         {}, false, false},
        {"2: an open window keeps the tap",
         [](ToolsPanel& t) {
             t.Stock(MergeToolsPanel::AmplifierId, 1);
             t.SpawnerAt(0, 0);
             // This opens the very window that a tap could open, so the test cannot tell the two
             // apart and leaves the window check out for this row.
             t.windows->Show(WindowType::BuyToolWindow);
             t.runtime->StepFrames(2);
         },
         {}, false, false},
        {"3: a locked tool shows its level", [](ToolsPanel& t) { t.SpawnerAt(0, 0); },
         {"toolsMenuButtonBlocked|gui"}, false, false},
        {"4: none in stock opens the buy window",
         [](ToolsPanel& t) {
             // A count of zero still unlocks the tool, so the tap gets past the lock and stops at
             // the empty stock.
             t.Stock(MergeToolsPanel::AmplifierId, 0);
             t.SpawnerAt(0, 0);
         },
         {}, false, true},
        {"6: nothing to use it on", [](ToolsPanel& t) { t.Stock(MergeToolsPanel::AmplifierId, 1); },
         {"popup_notarget|"}, false, false},
        {"7: the tool is armed",
         [](ToolsPanel& t) {
             // With the tool unlocked, in stock and given a target, no check is left to stop the
             // tap. This is the one row that ends armed.
             t.Stock(MergeToolsPanel::AmplifierId, 1);
             t.SpawnerAt(0, 0);
         },
         {}, true, false},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The framework has already run SetUp once, so each row first takes that board down and
        // builds its own. The last board is left for the framework's TearDown, which keeps the
        // calls paired.
        TearDown();
        SetUp();
        c.arrange(*this);
        // Cleared after the arrangement, so that just the texts caused by the tap are compared.
        merge_test::ClearShownTexts();
        Click(AmplifierButton());
        // Called before the other checks because it steps two frames, which gives the panel, the
        // effect and the HUD time to settle.
        const bool buyOpen = static_cast<bool>(BuyWindow());
        EXPECT_EQ(ShownTextsWithPrefix(), c.texts);
        // A cast of a null tool gives null as well, so this covers both "nothing armed" and "some
        // other tool armed".
        EXPECT_EQ(dynamic_cast<AmplifierTool*>(rule->ActiveTool()) != nullptr, c.armed);
        EXPECT_EQ(panel->_rightPanel->IsFullScreenButtonVisible(), c.armed);
        EXPECT_EQ(panel->ActiveButton() == &AmplifierButton(), c.armed);
        EXPECT_EQ(HudLocked(), c.armed);
        EXPECT_EQ(EffectShown(), c.armed);
        if (c.label[0] != '2') {
            EXPECT_EQ(buyOpen, c.buyWindow);
        }
        // The sound belongs to the refusals that show a text. The silent stops, the buy window and
        // a successful arming must not play it.
        EXPECT_EQ(audio.WasPlayed("goal"), !c.texts.empty());
    }
}

TEST_F(ToolsPanel, ASettlerOnAFullBoardSaysSo) {
    Stock(MergeToolsPanel::SettlerId, 1);
    // Spawners on all 25 slots leave no room. The one settler in stock takes the tap past the
    // purchase, so that the full board is what stops it.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) SpawnerAt(x, y);
    Click(*panel->_rightPanel->SettlerButton);
    EXPECT_EQ(ShownTextsWithPrefix(), std::vector<std::string>{"popup_boardfull|"});
    EXPECT_EQ(rule->ActiveTool(), nullptr);
    EXPECT_TRUE(audio.WasPlayed("goal"));
}

TEST_F(ToolsPanel, TheLockedPopUpShowsTheFirstRewardingLevelPlusOne) {
    struct Case {
        const char* label;
        bool withTable;
        std::string text;
    };
    // The rows are added as 3, 2, 5. Levels 3 and 2 both reward the amplifier, and the first in
    // that order counts, so the text shows 3 + 1 = 4, not the 3 that the lowest level would give.
    // Level 5 rewards another tool.
    const Case cases[] = {{"no table: the default", false, "Opens at level 7"},
                          {"the first rewarding row in the table's order", true, "Opens at level 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        if (c.withTable) {
            auto table = platform::MakeRef<game::PlayerLevelsConfigData>();
            for (int level : {3, 2, 5}) {
                game::PlayerLevelData row;
                row.Level = level;
                game::Resource tool;
                tool.type = game::ResourceType::MergeTool;
                tool.id = level == 5 ? "BursterTool" : "AmplifierTool";
                tool.value = 1;
                row.Rewards.elements.push_back(tool);
                table->levels.Add(level, row);
            }
            game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, table);
            // The old panel has to be gone at once, since a second panel removes itself while the
            // first one lives. The new panel then starts with the level table already in place.
            platform::Object::DestroyImmediate(Handle<platform::Object>(panel->gameObject()));
            panel = samples::BuildSampleToolsPanel();
            runtime->StepFrames(1);
        }
        SpawnerAt(0, 0);
        merge_test::ClearShownTexts();
        Click(AmplifierButton());
        ASSERT_EQ(ShownTextsWithPrefix(), std::vector<std::string>{"toolsMenuButtonBlocked|gui"});
        // The shown pop-up is a copy of the template; find the copy's text.
        std::string shown;
        // Copies without a label are passed over, and the last labelled one wins. The assertion
        // above has made sure that exactly one pop-up was shown.
        for (const auto& copy : *pool->CachedCopies("RecordingText"))
            if (auto* effect = dynamic_cast<game::PopUpTextEffect*>(copy.Get()); effect && effect->Label())
                shown = effect->Label()->text();
        EXPECT_EQ(shown, c.text);
    }
}

// ---- purchase ----

TEST_F(ToolsPanel, ABoughtToolIsArmedByTheRepeatedTap) {
    Stock(MergeToolsPanel::AmplifierId, 0);
    SpawnerAt(0, 0);
    Click(AmplifierButton());
    Handle<game::BuyToolWindow> buy = BuyWindow();
    ASSERT_TRUE(buy);
    ASSERT_TRUE(buy->Data());
    EXPECT_EQ(buy->_price->text(), "15");
    EXPECT_EQ(buy->_amount->text(), "x1");
    buy->_buyButton->onClick.Invoke();
    // These frames cover the purchase, the closing of the window and the repeated tap. The test
    // does not click the tool again, so an armed amplifier must come from the panel itself.
    runtime->StepFrames(3);
    EXPECT_EQ(contexts->playerData()->gems()->value, 85);
    EXPECT_EQ(SaveRequests(ResourcesAndMerge), 1);
    EXPECT_TRUE(audio.WasPlayed("goal_done"));
    EXPECT_FALSE(windows->IsWindowActive(WindowType::BuyToolWindow));
    EXPECT_NE(dynamic_cast<AmplifierTool*>(rule->ActiveTool()), nullptr);
    EXPECT_EQ(panel->GetToolCount(MergeToolsPanel::AmplifierId), 1) << "arming costs nothing; the use does";
}

TEST_F(ToolsPanel, ACancelledOrUnpayablePurchaseArmsNothing) {
    struct Case {
        const char* label;
        int gems;
        bool press;
    };
    const Case cases[] = {{"closed without buying", 100, false}, {"too few gems", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        // Overrides the 100 gems from SetUp. Three gems do not reach the price of 15, so pressing
        // the button must change neither the gems nor the stock.
        contexts->playerData()->ReplaceGems(c.gems);
        Stock(MergeToolsPanel::AmplifierId, 0);
        SpawnerAt(0, 0);
        Click(AmplifierButton());
        Handle<game::BuyToolWindow> buy = BuyWindow();
        ASSERT_TRUE(buy);
        if (c.press) buy->_buyButton->onClick.Invoke();
        windows->HideAllWindows();
        // Waits as long as the successful purchase does before its tool is checked, so a tool
        // armed late would still be noticed.
        runtime->StepFrames(3);
        EXPECT_EQ(rule->ActiveTool(), nullptr);
        EXPECT_EQ(panel->GetToolCount(MergeToolsPanel::AmplifierId), 0);
        EXPECT_EQ(contexts->playerData()->gems()->value, c.gems);
    }
}

TEST_F(ToolsPanel, WithoutAToolRecordTheBuyWindowShowsOnlyItsTextsAndSellsNothing) {
    // Cleared after the panel was built, so the record is missing when the window opens. The title
    // comes from the term table, which stays in place, while the price needs the record and
    // remains empty.
    game::RemoteConfigs::Clear();
    Stock(MergeToolsPanel::AmplifierId, 0);
    SpawnerAt(0, 0);
    Click(AmplifierButton());
    Handle<game::BuyToolWindow> buy = BuyWindow();
    ASSERT_TRUE(buy);
    EXPECT_FALSE(buy->Data());
    EXPECT_FALSE(buy->_title->text().empty());
    EXPECT_TRUE(buy->_price->text().empty());
    buy->_buyButton->onClick.Invoke();
    runtime->StepFrames(3);
    EXPECT_EQ(contexts->playerData()->gems()->value, 100);
    EXPECT_EQ(panel->GetToolCount(MergeToolsPanel::AmplifierId), 0);
}

// ---- arming and disarming ----

TEST_F(ToolsPanel, ASecondTapDisarmsAndAnotherToolsTapSwitches) {
    Stock(MergeToolsPanel::AmplifierId, 1);
    Stock(MergeToolsPanel::BursterId, 1);
    Stock(MergeToolsPanel::ChargerId, 1);
    SpawnerAt(0, 0);
    Click(AmplifierButton());
    ASSERT_NE(dynamic_cast<AmplifierTool*>(rule->ActiveTool()), nullptr);
    // With a single amplifier in stock, arming, disarming and arming again below works only if a
    // cancelled tool costs nothing.
    Click(AmplifierButton());
    EXPECT_EQ(rule->ActiveTool(), nullptr);
    EXPECT_EQ(panel->ActiveButton(), nullptr);
    EXPECT_FALSE(panel->_rightPanel->IsFullScreenButtonVisible());
    EXPECT_FALSE(HudLocked());
    EXPECT_FALSE(EffectShown());

    Click(AmplifierButton());
    // One tap both disarms the amplifier and arms the charger. The old button loses its particle,
    // while the HUD lock and the effect are in force for the new tool.
    Click(*panel->_rightPanel->ChargerButton);
    EXPECT_NE(dynamic_cast<game::ChargerTool*>(rule->ActiveTool()), nullptr);
    EXPECT_EQ(panel->ActiveButton(), panel->_rightPanel->ChargerButton.Get());
    EXPECT_FALSE(AmplifierButton()._selectedParticle->activeSelf());
    EXPECT_TRUE(HudLocked());
    EXPECT_TRUE(EffectShown());
}

TEST_F(ToolsPanel, AWindowOrADragDisarmsWithinOneFrame) {
    struct Case {
        const char* label;
        std::function<void(ToolsPanel&)> act;
    };
    const Case cases[] = {
        {"a window opens", [](ToolsPanel& t) { t.windows->Show(WindowType::BuyToolWindow); }},
        {"a drag starts", [](ToolsPanel& t) { t.rule->set_DraggingItem(t.SpawnerAt(4, 4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        Stock(MergeToolsPanel::AmplifierId, 1);
        SpawnerAt(0, 0);
        Click(AmplifierButton());
        ASSERT_NE(rule->ActiveTool(), nullptr);
        // The window or the drag starts without going through a tool button, so the panel has to
        // notice it by itself. One frame is all it gets.
        c.act(*this);
        runtime->StepFrames(1);
        EXPECT_EQ(rule->ActiveTool(), nullptr);
        EXPECT_FALSE(panel->_rightPanel->IsFullScreenButtonVisible());
        EXPECT_FALSE(HudLocked());
        EXPECT_FALSE(EffectShown());
        // Ends the drag of the second row before its board is taken down. In the window row
        // nothing is being dragged and this changes nothing.
        rule->set_DraggingItem(nullptr);
    }
}

TEST_F(ToolsPanel, OnlyASuccessfulUseCostsATool) {
    Stock(MergeToolsPanel::AmplifierId, 2);
    auto* tool = pool->Emit<AmplifierTool>(nullptr, false, true);
    // Stock may already have caused a request, so the test remembers the count and later expects
    // the same number instead of zero.
    const int saves = SaveRequests(ResourcesAndMerge);
    tool->LastUsageSuccess = false;
    // The event is sent by hand with a tool that was never armed, which tests the counting apart
    // from the click road. The failed use comes first and must leave 2; the successful one then
    // brings it to 1.
    game::Project::MergeToolUsed().Invoke(tool);
    EXPECT_EQ(panel->GetToolCount(MergeToolsPanel::AmplifierId), 2);
    tool->LastUsageSuccess = true;
    game::Project::MergeToolUsed().Invoke(tool);
    EXPECT_EQ(panel->GetToolCount(MergeToolsPanel::AmplifierId), 1);
    EXPECT_EQ(AmplifierButton()._counterText->text(), "1");
    EXPECT_EQ(SaveRequests(ResourcesAndMerge), saves) << "the count is saved through the hub, not here";
    // The test emitted this tool itself and no rule took it over, so the test also removes it.
    tool->Kill();
}

// ---- counts ----

TEST_F(ToolsPanel, SavedCountsKeepUnknownIdsAndShowNegativeAsZero) {
    game::ToolCounts saved;
    saved["OldTool"] = 3;
    saved[MergeToolsPanel::BursterId] = -2;
    // Without this flag the tap at the end would stop at the locked pop-up and never reach the
    // purchase.
    Design().Item(MergeToolsPanel::BursterId)->set_Bool(true);
    panel->UpdateData(saved);
    // Two ids come from the save, and the other four, Amplifier, Charger, Duplicator and Settler,
    // are added with 0. That makes six in all, with the unknown one kept.
    EXPECT_EQ(panel->ToolsData().Count(), 2 + 4) << "each read id is stored, with 0 when missing";
    EXPECT_EQ(panel->ToolsData().At("OldTool"), 3);
    EXPECT_EQ(panel->ToolsData().At(MergeToolsPanel::SettlerId), 0);
    EXPECT_EQ(panel->ToolsData().At(MergeToolsPanel::BursterId), -2) << "logged, not rewritten";
    ToolButton& burster = *panel->_rightPanel->BursterButton;
    // A count of -2 is treated like an empty stock on the button: the plus icon replaces the
    // number.
    EXPECT_TRUE(burster._plusIcon->activeSelf());
    EXPECT_FALSE(burster._counterText->gameObject()->activeSelf());
    Click(burster);
    EXPECT_TRUE(BuyWindow()) << "a negative count offers the purchase";
}

TEST_F(ToolsPanel, AToolWithoutATemplateStaysLockedAndEmpty) {
    // The first panel must go before a new one can stay. The template is taken out between the
    // two, so the new panel starts without it, and the pool is refreshed to drop it from its
    // lookup.
    platform::Object::DestroyImmediate(Handle<platform::Object>(panel->gameObject()));
    std::erase_if(pool->Items, [](const game::ContentPool::LiveItem& entry) {
        return entry.item && entry.item->name() == MergeToolsPanel::BursterId;
    });
    pool->RefreshContents();
    panel = samples::BuildSampleToolsPanel();
    runtime->StepFrames(1);
    // The tool would be unlocked by this flag, so the missing template is the one reason left for
    // it to stay unavailable.
    Design().Item(MergeToolsPanel::BursterId)->set_Bool(true);
    panel->UpdateToolsAvailability();
    ToolButton& burster = *panel->_rightPanel->BursterButton;
    EXPECT_FALSE(burster.IsAvailable);
    EXPECT_FALSE(burster.IconSprite());
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "No tool template named BursterTool"));
    EXPECT_TRUE(AmplifierButton().IconSprite()) << "the other buttons keep their icons";
}

TEST_F(ToolsPanel, AToolUnlocksByItsFlagOrItsParameter) {
    struct Case {
        const char* label;
        std::function<void(ToolsPanel&)> arrange;
        bool available;
    };
    const Case cases[] = {
        {"nothing", [](ToolsPanel&) {}, false},
        {"its design parameter", [](ToolsPanel& t) { t.Design().Item("AmplifierTool")->set_Bool(true); }, true},
        {"its lesson flag", [](ToolsPanel& t) { t.tutorials->CompleteTutorial("AmplifierTool"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        c.arrange(*this);
        // The arrangements write the flag but do not tell the panel, so the refresh is asked for
        // here.
        panel->UpdateToolsAvailability();
        EXPECT_EQ(AmplifierButton().IsAvailable, c.available);
        EXPECT_EQ(AmplifierButton()._toolIcon->sprite,
                  c.available ? AmplifierButton().IconSprite() : AmplifierButton()._toolIconDisabled);
    }
}

// ---- lessons ----

TEST_F(ToolsPanel, AToolLessonsSecondStepPointsAtItsButtonAboveTheDarkening) {
    auto tutorial = platform::GameObject::Create("AmplifierLesson")->AddComponent<game::AmplifierToolTutorial>();
    // The panel learns from this static pointer which lesson is speaking, so it is set before the
    // first dialogue event and cleared at the end, before the lesson goes away.
    game::Dialogue::set_SourceTutorial(tutorial.Get());
    platform::GameObject& arrow = *panel->_rightPanel->TutorialArrow;
    platform::Canvas* canvas = AmplifierButton().ButtonCanvas();
    ASSERT_NE(canvas, nullptr);

    // The step is set before the event is sent, because the panel picks its reaction from the step
    // that is current at that moment.
    tutorial->set_CurrentStep(std::string(tutorial->FirstStepKey()));
    game::Project::DialogueShow().Invoke(true);
    EXPECT_FALSE(arrow.activeSelf()) << "the first step points at the board, not the panel";
    EXPECT_FALSE(canvas->overrideSorting);

    tutorial->set_CurrentStep(std::string(tutorial->SecondStepKey()));
    game::Project::DialogueShow().Invoke(true);
    EXPECT_TRUE(arrow.activeSelf());
    // The arrow is moved under the button in the hierarchy, so it follows that button's position.
    EXPECT_EQ(arrow.transform()->parent(), AmplifierButton().transform());
    EXPECT_TRUE(canvas->overrideSorting);
    // The order takes effect because overrideSorting is on; without it the canvas would be sorted
    // along with its parent.
    EXPECT_EQ(canvas->sortingOrder, 256);

    game::Project::DialogueShow().Invoke(false);
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_FALSE(canvas->overrideSorting) << "the lifted button goes back down with the dialogue";
    EXPECT_TRUE(panel->TutorialInProgress().empty());
    game::Dialogue::set_SourceTutorial(nullptr);
}

TEST_F(ToolsPanel, AShownLessonStepDisarmsACancellableTool) {
    Stock(MergeToolsPanel::AmplifierId, 1);
    SpawnerAt(0, 0);
    Click(AmplifierButton());
    ASSERT_NE(rule->ActiveTool(), nullptr);
    game::Project::OnTutorialShow().Invoke(true);
    // No frame passes after the event, so the tool must be disarmed in the handler itself. The
    // amplifier was armed by a tap and can be cancelled, unlike the forced burster in row 1 of the
    // click road.
    EXPECT_EQ(rule->ActiveTool(), nullptr);
    EXPECT_FALSE(panel->_rightPanel->IsFullScreenButtonVisible());
}

// ---- developer operations ----

TEST_F(ToolsPanel, TheCheatCountUnlocksAndTheResetLocksAgain) {
    // No design flag is set first, unlike in Stock, so the unlocking must come from SetToolCount
    // itself.
    panel->SetToolCount(MergeToolsPanel::DuplicatorId, 5);
    EXPECT_TRUE(panel->_rightPanel->DuplicatorButton->IsAvailable);
    EXPECT_EQ(panel->_rightPanel->DuplicatorButton->_counterText->text(), "5");
    // Marks a lesson step as done, so that the reset has something to clear. The stock of 5 is the
    // part it must leave alone.
    Design().Item("T:DuplicatorFirstStep")->set_Bool(true);
    panel->ResetTutorials();
    EXPECT_FALSE(panel->_rightPanel->DuplicatorButton->IsAvailable);
    EXPECT_FALSE(Design().Item("T:DuplicatorFirstStep")->Bool());
    EXPECT_EQ(panel->GetToolCount(MergeToolsPanel::DuplicatorId), 5) << "the reset keeps the stock";
}

// ---- the effect and the panel's life ----

TEST_F(ToolsPanel, TheArmedEffectGivesTheHudBackWhenItGoes) {
    struct Case {
        const char* label;
        std::function<void(ToolsPanel&)> end;
    };
    const Case cases[] = {
        {"the effect is disabled", [](ToolsPanel& t) { t.panel->_activityEffect->set_enabled(false); }},
        {"the effect is destroyed",
         [](ToolsPanel& t) {
             platform::Object::DestroyImmediate(Handle<platform::Object>(t.panel->_activityEffect->gameObject()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        Stock(MergeToolsPanel::AmplifierId, 1);
        SpawnerAt(0, 0);
        Click(AmplifierButton());
        ASSERT_TRUE(HudLocked());
        EXPECT_EQ(panel->_activityEffect->_toolTitle->text(), "Amplifier");
        // Both endings go past the panel's own disarming, and no frame is stepped before the
        // check. The effect must therefore give up its HUD lock while it is being disabled or
        // destroyed.
        c.end(*this);
        EXPECT_FALSE(HudLocked());
    }
}

TEST_F(ToolsPanel, ASecondPanelRemovesItself) {
    Handle<MergeToolsPanel> second = samples::BuildSampleToolsPanel();
    runtime->StepFrames(1);
    // The handle turns false because its object has been destroyed within that frame. The shared
    // instance must still be the first panel, not the newcomer.
    EXPECT_FALSE(second);
    EXPECT_EQ(MergeToolsPanel::SharedInstance(), panel.Get());
    platform::Object::DestroyImmediate(Handle<platform::Object>(panel->gameObject()));
    // Destroying the panel must clear the shared pointer, otherwise it would dangle and keep a
    // later panel from taking its place.
    EXPECT_EQ(MergeToolsPanel::SharedInstance(), nullptr);
}

}  // namespace
