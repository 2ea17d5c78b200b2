// The free speed-ups the speed-up lesson shows in the info panel: which spawners the search and
// the run-out event hand it, the step flag held while it shows, and the keys it stores.

#include <gtest/gtest.h>

#include <string>

#include "merge/contents/AChestSpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge_ui/tutorials/SpeedupTutorial.h"
#include "tests/merge_ui/info_panel/InfoPanelFixture.h"

namespace tutorials_lessons_test {
namespace {

// An info panel board with a speed-up lesson wired to its panel. Tests reach the lesson either by
// TryStart, which is the search, or by the run-out event.
class SpeedupPanel : public merge_test::InfoBoard {
protected:
    void SetUp() override {
        InfoBoard::SetUp();
        manager = TutorialManagerOf(*registry);
        lesson = platform::GameObject::Create("Speedup")->AddComponent<game::SpeedupTutorial>();
        lesson->_infoPanel = panel;
    }
    void TearDown() override {
        // Runs while the registry and the panel still exist, and also takes care of the test that
        // subscribes the lesson to project events.
        lesson->ProjectUnsubscribe();
        InfoBoard::TearDown();
    }
    // Whether the spawner's current grade keeps it on the board for good.
    static void SetPermanent(game::ASpawner* spawner, bool permanent) {
        // Grades count from 1 and the data list from 0, so grade 1 reads entry 0.
        game::SpawnData& data = spawner->Configuration()->_data[static_cast<size_t>(spawner->Layer() - 1)];
        // Zero charges stand for a spawner that stays; 3 is simply a count above zero. Downgrading
        // is off in both cases, so the charge count alone makes the difference.
        data.ChargesCount = permanent ? 0 : 3;
        data.IsDowngradable = false;
    }

    platform::Handle<game::TutorialManager> manager;
    platform::Handle<game::SpeedupTutorial> lesson;
};

TEST_F(SpeedupPanel, TheSearchHandsTheFreeSpeedUpOnlyAPermanentCoolingSpawnerAndHoldsEveryStepMeanwhile) {
    manager->CompleteTutorial("FirstChest");
    game::ASpawner* spawner = CoolingSpawner(0, 0, 60);
    SetPermanent(spawner, false);
    EXPECT_FALSE(lesson->TryStart()) << "a spawner the free speed-up refuses starts nothing";
    EXPECT_FALSE(panel->IsSpeedUpTutorialShown());

    // The same spawner with the same cooldown now starts the lesson, so permanence is the only
    // thing that changed the answer.
    SetPermanent(spawner, true);
    ASSERT_TRUE(lesson->TryStart());
    Settle();
    EXPECT_TRUE(panel->IsSpeedUpTutorialShown());
    EXPECT_TRUE(manager->TutorStepIsActive());
    EXPECT_FALSE(lesson->TryStart()) << "the shown speed-up holds back every start";

    panel->_singleSpeedUpTutorialButton->Press();
    // The balance is still 50 after the press, as this speed-up costs nothing.
    EXPECT_EQ(Gems(), 50);
    EXPECT_FALSE(manager->TutorStepIsActive());
    EXPECT_TRUE(manager->IsTutorialComplete("srf"));
}

TEST_F(SpeedupPanel, ARunOutSpawnerGetsTheFreeSpeedUpWithoutTheStartGateButNotOnceTaught) {
    game::ASpawner* spawner = CoolingSpawner(0, 0, 60);
    SetPermanent(spawner, true);
    lesson->ProjectSubscribe();
    // A held step flag stops the search, as the test above shows; set here, it proves that the
    // event path does not ask for it.
    manager->set_TutorStepIsActive(true);
    game::Project::OnSpawnerRunOut().Invoke(spawner);
    Settle();
    EXPECT_TRUE(panel->IsSpeedUpTutorialShown());
    panel->_singleSpeedUpTutorialButton->Press();
    EXPECT_TRUE(manager->IsTutorialComplete("srf"));

    // The spawner cools down again just as before, so only the stored "srf" key can explain why
    // the panel stays closed.
    Cool(spawner, 60);
    game::Project::OnSpawnerRunOut().Invoke(spawner);
    Settle();
    EXPECT_FALSE(panel->IsSpeedUpTutorialShown());
}

TEST_F(SpeedupPanel, AnOpeningChestGetsTheFreeSpeedUpAndItsEndStoresTheKeyAndFreesTheChest) {
    manager->CompleteTutorial("FirstChest");
    // With both earlier keys stored, the chest's own speed-up is the step left to show.
    manager->CompleteTutorial("srf");
    game::AChestSpawner* chest = ChestAt(0, 0, 1);
    Tap(chest);
    // Locks the chest by hand, so the last expectation can show that the end of the lesson frees
    // it.
    chest->ToggleMovement(false);
    // A price above zero means that there is still opening time left to skip.
    ASSERT_GT(chest->SpeedUpPrice(), 0);
    ASSERT_TRUE(lesson->TryStart());
    Settle();
    EXPECT_EQ(panel->_speedupTutorialLabel->text(), "tutorial_merge/first_chest_speedup");
    panel->_singleSpeedUpTutorialButton->Press();
    EXPECT_TRUE(manager->IsTutorialComplete("FirstChestSpeedup"));
    EXPECT_FALSE(manager->TutorStepIsActive());
    EXPECT_TRUE(chest->CanBeMoved());
}

}  // namespace
}  // namespace tutorials_lessons_test
