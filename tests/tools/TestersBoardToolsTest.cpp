// The merge tools the board panel brings on a merge board load: the reward chooser its reward
// command shows, and the spawner test over the board's information panel. A match-3 board gets
// neither.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/contents/ContentPool.h"
#include "board/engine/RunTime.h"
#include "content/editor/SampleBoardScenes.h"
#include "content/merge/SampleSpawners.h"
#include "merge/contents/ASpawner.h"
#include "merge_ui/info/InfoPanel.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/tools/SceneObjects.h"
#include "tools/testers/CheatMenuCore.h"
#include "tools/testers/ElementTest.h"
#include "tools/testers/RewardChooser.h"
#include "tools/testers/TestersScenes.h"

namespace {

using game::testers::CheatMenuCore;
using game::testers::ElementTest;
using game::testers::RewardChooser;
using platform::Handle;

// Each test starts with a fresh runtime, since gtest builds a new fixture object per test. SetUp
// installs the tools before the sample scenes are registered, so both are in place before a test
// calls Load.
class TestersBoardTools : public ::testing::Test {
protected:
    void SetUp() override {
        game::testers::InstallTestersTools();
        game::samples::RegisterSampleBoardScenes();
    }
    // The load is requested by name, then the runtime is run until the scene reports itself
    // loaded, with a limit of 60. One more step follows before the scene is handed back. The check
    // is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    platform::Scene Load(std::string_view name) {
        platform::SceneManager::LoadScene(std::string(name));
        EXPECT_TRUE(t.RunUntil([&] { return platform::SceneManager::GetSceneByName(name).isLoaded(); }, 60));
        t.Step();
        return platform::SceneManager::GetSceneByName(name);
    }
    platform::harness::TestRuntime t;
};

TEST_F(TestersBoardTools, AMergeLoadPlacesOneHiddenChooserAndSpawnerTestAndAMatch3LoadNeither) {
    // The same scene is loaded twice. The counts of one on the second pass show that the tools of
    // the first load went away with their scene.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        const platform::Scene scene = Load(game::samples::MergeSceneName);
        const auto menus = InScene<CheatMenuCore>(scene);
        ASSERT_EQ(menus.size(), 1u);
        // Passing true includes inactive objects, which matters because the chooser and the
        // spawner test are both expected to be hidden. This search is not limited to the scene, so
        // a leftover from the earlier load would be counted too.
        ASSERT_EQ(platform::Object::FindObjectsOfType<RewardChooser>(true).size(), 1u) << "a reload does not stack";
        ASSERT_EQ(platform::Object::FindObjectsOfType<ElementTest>(true).size(), 1u);
        const Handle<RewardChooser> chooser = InScene<RewardChooser>(scene).at(0);
        const Handle<ElementTest> test = InScene<ElementTest>(scene).at(0);
        EXPECT_EQ(menus[0]->_rewardChooser, chooser);
        EXPECT_FALSE(chooser->gameObject()->activeInHierarchy());
        EXPECT_FALSE(test->gameObject()->activeInHierarchy());
        const auto panels = InScene<game::InfoPanel>(scene);
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(test->_infoPanel, panels[0]) << "the board's own information panel";
        ASSERT_FALSE(test->_resourceBubbleProbabilities.empty());
        ASSERT_FALSE(test->_standartBubbleProbabilities.empty());
    }
    const platform::Scene match3 = Load(game::samples::Match3SceneName);
    ASSERT_EQ(InScene<CheatMenuCore>(match3).size(), 1u);
    EXPECT_TRUE(InScene<RewardChooser>(match3).empty());
    EXPECT_TRUE(InScene<ElementTest>(match3).empty());
    EXPECT_FALSE(InScene<CheatMenuCore>(match3)[0]->_rewardChooser);
}

TEST_F(TestersBoardTools, TheRewardCommandShowsTheChooserListingTheBoardsChains) {
    const platform::Scene scene = Load(game::samples::MergeSceneName);
    const Handle<CheatMenuCore> menu = InScene<CheatMenuCore>(scene).at(0);
    const Handle<RewardChooser> chooser = InScene<RewardChooser>(scene).at(0);
    menu->GetReward();
    ASSERT_TRUE(chooser->gameObject()->activeInHierarchy());
    std::vector<std::string> chains;
    for (const auto& item : chooser->Items()) {
        chains.push_back(item->Label());
        EXPECT_EQ(item->transform()->parent(), chooser->_collectionsGrid.Get()) << item->Label();
    }
    const std::vector<std::string> sample = {"Berry", "Jam", "Shell", "RepairTools", "Coins", "Energy"};
    // The size is asserted first because the next line builds a range from begin() to begin() + 6,
    // which must not run past the end. Only the first six names and their order are fixed; further
    // chains may follow them.
    ASSERT_GE(chains.size(), sample.size());
    EXPECT_EQ(std::vector<std::string>(chains.begin(), chains.begin() + sample.size()), sample);
    // A chain's entry, clicked, fills the grade grid with its grades.
    chooser->Items()[0]->_button->Press();
    const std::vector<std::string> grades = chooser->ShownLayers();
    ASSERT_FALSE(grades.empty());
    EXPECT_EQ(grades[0], "BerryElement1");
    for (const auto& layer : chooser->Layers())
        EXPECT_EQ(layer->transform()->parent(), chooser->_layersGrid.Get());
}

TEST_F(TestersBoardTools, TheSpawnerTestOpensFromThePanelAndFollowsTheSpawnerTheInfoPanelShows) {
    const platform::Scene scene = Load(game::samples::MergeSceneName);
    const Handle<CheatMenuCore> menu = InScene<CheatMenuCore>(scene).at(0);
    const Handle<ElementTest> test = InScene<ElementTest>(scene).at(0);
    const Handle<game::InfoPanel> info = InScene<game::InfoPanel>(scene).at(0);
    // The button is found by its object's name, and hidden children are searched as well. The
    // handle stays empty if nothing matches, so it is asserted before it is pressed.
    Handle<platform::Button> open;
    for (const auto& button : menu->panel->GetComponentsInChildren<platform::Button>(true))
        if (button->gameObject()->name() == "ElementTest") open = button;
    ASSERT_TRUE(open) << "the panel's button opens the spawner test";
    menu->panel->SetActive(true);
    open->Press();
    ASSERT_TRUE(test->gameObject()->activeInHierarchy());
    // The panel's state is read after a step, here and again once a spawner has been selected.
    t.Step();
    EXPECT_FALSE(test->_testButton->interactable()) << "nothing under test yet";

    game::ContentPool& pool = *InScene<game::RunTime>(scene).at(0)->Content;
    auto* spawner = pool.Emit<game::ASpawner>(pool.GetPrefab<game::ASpawner>(game::samples::BerrySpawnerName), false, true);
    ASSERT_NE(spawner, nullptr);
    spawner->Initialize();
    // The grade is set and its change announced before the information panel gets the spawner, so
    // the first grade the test shows is already 2.
    spawner->set_Layer(2);
    spawner->OnChangeLayer(2);
    info->set_CurrentElement(spawner);
    t.Step();
    EXPECT_EQ(test->CurrentTestElement(), spawner);
    EXPECT_TRUE(test->_testButton->interactable());
    EXPECT_EQ(test->_gradeInput->text(), "2");
    // The slots are a fixed list, and those without a drop are inactive. With 3 drops and 8 slots,
    // 3 must show; with 10 drops and 8 slots, 8 must show.
    const size_t expected = spawner->GetCurrentProbability().size();
    ASSERT_GT(expected, 0u);
    size_t shown = 0;
    for (const auto& slot : test->_probabilities) shown += slot->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, std::min(expected, test->_probabilities.size()));
    EXPECT_TRUE(test->_setDropsCountButton->interactable()) << "a plain spawner can have its drops set";

    // The test button shows the results panel; the simulation fills its slots.
    test->_testButton->Press();
    EXPECT_TRUE(test->_testPanel->activeSelf());
    test->_dropCountForSimulation->set_text("50");
    test->_dropSimulationButton->Press();
    // How the drops spread over the slots is left open; just their sum is fixed, so 50 simulated
    // drops must add up to 50. Hidden slots are skipped so that their text is neither counted nor
    // passed to std::stoi, which throws on text without a number.
    int total = 0;
    for (const auto& slot : test->_testItems)
        if (slot->gameObject()->activeSelf()) total += std::stoi(slot->_count->text());
    EXPECT_EQ(total, 50);
}

}  // namespace
