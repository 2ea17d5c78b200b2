// What the board keeps of its lessons from one visit to the next: the finished steps travel with
// the merge save, and a lesson done on an earlier visit is never taken up again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "merge/contents/Storage.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/tutorials/SpawnerTutorials.h"
#include "merge_ui/tutorials/SpeedupTutorial.h"
#include "merge_ui/tutorials/StorageTutorial.h"
#include "tests/merge_ui/tutorials_visits/VisitsFixture.h"

namespace {

using platform::GameObject;
using platform::Handle;
using tutorials_visits_test::LessonsBoard;
using Samples = game::samples::SampleMergeTutorials;

class Visits : public LessonsBoard {};

// Each lesson is taken through three visits. All its keys but one are stored on the first, the
// last key on the second, and on the third it must stay away while the other eight return.
TEST_F(Visits, ALessonFinishedOnOneVisitIsNotTakenUpOnTheNext) {
    struct Row {
        const char* label;
        std::function<game::ATutorial*(const Samples&)> lesson;
        // Stored on the first visit: the lesson is done only once all of them are.
        std::vector<std::string> keys;
    };
    // The order of the keys within a row matters, because the last one must be what finishes the
    // lesson. The settler lesson ends on its second step alone, as the hub test below shows, so
    // that key comes last; the burster lists its second step first and still has its first to do.
    const std::vector<Row> rows = {
        {"reward spawner",
         [](const Samples& s) { return s.rewardSpawner.Get(); },
         {"RewardSpawner", "FirstAidKitRewardTutorial", "FirstAidKitTutorial"}},
        {"one-time spawner",
         [](const Samples& s) { return s.oneTimeSpawner.Get(); },
         {"OneTimeSpawner1", "OneTimeSpawner2"}},
        {"speed-up",
         [](const Samples& s) { return s.speedup.Get(); },
         {"FirstChest", "srf", "FirstChestSpeedup", "FirstChestDrop"}},
        {"storage", [](const Samples& s) { return s.storage.Get(); }, {"storageContent1", "storageContent2"}},
        {"settler",
         [](const Samples& s) { return s.settler.Get(); },
         {"SettlerFirstStep", "SettlerSecondStep"}},
        {"charger",
         [](const Samples& s) { return s.charger.Get(); },
         {"ChargerFirstStep", "ChargerSecondStep"}},
        {"burster",
         [](const Samples& s) { return s.burster.Get(); },
         {"BursterSecondStep", "BursterFirstStep"}},
        {"amplifier",
         [](const Samples& s) { return s.amplifier.Get(); },
         {"AmplifierFirstStep", "AmplifierSecondStep"}},
        {"duplicator",
         [](const Samples& s) { return s.duplicator.Get(); },
         {"DuplicatorFirstStep", "DuplicatorSecondStep"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Gives every row a fresh board, so keys stored for one lesson cannot finish another. The
        // framework's own SetUp ran before the loop and its TearDown runs after it, so the calls
        // stay paired.
        TearDown();
        SetUp();
        // The storage lesson counts as done only with its button on the board.
        ItemAt(game::samples::StorageElementName, 4, 4, 1);
        // Picked only after SetUp, which builds the lessons anew; a pointer from the previous row
        // would be stale.
        game::ATutorial* lesson = row.lesson(lessons);
        manager->UpdateActualTutorials();
        // The baseline for the count of eight at the end of the row.
        ASSERT_EQ(manager->ActualTutorials().size(), 9u);

        // All keys but the last: still to do, on this visit and on the next.
        for (size_t i = 0; i + 1 < row.keys.size(); ++i) manager->CompleteTutorial(row.keys[i]);
        EXPECT_TRUE(IsActual(lesson));
        // Only the session and its design are replaced here. The lesson objects stay, so the
        // pointer is still good.
        LeaveAndComeBack();
        EXPECT_TRUE(manager->ActualTutorials().empty()) << "the stop drops every lesson";
        manager->UpdateActualTutorials();
        EXPECT_TRUE(IsActual(lesson)) << "a lesson with a step left comes back";

        // The earlier keys were stored before the save, so the lesson can finish on this one only
        // if they came back with the design.
        manager->CompleteTutorial(row.keys.back());
        EXPECT_FALSE(IsActual(lesson)) << "done: dropped at once";
        LeaveAndComeBack();
        manager->UpdateActualTutorials();
        EXPECT_FALSE(IsActual(lesson)) << "done on an earlier visit";
        EXPECT_EQ(manager->ActualTutorials().size(), 8u) << "the others are all taken up";
        // By now the first keys have been through the save twice and the last one once.
        for (const std::string& key : row.keys) EXPECT_TRUE(manager->IsTutorialComplete(key)) << key;
        EXPECT_TRUE(lesson->IsCompleted());
    }
}

// Counts the starts its hub listener asks for, and never shows a step.
template <class Lesson>
class Counted : public Lesson {
public:
    int starts = 0;
    // Returning false tells the caller that nothing started, so other lessons are still offered
    // their turn and the counts of two lessons can be compared.
    bool TryStartInternal() override {
        ++starts;
        return false;
    }
};

// The duplicator lesson is the control: it stays unfinished and keeps counting, which shows that
// the events did fire while the settler's count stood still.
TEST_F(Visits, TheHubNeverReachesALessonDoneOnAnEarlierVisit) {
    auto settler = GameObject::Create("CountedSettler")->AddComponent<Counted<game::SettlerToolTutorial>>();
    auto duplicator =
        GameObject::Create("CountedDuplicator")->AddComponent<Counted<game::DuplicatorToolTutorial>>();
    // Replaces the nine sample lessons, so the sizes checked below are out of two.
    manager->Tutorials = {Handle<game::ATutorial>(settler.Get()), Handle<game::ATutorial>(duplicator.Get())};
    game::AMergeContent* item = ItemAt(game::samples::BerryName, 1, 1, 2);

    manager->UpdateActualTutorials();
    game::Project::ContentLayerChanged().Invoke(item);
    ASSERT_EQ(settler->starts, 1) << "a grade change offers the start to both";
    ASSERT_EQ(duplicator->starts, 1);
    // The first step was never stored; the second alone ends this lesson.
    manager->CompleteTutorial("SettlerSecondStep");
    game::Project::ContentLayerChanged().Invoke(item);
    EXPECT_EQ(settler->starts, 1) << "unsubscribed when done";

    LeaveAndComeBack();
    // UpdateActualTutorials is not called after the return, so the lessons must be taken up again
    // by way of these events and the round.
    game::Project::AfterPipelineStart().Invoke();
    game::Project::ContentLayerChanged().Invoke(item);
    manager->TryStartTutorial();
    EXPECT_EQ(settler->starts, 1) << "neither the round nor the hub reaches it on the next visit";
    // One start was counted before the settler lesson ended, so the calls since then account for
    // the other four.
    EXPECT_EQ(duplicator->starts, 5);
    ASSERT_EQ(manager->ActualTutorials().size(), 1u);
    EXPECT_EQ(manager->ActualTutorials().front().Get(), duplicator.Get());
}

}  // namespace
