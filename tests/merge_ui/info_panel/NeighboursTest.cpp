// The neighbours' small interfaces the merge screens use: board tutorial flags kept in the
// running merge design, the step flag that tells the screens, the editor switch and its
// question, the scripted energy shop block and the app's printout of the panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "content/merge_ui/SampleMergeTerms.h"
#include "board/engine/LevelEditorLink.h"
#include "testkit/FakeShopBlock.h"
#include "tests/merge_ui/info_panel/InfoPanelFixture.h"
#include "testkit/FakeLevelEditor.h"

namespace merge_test {
namespace {

class Neighbours : public InfoBoard {};

TEST_F(Neighbours, BoardTutorialFlagsAreBoolParametersOfTheRunningMergeDesign) {
    // The flags are read from Session().Design, so a design has to be installed before the first
    // question is asked.
    auto design = platform::MakeRef<game::LevelDesign>();
    Session().Design = design;
    game::TutorialManager& tutorials = *TutorialManagerOf(*registry);
    EXPECT_FALSE(tutorials.IsTutorialComplete("srf"));
    tutorials.CompleteTutorial("srf");
    EXPECT_TRUE(tutorials.IsTutorialComplete("srf"));
    // Completing "srf" creates the parameter "T:srf" in the design. This is an ASSERT because the
    // next line dereferences the item.
    ASSERT_TRUE(design->HasParameter("T:srf"));
    EXPECT_TRUE(design->Item("T:srf")->Bool());
    // The text is written behind the manager's back, and the next query already reflects it, so
    // the answer comes from the design and not from a separate list of completed ids.
    design->Item("T:FreeEnergy")->Text = "$b:0";
    EXPECT_FALSE(tutorials.IsTutorialComplete("FreeEnergy"));
    design->Item("T:BuyEnergy")->Text = "$b:yes";
    EXPECT_FALSE(tutorials.IsTutorialComplete("BuyEnergy")) << "an unreadable flag reads as not complete";
}

TEST_F(Neighbours, TheStepFlagTellsTheScreens) {
    std::vector<bool> told;
    platform::Delegate<void(bool)> listener = [&](bool on) { told.push_back(on); };
    game::Project::OnTutorialShow() += listener;
    TutorialManagerOf(*registry)->set_TutorStepIsActive(true);
    EXPECT_TRUE(TutorialManagerOf(*registry)->TutorStepIsActive());
    TutorialManagerOf(*registry)->set_TutorStepIsActive(false);
    // The event outlives this test while the listener captures the local vector, so it must be
    // detached before the function returns.
    game::Project::OnTutorialShow() -= listener;
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(Neighbours, TheEditorSwitchIsOffInAPlainRunAndAnEditorsQuestionIsAnsweredOnce) {
    EXPECT_FALSE(game::LevelEditorLink::Instance());
    int answers = 0;
    // Yes adds 1 and no adds 10, so the sum shows both how often the callback ran and with which
    // answer.
    game::LevelEditorLink::AskDialog("Sell?", [&](bool yes) { answers += yes ? 1 : 10; });
    EXPECT_EQ(answers, 0) << "without an editor nobody is asked";
    // Constructing the fake is what turns Instance() on. The first question is not kept for it:
    // only the second one gets answered below.
    testkit::FakeLevelEditor editor;
    EXPECT_TRUE(game::LevelEditorLink::Instance());
    game::LevelEditorLink::AskDialog("Sell?", [&](bool yes) { answers += yes ? 1 : 10; });
    EXPECT_TRUE(editor.Answer(true));
    // The question was used up by the first Answer, so a second one finds nothing to answer and
    // the sum stays 1.
    EXPECT_FALSE(editor.Answer(true));
    EXPECT_EQ(answers, 1);
}

TEST_F(Neighbours, TheScriptedEnergyBlockDoublesItsPriceForEveryPurchaseNotPaidByAnAd) {
    testkit::FakeShopBlock block;
    block.items.push_back(testkit::FakeShopBlock::EnergyItem("Energy2", 100, 10));
    const game::ShopItemData* item = block.FindItem("Energy2");
    ASSERT_NE(item, nullptr);
    std::vector<int> prices;
    // Starting from zero makes the final 200 readable as two purchases of 100 energy.
    data->ReplaceEnergy(0);
    for (int i = 0; i < 3; ++i) {
        game::Resource cost;
        ASSERT_TRUE(block.TryGetCost(*item, cost));
        prices.push_back(static_cast<int>(cost.value));
        // The result is ignored on purpose, because the third attempt must fail: 50 gems fall to
        // 40 and then 20, and the price is 40 by then.
        block.TryBuyItem(*item, {});
    }
    EXPECT_EQ(prices, (std::vector<int>{10, 20, 40}));
    EXPECT_EQ(Gems(), 50 - 10 - 20) << "the third purchase cannot be paid";
    EXPECT_EQ(data->energy()->value, 200);
    // Refresh forgets the doublings, so the price is back at the base of 10.
    block.Refresh();
    game::Resource cost;
    block.TryGetCost(*item, cost);
    EXPECT_EQ(cost.value, 10);
}

TEST_F(Neighbours, ThePanelPrintsWithTheSampleTerms) {
    auto table = platform::MakeRef<game::InMemoryTermTable>();
    game::samples::AddSampleMergeTerms(*table);
    game::LocalizationHelper::SetTermTable(table);
    game::RemoteConfigs::SetConfig(game::ConfigType::Merge, game::samples::SampleMergeConfig());
    SpawnerAt(3, 3, 2);
    Select(CoolingSpawner(0, 0, 30));
    // The sell price is read from the block itself, so the expectation survives a change of sample
    // prices. The other numbers are literal and depend on the sample config and the 30 passed to
    // CoolingSpawner.
    EXPECT_EQ(panel->StateText(),
              "name: Berry bush Level 1\n"
              "description: Berry bush is recharging.\n"
              "buttons: info sell(" + std::to_string(SlotAt(0, 0)->Block() ? dynamic_cast<game::AMergeContent*>(SlotAt(0, 0)->Block())->Price() : 0) +
                  ") gems(5) watch_speedup(+2 drops)");
}

}  // namespace
}  // namespace merge_test
